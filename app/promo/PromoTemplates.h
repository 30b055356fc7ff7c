#pragma once

#include "foundation/util/Prefab.h"

namespace engine {
class Button;
class PictureRegistry;
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

class PromoFullPagePanel;
class PromoLoader;
class PromoSelector;

// A unit of the downloaded strip: the product's picture over its tinted mask, the caption
// under them; a tap opens the product's store page.
foundation::Prefab promoUnitTemplate();

struct HomePromotions {
    PromoLoader* loader = nullptr;
    engine::SceneObject* heading = nullptr;
    PromoFullPagePanel* panel = nullptr;
    PromoSelector* selector = nullptr;
    engine::Button* panelButton = nullptr;
};

// The promotions of a home screen, under `parent` (an object covering the screen on a canvas):
// the strip of further games with its heading along the bottom, a "More Games" button at the top
// right, and the full-page panel it pulls down over the screen with a few fixed units of other
// products and the newsletter form. The bundle's pictures are registered in `pictures`.
HomePromotions buildHomePromotions(engine::Scene& scene, engine::SceneObject& parent,
                                   engine::PictureRegistry& pictures);

}  // namespace app
