#pragma once

#include "cards/game/ScoreSummaryView.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routine/Sequence.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace cribbage {

class CribbageGameSession;

// The end of a Cribbage game: the title by how the game ended and the strikes, a statistics
// window (pegging, hand and missed points, and a bar of the points on the board toward 71), then
// the score rows: the board x 100, the end bonus, the time bonus, the final score and the bests.
// Everything else (buttons, fuses, what they call) is the shared summary's.
class CribbageScoreSummaryView : public cards::ScoreSummaryView {
public:
    engine::Ref<engine::SceneObject> scoreWindow;
    engine::Ref<engine::SceneObject> bonusRow;
    engine::Ref<engine::TextLabel> bonusLabel;
    engine::Ref<engine::TextLabel> bonusValue;
    float customAnimSpeed = 0.25f;
    engine::Ref<engine::SceneObject> statsWindow;
    engine::Ref<engine::SceneObject> statParentPeg;
    engine::Ref<engine::SceneObject> statParentCrib;
    engine::Ref<engine::SceneObject> statParentMugs;
    engine::Ref<engine::SceneObject> statParentProgress;
    engine::Ref<engine::TextLabel> labelPegScore;
    engine::Ref<engine::TextLabel> labelCribScore;
    engine::Ref<engine::TextLabel> labelMugginsScore;
    engine::Ref<engine::TextLabel> labelProgress;
    engine::Ref<engine::TextLabel> labelProgressTitle;
    engine::Ref<engine::Image> imageProgress;
    engine::Ref<engine::SceneObject> progressFx;
    // Board points from which the finish counts as high.
    int progressFxThreshold = 65;
    engine::Color colorNormal{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color colorFire{0.96862745f, 0.57254905f, 0.11764706f, 1.0f};
    // The bar's final fill.
    float progressMax = 1.0f;
    bool activeFire = false;

    // The window's one show; finalScore and scoreFromTime are the session's, rounded, and the
    // bests already count this game.
    void showAnimated(cards::IGameControllerDelegate* del, EndGameReason reason, const CribbageGameSession& game,
                      int finalScore, int scoreFromTime, int highScore, int topScoreToday);
    void setTitle(EndGameReason reason, int strikes);
    static const char* title(EndGameReason reason, int strikes);
    void setLabels(const CribbageGameSession& game, int finalScore, int scoreFromTime, int highScore,
                   int topScoreToday);
    void hideRows() override;

    engine::Sequence showSequence(bool shouldShowStats, bool newToday, bool newHigh);
    engine::Sequence showStats();
    engine::Sequence showScores(bool newToday, bool newHigh);
};

}  // namespace cribbage
