/*
 * Fills the strip from a downloaded bundle in one chain started on the first frame: wait briefly
 * for remote configuration, fetch the bundle, copy its records into promoUnitDatas and promoDatas,
 * close it, then choose units and build children for them. The first frame hides the strip and its
 * heading, and ShowPromo brings them back only as its last step, so they stay hidden after a
 * failed load or when there is nothing to offer.
 */
#include "app/promo/PromoLoader.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "app/config/AppModel.h"
#include "app/promo/AssetBundleManager.h"
#include "app/promo/PromoRecordJson.h"
#include "app/promo/PromoUnitView.h"
#include "app/services/RemoteConfigManager.h"
#include "app/tournament/Tools.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/PictureRegistry.h"
#include "engine/ui/TextLabel.h"

namespace app {

namespace {
std::string ownTitle() { return AppModel::AppTitle(AppModel::ActiveConfig()); }
}  // namespace

void PromoLoader::onFirstFrame() {
    Tools::Hide(moreGamesText.get());
    Tools::Hide(&sceneObject());
    LoadPromos();
}

void PromoLoader::LoadPromos() { startSequence(loadGuarded()); }

engine::Sequence PromoLoader::loadGuarded() {
    std::optional<std::string> error;
    try {
        co_await loadSequence();
    } catch (const std::exception& e) {
        error = e.what();
    }
    LoadPromosFinally(error);
}

// Each pass checks again before it waits: if configuration becomes ready during the first second,
// the two later passes do not wait and the bundle is fetched after about one second.
engine::Sequence PromoLoader::loadSequence() {
    // Remote weights are worth a short wait; the fallback weights serve after three seconds.
    for (int check = 0; check < 3; ++check)
        if (!RemoteConfigManager::initialized()) co_await engine::waitSeconds(1.0f);
    co_await AssetBundleManager::CheckForeignManifestAndLoadBundle(
        this, bundleName, false,
        [this](AssetBundleManager::Bundle bundle) { OnBundleLoaded(std::move(bundle)); });
}

void PromoLoader::LoadPromosFinally(const std::optional<std::string>& error) {
    if (error) engine::Log::error(*error);
}

void PromoLoader::OnBundleLoaded(std::shared_ptr<const engine::AssetBundle> bundle) {
    // Closed whatever the records hold: they are copied out and the pictures registered first.
    try {
        readRecords(*bundle);
    } catch (...) {
        AssetBundleManager::UnloadBundle(bundle->name(), false);
        throw;
    }
    AssetBundleManager::UnloadBundle(bundle->name(), false);
    ShowPromo();
}

// Everything is read into locals and moved into the members at the end, so a record that throws
// leaves the lists of an earlier load as they were. Units come first because the strips refer to
// them by record name.
void PromoLoader::readRecords(const engine::AssetBundle& bundle) {
    std::map<std::string, Unit> byName;
    std::vector<Unit> units;
    for (const auto* record : bundle.recordsOfType(PromoUnitData::recordType)) {
        PromoUnitData unit = PromoUnitData::fromJson(record->value);
        const std::string spriteName = promojson::text(record->value, PromoUnitData::recordType, "sprite");
        if (!spriteName.empty()) {
            const auto* picture = bundle.picture(spriteName);
            if (!picture)
                throw std::invalid_argument("promotion unit \"" + record->name +
                                            "\" names a picture the bundle does not hold");
            const std::string registered = picturePrefix + picture->name;
            if (pictures_ && pictures_->addPng(registered, picture->png))
                unit.sprite = pictures_->sprite(registered);
        }
        units.push_back(std::make_shared<const PromoUnitData>(std::move(unit)));
        // If two records share a name, both stay in the list but strips find the later one.
        byName[record->name] = units.back();
    }
    std::vector<PromoData> strips;
    for (const auto* record : bundle.recordsOfType(PromoData::recordType))
        strips.push_back(PromoData::fromJson(record->value, [&byName](const std::string& name) {
            auto it = byName.find(name);
            return it == byName.end() ? nullptr : it->second;
        }));
    promoUnitDatas = std::move(units);
    promoDatas = std::move(strips);
}

// The result points into promoDatas, so it is valid only until that list is next changed.
const PromoData* PromoLoader::ownPromo() const {
    const std::string own = ownTitle();
    const PromoData* found = nullptr;
    for (const auto& strip : promoDatas)
        if (strip.appTitle == own) found = &strip;
    return found;
}

foundation::WeightedRandomBag<PromoLoader::Unit> PromoLoader::bagFor(const PromoData& strip) const {
    const std::string own = ownTitle();
    foundation::WeightedRandomBag<Unit> bag;
    for (const auto& unit : promoUnitDatas) {
        if (unit->appTitle == own || unit->ListContainsSimilarPromo(strip.promoUnits)) continue;
        double weight = 0.0;
        // The two sources are not mixed: once configuration is ready the strip's own weights are
        // not consulted, and a value that GetValue leaves unwritten counts as 0.
        if (RemoteConfigManager::initialized())
            RemoteConfigManager::GetValue("xpromo_" + unit->appTitle, weight);
        else
            weight = strip.getWeightForApp(unit->appTitle);
        bag.AddEntry(unit, weight);
    }
    return bag;
}

std::vector<PromoLoader::Unit> PromoLoader::chooseUnits(const PromoData& strip) const {
    foundation::WeightedRandomBag<Unit> bag = bagFor(strip);
    std::vector<Unit> chosen;
    for (const auto& slot : strip.promoUnits) {
        // An empty slot is filled by a draw. Slots A, empty, B give A, the drawn unit, B; when the
        // draw yields nothing the result is just A, B, so it can be shorter than the slot list.
        Unit unit = slot ? slot : bag.GetRandom(true);
        if (unit) chosen.push_back(std::move(unit));
    }
    return chosen;
}

void PromoLoader::ShowPromo() {
    const PromoData* strip = ownPromo();
    if (!strip) {
        engine::Log::info("No promo defined for " + ownTitle());
        return;
    }
    const std::vector<Unit> chosen = chooseUnits(*strip);
    if (chosen.empty()) return;
    if (auto* heading = moreGamesText.get())
        if (auto* label = heading->getComponent<engine::TextLabel>()) label->setText(strip->motd);
    for (const auto& unit : chosen) {
        if (!promoUnitPrefab) break;
        engine::SceneObject& made = promoUnitPrefab.instantiate(scene());
        made.setParent(&sceneObject(), false);
        if (auto* view = made.getComponent<PromoUnitView>()) view->SetFields(unit);
    }
    Tools::Show(moreGamesText.get());
    Tools::Show(&sceneObject());
}

// Draws testTimes titles and logs how often each came up, as a check on the strip's fallback
// weights; 2500 hits in 10000 draws print as 25%. Unlike bagFor it takes in the own product and
// pinned units and ignores remote weights.
void PromoLoader::validateBag() {
    const PromoData* strip = ownPromo();
    if (!strip) return;
    foundation::WeightedRandomBag<std::string> bag;
    for (const auto& unit : promoUnitDatas)
        bag.AddEntry(unit->appTitle, strip->getWeightForApp(unit->appTitle));
    std::vector<std::pair<std::string, int>> counts;
    for (int32_t i = 0; i < testTimes; ++i) {
        const std::string title = bag.GetRandom(false);
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == title; });
        if (it == counts.end())
            counts.emplace_back(title, 1);
        else
            ++it->second;
    }
    std::ostringstream text;
    text << "Done\n";
    for (const auto& [title, count] : counts)
        text << count << "\t" << title << "\t" << float(count) / float(testTimes) * 100.0f << "%\n";
    engine::Log::info(text.str());
}

void PromoLoader::ClearPromos() {
    std::vector<engine::SceneObject*> units;
    // The units are gathered first so that destroying them does not change the list being walked;
    // children without a PromoUnitView stay.
    for (auto* child : sceneObject().children())
        if (child->getComponent<PromoUnitView>()) units.push_back(child);
    for (auto* unit : units) scene().destroyNow(*unit);
    // promoDatas stays, and its strips keep their pinned units alive; draws have no candidates
    // until the next load.
    promoUnitDatas.clear();
}

}  // namespace app
