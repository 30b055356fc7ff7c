/*
 * Turns promotion records into shared, read-only units and keeps those of the on-disk bundle in
 * one static list. GetAll fills the list from the bundle through fromJson and then has
 * NeedsRefresh compare a stored time with the clock. Once the list holds a unit, later calls
 * return it directly, so the age check runs only on a call that has opened the bundle.
 */
#include "app/promo/PromoUnitData.h"

#include <nlohmann/json.hpp>

#include "app/config/AppModel.h"
#include "app/promo/AssetBundleManager.h"
#include "app/promo/PromoRecordJson.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"

namespace app {

PromoUnitData PromoUnitData::fromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument(std::string(recordType) + " record is not an object");
    using namespace promojson;
    PromoUnitData unit;
    unit.appTitle = text(json, recordType, "appTitle");
    unit.description = text(json, recordType, "description");
    unit.title = text(json, recordType, "title");
    unit.webUrl = text(json, recordType, "webUrl");
    unit.androidWebUrl = text(json, recordType, "androidWebUrl");
    unit.galaxyStoreUrl = text(json, recordType, "galaxyStoreUrl");
    unit.appleAppStoreUrl = text(json, recordType, "appleAppStoreUrl");
    unit.weight = static_cast<float>(number(json, recordType, "weight", 0.0));
    unit.imgUrl = text(json, recordType, "imgUrl");
    // When the field is not found the mask keeps its default, white. Otherwise it must hold
    // exactly four numbers, so [1, 0, 0] is refused and no colour is half read.
    if (const nlohmann::json* c = find(json, "maskColor")) {
        if (!c->is_array() || c->size() != 4) refuse(recordType, "maskColor", "four numbers [r, g, b, a]");
        float rgba[4];
        for (size_t i = 0; i < 4; ++i) {
            if (!(*c)[i].is_number()) refuse(recordType, "maskColor", "four numbers [r, g, b, a]");
            rgba[i] = (*c)[i].get<float>();
        }
        unit.maskColor = {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    return unit;
}

bool PromoUnitData::ListContainsSimilarPromo(
    const std::vector<std::shared_ptr<const PromoUnitData>>& units) const {
    for (const auto& unit : units)
        if (unit && AppTitleIsTheSame(*unit)) return true;
    return false;
}

std::vector<std::string> PromoUnitData::GetAppTitles() { return AppModel::GetAppTitles(); }

const std::vector<std::shared_ptr<const PromoUnitData>>& PromoUnitData::GetAll(engine::KeyValueStore& store) {
    // An empty list counts as not loaded: after a call that found no bundle, or no matching record
    // in it, the next call goes to the disk again.
    if (!promoUnitDatas.empty()) return promoUnitDatas;
    if (auto bundle = AssetBundleManager::GetBundleFromDisk("promounits")) {
        for (const auto* record : bundle->recordsOfType(recordType))
            promoUnitDatas.push_back(std::make_shared<const PromoUnitData>(fromJson(record->value)));
        if (NeedsRefresh(store)) RefreshData();
    }
    return promoUnitDatas;
}

bool PromoUnitData::NeedsRefresh(engine::KeyValueStore& store) {
    // On first use the present time is stored, so the age worked out below is close to zero and no
    // refresh is due yet.
    if (!store.hasKey(refreshKey))
        store.setString(refreshKey, AssetBundleManager::formatCheckTime(engine::WallClock::utcNow()));
    try {
        lastUpdatedTime = AssetBundleManager::parseCheckTime(store.getString(refreshKey));
    } catch (const std::invalid_argument& e) {
        // A stored time that cannot be parsed counts as due, and lastUpdatedTime keeps its earlier
        // value.
        engine::Log::info(e.what());
        return true;
    }
    // The age must exceed the limit: with 60 seconds set, exactly 60 is not yet due and 61 is.
    return engine::WallClock::utcNow() - lastUpdatedTime > refreshTime;
}

void PromoUnitData::RefreshData() { engine::Log::info("Not implemented"); }

}  // namespace app
