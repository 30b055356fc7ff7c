#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cards/game/BonusBubbleQueue.h"
#include "cards/game/GameTimerView.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Prefab.h"
#include "games/cribbage/CribbageGameSession.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Trail;
class Transform;
}  // namespace engine

namespace cards {
class StreakBonusView;
}  // namespace cards

namespace cribbage {

// The Cribbage clock and score with a peg board: two pegs leap-frog along the holes to the
// player's one score, a marker previews where the next move will land, every pegging score and
// the end bonus pop up as a bubble, and Go, the out-of-cards banner and the strike marks show
// here. It holds no rules: the controller decides every score and calls it.
//
// Every score change moves the peg behind past the one in front, and the move is booked (the
// peg, the lead and the destination) in the frame of the call, so changes that come faster
// than the pegs travel still alternate the pegs and end on the right holes.
class CribbageTimerView : public cards::GameTimerView {
public:
    using PlayResult = CribbageGameSession::PlayResult;
    using PlayScoreType = CribbageGameSession::PlayScoreType;
    // Hole objects, each a UI rectangle.
    using HoleList = std::vector<engine::Ref<engine::SceneObject>>;

    foundation::Prefab outOfCardsPrefab;
    // Carries the shared bubble face (cards::StreakBonusView).
    foundation::Prefab bonusPrefab;
    foundation::Prefab goPrefab;
    // Hole 1 first.
    HoleList parentHoles121;
    HoleList parentHoles101;
    HoleList parentHoles71;
    std::array<engine::Ref<engine::SceneObject>, 2> pegs;
    std::array<engine::Ref<engine::Image>, 2> pegImages;
    // Taken from the peg's children on warmup when the scene leaves one empty.
    engine::Ref<engine::Trail> pegTrail1;
    engine::Ref<engine::Trail> pegTrail2;
    engine::Color pegColorLead;
    engine::Color pegColorTrail;
    engine::Ref<engine::SceneObject> pegTarget;
    foundation::Prefab pegLandEffect;
    engine::Ref<engine::SceneObject> corner121;
    engine::Ref<engine::SceneObject> corner101;
    engine::Ref<engine::SceneObject> corner71;
    // UI rectangles.
    engine::Ref<engine::SceneObject> parentRow1;
    engine::Ref<engine::SceneObject> parentRow2;
    engine::Ref<engine::SceneObject> parentRow3;
    std::vector<engine::Ref<engine::SceneObject>> allSeparators;
    std::vector<engine::Ref<engine::SceneObject>> separators121;
    std::vector<engine::Ref<engine::SceneObject>> separators101;
    std::vector<engine::Ref<engine::SceneObject>> separators71;
    // Anchored positions of each layout's last hole; finalPos101 also places a row.
    engine::Vec3 finalPos121{0.0f, 0.0f, 0.0f};
    engine::Vec3 finalPos101{0.0f, -30.0f, 0.0f};
    engine::Vec3 finalPos71{0.0f, 0.0f, 0.0f};
    float pegSize121 = 12.0f;
    float pegSize101 = 12.0f;
    float pegSize71 = 12.0f;
    float separatorScale121 = 1.0f;
    float separatorScale101 = 0.5f;
    float separatorScale71 = 0.2f;
    engine::Vec2 boardOffset101{20.0f, 20.0f};
    engine::Vec2 boardOffset71{40.0f, 50.0f};
    float strikeTime = 1.0f;
    foundation::Anims::Modes strikemode = foundation::Anims::Modes::Spring;
    std::vector<engine::Ref<engine::SceneObject>> strikeParents;
    std::vector<engine::Ref<engine::SceneObject>> strikeChildren;
    // The hole index each peg last moved to.
    std::array<int32_t, 2> pegScores{0, 0};
    int32_t leadPeg = 0;
    int32_t maxPegs = 121;
    // Seconds for a short and a long move, and the lengths in holes that give them.
    engine::Vec2 pegMoveSpeedRange{0.5f, 2.0f};
    std::array<int32_t, 2> pegMoveDistRange{3, 10};
    float pegScaleRest = 1.0f;
    float pegScaleMove = 1.333f;
    float pegScaleUpPct = 0.1f;
    float pegScaleDownPct = 0.9f;
    foundation::Anims::Modes pegscaleUpMode = foundation::Anims::Modes::EaseIn;
    foundation::Anims::Modes pegScaleDownMode = foundation::Anims::Modes::EaseOut;
    float goScaleMax = 0.75f;
    float goScaleTime = 0.9f;
    foundation::Anims::Modes goScaleMode = foundation::Anims::Modes::Spring;
    float goMoveTime = 0.9f;
    foundation::Anims::Modes goMoveMode = foundation::Anims::Modes::EaseOut;
    // Start distance, end distance, horizontal offset.
    engine::Vec3 goMove{-175.0f, -225.0f, 0.3f};
    float goFadeOutDelay = 0.5f;
    float goScaleOutTime = 0.4f;
    float bonusScaleMax = 0.75f;
    float bonusScaleTime = 0.9f;
    foundation::Anims::Modes bonusScaleMode = foundation::Anims::Modes::Spring;
    float bonusMoveTime = 0.9f;
    foundation::Anims::Modes bonusMoveMode = foundation::Anims::Modes::EaseOut;
    // Start height, end height, horizontal offset.
    engine::Vec3 bonusMove{-175.0f, -225.0f, 100.0f};
    // Bubbles start at least its minBonusTime apart; it carries over to the next game in the scene.
    cards::BonusBubbleQueue bonusQueue;

