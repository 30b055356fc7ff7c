#pragma once

#include <array>
#include <vector>

#include "cards/game/ScoreSummaryView.h"
#include "engine/core/Ref.h"
#include "engine/routine/Sequence.h"
#include "games/poker/PokerBestHandStore.h"
#include "games/poker/PokerGameSession.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace poker {

class PokerSummaryBestHandView;
class PokerSummaryHandView;

// The end of a poker game: over the shared summary's window a statistics panel with one row per
// hand type (hands scored, their points, a pile of pips), the best-hand panel (this game's,
// today's and the all-time best hand fanned out), then the shared score rows. Buttons, fuses
// and what they call are the shared summary's.
class PokerScoreSummaryView : public cards::ScoreSummaryView {
public:
    using HandScores = std::array<float, PokerGameSession::handTypeCount>;
    using HandCounts = std::array<int, PokerGameSession::handTypeCount>;

    // Set by the scene.
    engine::Ref<engine::SceneObject> statsWindow;
    engine::Ref<engine::SceneObject> scoreWindow;
    // Row j shows hand type 9 - j: the royal flush first, the high card last.
    std::vector<engine::Ref<engine::SceneObject>> handViewRows;
    std::vector<engine::Ref<PokerSummaryHandView>> handViews;
    engine::Ref<PokerSummaryBestHandView> bestHandView;
    float customAnimSpeed = 0.25f;

    void setBestHand(const PokerBestHand& handGame, const PokerBestHand& handToday,
                     const PokerBestHand& handAlltime);
    // The whole summary: the scores are the session's, rounded, and the bests already count
    // this game; the two arrays are indexed by hand type.
    void showAnimated(cards::IGameControllerDelegate* del, EndGameReason reason, int finalScore, int scoreFromTime,
                      int highScore, int topScoreToday, const HandScores& handScores, const HandCounts& handCounts);
    void setLabels(int finalScore, int scoreFromTime, int highScore, int topScoreToday, const HandScores& handScores,
                   const HandCounts& handCounts);
    void hideRows() override;

    engine::Sequence showSequence(bool shouldShowStats, bool newToday, bool newHigh);
    engine::Sequence showStats();
    engine::Sequence showScores(bool newToday, bool newHigh);
};

}  // namespace poker
