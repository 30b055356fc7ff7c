#pragma once

#include <memory>
#include <string>

#include "app/promo/PromoUnitData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace app {

// One unit of the downloaded promotion strip: caption, picture and tinted mask of a product,
// opening that product's store page when tapped.
class PromoUnitView : public engine::Component {
public:
    // Set by the template.
    engine::Ref<engine::SceneObject> text;
    engine::Ref<engine::SceneObject> image;
    engine::Ref<engine::SceneObject> mask;

    // The store link is chosen here, once: the Galaxy Store's when its app can be opened.
    void SetFields(std::shared_ptr<const PromoUnitData> data);
    // Reports the tap with the unit's slot, then hands the link to the platform, which opens
    // web links only.
    void loadApp();

    const std::string& appTitle() const { return appTitle_; }
    const std::string& webUrl() const { return webUrl_; }

    // The unit's place along the strip, from the left edge of its rectangle: ten slots to the
    // width, counted from 1 (an anchor x of 0.25 is slot 3, as 2.5 rounds to even).
    static int slotNumber(const engine::SceneObject& unit);

private:
    std::string appTitle_;
    std::string webUrl_;
};

}  // namespace app
