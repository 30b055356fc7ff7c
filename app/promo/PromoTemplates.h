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

struct PromoStripParts {
    PromoLoader* loader = nullptr;
    engine::SceneObject* heading = nullptr;
};
// The strip of further games filling `area` (a centred rectangle at least 100 high): the
// heading with the message of the day along its top, the units in a row under it. The bundle's
// pictures are registered in `pictures`.
PromoStripParts buildPromoStrip(engine::Scene& scene, engine::SceneObject& area,
                                engine::PictureRegistry& pictures);

struct PromoPanelParts {
    PromoFullPagePanel* panel = nullptr;
    PromoSelector* selector = nullptr;
    engine::Button* openButton = nullptr;
};
// The full-page panel pulled down over `screen` (an object covering a canvas), with a few fixed
// units of other products and the newsletter form, and the "More Games" button that opens it at
// the top right of `buttonArea`. Built last, so it lies over the rest of the screen.
PromoPanelParts buildPromoPanel(engine::Scene& scene, engine::SceneObject& screen,
                                engine::SceneObject& buttonArea);

struct HomePromotions {
    PromoStripParts strip;
    PromoPanelParts panel;
};
// Both, for a home screen: the strip in `area`, its panel's button above the strip's right end.
HomePromotions buildHomePromotions(engine::Scene& scene, engine::SceneObject& screen,
                                   engine::SceneObject& area, engine::PictureRegistry& pictures);

}  // namespace app
