#pragma once

#include "cards/game/TipHand.h"
#include "engine/math/Vec2.h"
#include "foundation/util/Prefab.h"

namespace engine {
class PictureRegistry;
class Scene;
class SceneObject;
}  // namespace engine

namespace cards {

// The looks of the pieces the poker, Flenz21 and Cribbage tables share: the bonus bubble and
// the tip's pointing hand, with their pictures drawn here.
class TableTipTemplates {
public:
    static constexpr const char* handPicture = "tip/hand";
    static constexpr const char* handPressedPicture = "tip/hand_pressed";

    static void registerPictures(engine::PictureRegistry& pictures);

    // A bonus bubble of `size`: a soft glow behind the bonus's picture and the points in bold
    // over it, with its StreakBonusView. The label starts clear; the flight fades it in.
    static foundation::Prefab bonusBubble(engine::Vec2 size = {170.0f, 90.0f});

    // The pointing hand under `parent`: its mover at the parent's middle, the spinner under it
    // with the hand turned about its fingertip, the pressed look (a ring at the fingertip) over
    // the hand. The hand starts lifted and clear.
    static TipHand pointingHand(engine::Scene& scene, engine::SceneObject& parent,
                                engine::PictureRegistry& pictures, float size = 96.0f);
};

}  // namespace cards
