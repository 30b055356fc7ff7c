#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/promo/PromoData.h"
#include "app/promo/PromoUnitData.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Sequence.h"
#include "foundation/util/Prefab.h"
#include "foundation/util/WeightedRandomBag.h"

namespace engine {
class PictureRegistry;
}

namespace app {

// The strip of further games on a home screen: fetches the promotion bundle, chooses the units
// of the own product's strip (pinned slots, the rest drawn by weight) and lays them out as its
// object's children under the heading with the message of the day.
class PromoLoader : public engine::Component {
public:
    using Unit = std::shared_ptr<const PromoUnitData>;
    static constexpr const char* bundleName = "promounits";
    // The bundle's pictures are registered for drawing under this prefix and their own name.
    static constexpr const char* picturePrefix = "promounits/";

    // Set by the scene.
    foundation::Prefab promoUnitPrefab;
    engine::Ref<engine::SceneObject> moreGamesText;
    int32_t testTimes = 10000;
    // Where the bundle's pictures go; without one the units show no picture.
    void setPictures(engine::PictureRegistry* pictures) { pictures_ = pictures; }

    std::vector<Unit> promoUnitDatas;
    std::vector<PromoData> promoDatas;

    void LoadPromos();
    // Throws std::invalid_argument for records that cannot be read; the loading then ends with
    // that error in the log and nothing shown.
    void OnBundleLoaded(std::shared_ptr<const engine::AssetBundle> bundle);
    void ShowPromo();
    void LoadPromosFinally(const std::optional<std::string>& error);

    // The own product's strip: the last record with its title, or null.
    const PromoData* ownPromo() const;
    // The draw's candidates with their weights: every unit except the own product's and those
    // pinned to a slot of `strip`; remote weights once remote configuration is ready, the
    // strip's fallback weights before.
    foundation::WeightedRandomBag<Unit> bagFor(const PromoData& strip) const;
    // The strip's units in slot order.
    std::vector<Unit> chooseUnits(const PromoData& strip) const;

    // Authoring.
    void validateBag();
    void ClearPromos();

protected:
    void onFirstFrame() override;

private:
    engine::Sequence loadGuarded();
    engine::Sequence loadSequence();
    void readRecords(const engine::AssetBundle& bundle);

    engine::PictureRegistry* pictures_ = nullptr;
};

}  // namespace app