    void warmup() override;
    // The board's content, checked once by the scene that builds it: the first problem found, or
    // empty when it can run.
    std::string contentError() const;

    // Resets the pegs at 0 or below, moves a peg when the score rose; a lower score above 0 only
    // changes the number.
    void setScoreAndUpdatePegs(float newScore, bool animated, engine::Vec3 pos);
    // One pegging score: its bubble, then the number counts up; a peg moves at once. Returns the
    // bubble's wait, 0 (and nothing) when the score is unchanged.
    float setScoreWithPlayBonus(float newScore, engine::Vec3 startPos, const PlayResult& playResult);
    // The end bonus: its bubble, then the number counts up; the pegs stay.
    float setScoreWithEndGameBonus(float newScore, engine::Vec3 startPos, bool isPerfect);
    void showPreviewScore(float newScore);
    void spawnGo(engine::Vec3 pos, bool moveUp);
    // The callback is never called, as with the base's out-of-moves picture.
    void spawnOutOfCards(std::function<void(engine::Vec3)> onDone);
    void setMaxStrikes(int maxStrikes);
    // New marks pop in; marks already shown stay as they are.
    void setStrikes(int strikes);
    static int getIndexForResult(const PlayResult& result);
    static std::string getLabelForResult(const PlayResult& result);
    // The wait of the next bubble; books its place.
    float getBonusDelayTime();
    void spawnBonusEffect(float delay, float delta, engine::Vec3 startPos, const PlayResult& result,
                          cards::BonusPayOut onDone);
    void spawnStreakEffect(float delay, float delta, engine::Vec3 startPos, bool isPerfect, cards::BonusPayOut onDone);
    void animateEffect(cards::StreakBonusView& bubble, float delay, engine::Vec3 startPos, cards::BonusPayOut onDone);

    engine::Sequence resetPegs();
    engine::Sequence animatePegs();
    engine::Sequence moveAlongPath(engine::Transform* tf, int fromHole, int toHole);
    // The board's layout operations; they only lay the board out.
    void configure121();
    void configure101();
    void configure71();
    // Holes named "Peg " and their number: 1, -1 or 0 (equal, or either without a number).
    static int CompareByPegName(const engine::Transform& a, const engine::Transform& b);

    // The hole list of the board in use.
    const HoleList& holes() const;
    // Seconds a move over `holes` holes takes.
    float moveDuration(float holes) const;
    // The hole index a score stands on.
    int holeIndexFor(float score) const;

private:
    engine::Vec3 holePosition(int index) const;
    float now() const;
    static const std::string& pictureAt(const std::vector<std::string>& pictures, int index);
    void configure(int n);

    std::array<engine::SequenceHandle, 2> moves_{};
    std::array<bool, 2> movedSinceReset_{};
};

}  // namespace cribbage
