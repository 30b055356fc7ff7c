#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/promo/PromoUnitData.h"

namespace app {

// The promotion strip of one product's home screen: which unit sits in which slot (an empty
// slot is drawn at random), the message of the day above it, and the draw's fallback weights.
// Packed in the promotion bundle as a record of type recordType.
class PromoData {
public:
    static constexpr const char* recordType = "PromoData";

    struct AppWeight {
        std::string appTitle;
        int32_t weight = 0;
        bool operator==(const AppWeight&) const = default;
    };
    using Unit = std::shared_ptr<const PromoUnitData>;

    std::string appTitle;
    std::string motd;
    // Null entries are the slots filled at random.
    std::vector<Unit> promoUnits;
    // Absent only after DitchTheBag.
    std::optional<std::vector<AppWeight>> randomPromoBag;

    // A record's JSON: "appTitle", "motd", "promoUnits" (record names of units, null for a
    // random slot) and "randomPromoBag" ([{"appTitle", "weight"}]; a record without one gets
    // InitializeAppWeights(), as a new record does). `unitNamed` resolves a slot's record name.
    // Throws std::invalid_argument naming the field, or the slot's unknown unit.
    static PromoData fromJson(const nlohmann::json& json,
                              const std::function<Unit(const std::string&)>& unitNamed);

    // The first entry's weight for the title; 0, with an error in the log, when the bag has none.
    int32_t getWeightForApp(const std::string& title) const;
    static std::vector<AppWeight> InitializeAppWeights();
    static std::vector<std::string> GetAppTitles();

    // Authoring.
    void DitchTheBag() { randomPromoBag.reset(); }
    void ReInitializePromoWeights() { randomPromoBag = InitializeAppWeights(); }
    void AddMissingPromoWeight(const std::vector<Unit>& units);

    // The records of the promotion bundle copy packed with the app, loaded once into promoDatas;
    // a slot names a unit record of the same bundle.
    static const std::vector<PromoData>& GetAll();
    static const PromoData* ActivePromo(const std::vector<PromoData>& records);
    static const std::vector<Unit>& AllPromoUnits(engine::KeyValueStore& store) {
        return PromoUnitData::GetAll(store);
    }
    bool IsActive() const { return true; }

    static inline std::vector<PromoData> promoDatas;
};

}  // namespace app
