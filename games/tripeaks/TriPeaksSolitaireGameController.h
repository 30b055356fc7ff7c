#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "games/golf/GolfPlayController.h"

namespace tripeaks {

class TriPeaksSolitaireGameSession;

// TriPeaks on the play it shares with Golf: 28 table stacks of one card in three peaks over a
// bottom row of ten. The upper 18 are dealt face down and turn up once both cards over them are
// gone; only a face-up, uncovered card may be played. Emptying a peak pays a growing bonus. The
// clock runs from the end of the deal, there are no haptics and the back key does nothing.
class TriPeaksSolitaireGameController : public golf::GolfPlayController {
public:
    static inline engine::Ref<TriPeaksSolitaireGameController> instance;

    std::shared_ptr<TriPeaksSolitaireGameSession> triGame;

    // The cover rule: stock cards and uncovered cards are marked moveable, and an uncovered card
    // that lies face down is turned up; a covered card is marked not moveable (an undo that
    // covers a card again leaves it face up).
    void updateCardsMoveable() override;
    // Both stacks over table stack `which` are empty (always for the bottom row).
    bool isUncovered(int which) const;

    // The end dialog also silences the music while it is up.
    void requestEndGame() override;
    void cancelEndGame() override;

protected:
    void publishInstance() override { instance = this; }
    void takeSession() override;
    std::string gameMode() const override { return "TriPeaksSolitaire"; }
    const RecordKeys& recordKeys() const override;
    void trackGameDone(int reasonCode, int finalScore) override;
    // TriPeaks has no back key.
    void handleBackKey() override {}

    bool cardPlayable(int index, const cards::PlayingCard& card) const override;
    bool playClearsStack(int index) const override;
    bool haptics() const override { return false; }
    bool holdsClockUntilFirstInput() const override { return false; }
    engine::Sequence dealTable() override;
    engine::Vec2 gridSpacing(float W, float p, float w) const override;
    // None: the scene makes every pile one card in size where it lies, and a resize by the
    // offsets would move a pile to its parent's centre.
    std::vector<cards::CardStack*> oneCardPiles() const override { return {}; }
};

}  // namespace tripeaks
