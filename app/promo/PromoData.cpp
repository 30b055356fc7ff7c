/*
 * Turns the JSON records of the packed promotion bundle into promotion strips and answers
 * questions about their weights. GetAll reads the unit records first and then the strips, passing
 * fromJson a lookup that links slot names to the shared units. The result is kept in promoDatas,
 * which is filled only after every record has parsed. Later calls return that same vector.
 */
#include "app/promo/PromoData.h"

#include <climits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/config/AppModel.h"
#include "app/promo/AssetBundleManager.h"
#include "app/promo/PromoRecordJson.h"
#include "engine/base/Log.h"

namespace app {

PromoData PromoData::fromJson(const nlohmann::json& json,
                              const std::function<Unit(const std::string&)>& unitNamed) {
    if (!json.is_object()) throw std::invalid_argument(std::string(recordType) + " record is not an object");
    using namespace promojson;
    PromoData data;
    data.appTitle = text(json, recordType, "appTitle");
    data.motd = text(json, recordType, "motd");
    // A record without the list keeps promoUnits empty; a list of the wrong shape is refused.
    if (const nlohmann::json* slots = find(json, "promoUnits")) {
        if (!slots->is_array()) refuse(recordType, "promoUnits", "a list");
        for (const auto& slot : *slots) {
            if (slot.is_null()) {
                // The null is stored rather than skipped, so the slots after it keep their
                // positions: ["a", null, "b"] gives three entries with "b" at index 2.
                data.promoUnits.push_back(nullptr);
                continue;
            }
            if (!slot.is_string()) refuse(recordType, "promoUnits", "a list of unit names and nulls");
            Unit unit = unitNamed(slot.get<std::string>());
            // An unknown name must not be stored as null, because that would silently turn a
            // misspelt slot into a random one.
            if (!unit)
                throw std::invalid_argument(std::string(recordType) + " of \"" + data.appTitle +
                                            "\" names a unit the bundle does not hold: \"" +
                                            slot.get<std::string>() + "\"");
            data.promoUnits.push_back(std::move(unit));
        }
    }
    if (const nlohmann::json* bag = find(json, "randomPromoBag")) {
        if (!bag->is_array()) refuse(recordType, "randomPromoBag", "a list");
        std::vector<AppWeight> weights;
        for (const auto& entry : *bag) {
            if (!entry.is_object()) refuse(recordType, "randomPromoBag", "a list of {appTitle, weight}");
            const nlohmann::json* w = find(entry, "weight");
            // The range is checked on the 64-bit value before it is narrowed: 2147483647 passes,
            // while 2147483648 is refused instead of wrapping to a negative weight. An entry with
            // no weight skips the check and gets 0 below.
            if (w &&
                (!w->is_number_integer() || w->get<int64_t>() < INT32_MIN || w->get<int64_t>() > INT32_MAX))
                refuse(recordType, "randomPromoBag", "a list of whole 32-bit weights");
            weights.push_back({text(entry, recordType, "appTitle"), w ? w->get<int32_t>() : 0});
        }
        // A list that is present but empty stays an empty bag; the default weights are for a
        // record without the list.
        data.randomPromoBag = std::move(weights);
    } else {
        data.randomPromoBag = InitializeAppWeights();
    }
    return data;
}

const std::vector<PromoData>& PromoData::GetAll() {
    // Being non-empty is the only mark of a finished load, so after a failure, or a bundle without
    // such records, the next call reads the bundle again.
    if (!promoDatas.empty()) return promoDatas;
    const auto bundle = AssetBundleManager::GetBundleFromDisk("promounits");
    if (!bundle) return promoDatas;
    std::map<std::string, Unit> units;
    std::vector<PromoData> records;
    try {
        // Units must be complete before any strip is parsed, since the lookup below searches this
        // map. A repeated record name keeps the later unit.
        for (const auto* record : bundle->recordsOfType(PromoUnitData::recordType))
            units[record->name] =
                std::make_shared<const PromoUnitData>(PromoUnitData::fromJson(record->value));
        for (const auto* record : bundle->recordsOfType(recordType))
            records.push_back(fromJson(record->value, [&units](const std::string& name) {
                // A miss is returned as null, which fromJson turns into the exception caught
                // below.
                const auto it = units.find(name);
                return it == units.end() ? nullptr : it->second;
            }));
    } catch (const std::invalid_argument& e) {
        // A damaged packed copy gives no records rather than half of them.
        engine::Log::error(e.what());
        return promoDatas;
    }
    // Records are collected in a local vector and moved over at the end, so a throw halfway leaves
    // promoDatas empty.
    promoDatas = std::move(records);
    return promoDatas;
}

int32_t PromoData::getWeightForApp(const std::string& title) const {
    // A missing bag and a title that isn't listed end alike, in the logged 0; a listed weight of 0
    // returns without the log entry.
    if (randomPromoBag)
        for (const auto& entry : *randomPromoBag)
            if (entry.appTitle == title) return entry.weight;
    engine::Log::error("Game wasn't found in weight table: " + title);
    return 0;
}

std::vector<PromoData::AppWeight> PromoData::InitializeAppWeights() {
    std::vector<AppWeight> weights;
    // Each title starts with the same weight, so none is favoured until the weights are edited.
    for (AppModel::GameConfig config : AppModel::GameConfigs())
        weights.push_back({AppModel::AppTitle(config), 1});
    return weights;
}

std::vector<std::string> PromoData::GetAppTitles() { return AppModel::GetAppTitles(); }

void PromoData::AddMissingPromoWeight(const std::vector<Unit>& units) {
    // A bag dropped by DitchTheBag is recreated empty here, so it ends up with entries only for
    // the given units' titles.
    if (!randomPromoBag) randomPromoBag.emplace();
    for (const auto& unit : units) {
        if (!unit) continue;
        bool present = false;
        // The scan includes entries pushed earlier in this loop, so two units sharing a title add
        // one entry. Existing weights are not changed.
        for (const auto& entry : *randomPromoBag) present = present || entry.appTitle == unit->appTitle;
        if (!present) randomPromoBag->push_back({unit->appTitle, 1});
    }
}

// The pointer refers into the given vector and lasts only while that vector is alive and
// unchanged.
const PromoData* PromoData::ActivePromo(const std::vector<PromoData>& records) {
    return records.empty() ? nullptr : &records.front();
}

}  // namespace app
