#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace engine {
class KeyValueStore;
}

namespace app {

// One promotable product as the content author wrote it: its caption, picture and store links.
// Packed in the promotion bundle as a record of type recordType.
class PromoUnitData {
public:
    static constexpr const char* recordType = "PromoUnitData";

    std::string appTitle;
    std::string description;
    std::string title;
    std::string webUrl;
    std::string androidWebUrl;
    std::string galaxyStoreUrl;
    std::string appleAppStoreUrl;
    float weight = 0.0f;
    std::string imgUrl;
    engine::Sprite sprite;
    engine::Color maskColor = engine::Color::white();

    // A record's JSON: the fields above by name, each optional; "sprite" names a picture of the
    // bundle (resolved by the caller into `sprite`), "maskColor" is [r, g, b, a] in 0..1.
    // Throws std::invalid_argument naming the field when one has the wrong type.
    static PromoUnitData fromJson(const nlohmann::json& json);

    bool AppTitleIsTheSame(const PromoUnitData& unit) const { return appTitle == unit.appTitle; }
    // Whether a present entry of the list promotes the same product.
    bool ListContainsSimilarPromo(const std::vector<std::shared_ptr<const PromoUnitData>>& units) const;
    static std::vector<std::string> GetAppTitles();

    // Authoring: the records of the bundle copy packed with the app, loaded once.
    static const std::vector<std::shared_ptr<const PromoUnitData>>& GetAll(engine::KeyValueStore& store);
    static bool NeedsRefresh(engine::KeyValueStore& store);
    static void RefreshData();

    static inline std::vector<std::shared_ptr<const PromoUnitData>> promoUnitDatas;
    static inline std::chrono::system_clock::time_point lastUpdatedTime{};
    static inline std::chrono::seconds refreshTime{60};
    static constexpr const char* refreshKey = "PromoUnitData_last_refresh";
};

}  // namespace app
