#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Prefab.h"
#include "foundation/util/PrefabPool.h"
#include "games/quintan/QuintanGameSession.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace Varnex {
class AnimAutoBase;
}  // namespace Varnex

namespace cards {
class CardStack;
}  // namespace cards

namespace quintan {

class IQuintanGameDelegate;
class QuintanScoreSlot;
class QuintanSolver;

// The Quintan board: thirteen rows to spend hands on and two display rows for the bonuses. It
// finds rows by hand type, adds up the upper rows, previews what the hand in play would score
// on every open row, plays the intro and the major-hand highlight, spawns the score and burn
// effects, and hands row taps to the game.
class QuintanScoreCard : public engine::Component {
public:
    // Every row, the display rows included; a lookup takes the first of a type.
    std::vector<engine::Ref<QuintanScoreSlot>> slots;
    // The rows in the order of the intro.
    std::vector<engine::Ref<QuintanScoreSlot>> introSlots;
    // Set by setup.
    IQuintanGameDelegate* gameDelegate = nullptr;
    engine::Ref<cards::CardStack> handStack;
    QuintanSolver* solver = nullptr;
    std::shared_ptr<QuintanGameSession> game;

    std::unique_ptr<foundation::PrefabPool> prefabPool;
    engine::Ref<engine::SceneObject> fxParent;
    foundation::Prefab fxBurnSlot;
    engine::Ref<Varnex::AnimAutoBase> handOutlineAnim;
    engine::Ref<engine::Image> handOutlineImage;
    engine::Color handOutlineColorBase;
    engine::Ref<engine::SceneObject> flareFX;

    engine::Color scoreLabelUsed, scoreLabelOpen, scoreLabelReadyGood, scoreLabelReadyScratch;
    engine::Color cardFGUsed, cardFGOpen, cardFGReadyGood, cardFGReadyScratch;
    engine::Color cardBGUsed, cardBGOpen, cardBGReadyGood, cardBGReadyScratch;
    engine::Color titleBGUsed, titleBGOpen;
    engine::Color scoreUsedBG;
    float introSlotDelay = 0.2f;
    float introSlotAnimTime = 1.0f;
    foundation::Anims::Modes introSlotColorMode = foundation::Anims::Modes::Linear;
    engine::Gradient introSlotGradient;
    foundation::Anims::Modes introSlotScaleMode = foundation::Anims::Modes::Linear;

    void setup(IQuintanGameDelegate* newDel, cards::CardStack* stack, QuintanSolver* newSolver,
               std::shared_ptr<QuintanGameSession> newGame);
    void reset();
    void tapSlot(QuintanScoreSlot* slot);
    QuintanScoreSlot* getSlot(HandType type) const;
    bool isSlotUsed(HandType type) const;
    // Used and showing more than 0 points.
    bool slotAlreadyScored(HandType type) const;
    // Burned upper rows count 0.
    float getUpperScoreTotal() const;
    // The hand rows not yet used; the display rows never count.
    int countOpenSlots() const;
    // Takes the snapshot of the hand and previews it on every open hand row, each bar measured
    // against 450 whatever the row's own maximum.
    void highlightSlots();
    void clearReadyStacks();
    void scoreSlot(QuintanScoreSlot* slot, int score);
    void burnSlot(QuintanScoreSlot* slot);
    void previewSlotScore(HandType type, int score, int scoreMax);
    void spawnFX(const foundation::Prefab& prefab, engine::Vec3 pos);
    void showMajorHandHighlight(bool enabled);
    engine::Sequence showIntro();

protected:
    void onCreate() override;
};

}  // namespace quintan
