/*
 * Rearranges promotion units by exchanging the anchors of their RectTransforms, leaving their
 * order among the siblings alone. Creation only logs a line and switches the object off; the two
 * rearranging methods run when a caller asks for them.
 */
#include "app/promo/PromoSorter.h"

#include <utility>
#include <vector>

#include "app/config/AppModel.h"
#include "app/promo/PromoUnit.h"
#include "app/tournament/Tools.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace app {

namespace {

using Anchors = std::pair<engine::Vec2, engine::Vec2>;

// Units without a RectTransform are left out, so the result holds no null and may be shorter than
// the list of units.
std::vector<engine::RectTransform*> unitRects(const engine::SceneObject& root) {
    std::vector<engine::RectTransform*> rects;
    for (PromoUnit* unit : root.getComponentsInChildren<PromoUnit>(true))
        if (auto* rect = unit->sceneObject().rectTransform()) rects.push_back(rect);
    return rects;
}

Anchors anchorsOf(const engine::RectTransform& rect) { return {rect.anchorMin(), rect.anchorMax()}; }
void setAnchors(engine::RectTransform& rect, const Anchors& anchors) {
    rect.setAnchors(anchors.first, anchors.second);
}

}  // namespace

void PromoSorter::onCreate() {
    engine::Log::info("No Promo on Android Yet");
    sceneObject().setActive(false);
}

void PromoSorter::randomize() {
    std::vector<engine::RectTransform*> rects = unitRects(sceneObject());
    if (rects.size() < 2) return;
    std::vector<Anchors> anchors;
    // The pairs are all copied before the first is written, so each place is given out exactly
    // once.
    for (auto* rect : rects) anchors.push_back(anchorsOf(*rect));
    Tools::ShuffleList(anchors);
    for (size_t i = 0; i < rects.size(); ++i) setAnchors(*rects[i], anchors[i]);
}

void PromoSorter::placeCurrentFirst() {
    const std::string own = AppModel::AppTitle(AppModel::ActiveConfig());
    std::vector<PromoUnit*> units = sceneObject().getComponentsInChildren<PromoUnit>(true);
    if (units.empty() || !units[0]->sceneObject().rectTransform()) return;
    engine::RectTransform& first = *units[0]->sceneObject().rectTransform();
    // Starts at 1 because unit 0 already has the first place. With places A, B, C and the own
    // product third, the units end up at C, B, A; the middle one does not move.
    for (size_t i = 1; i < units.size(); ++i) {
        engine::RectTransform* rect = units[i]->sceneObject().rectTransform();
        if (units[i]->appTitle != own || !rect) continue;
        const Anchors mine = anchorsOf(first);
        setAnchors(first, anchorsOf(*rect));
        setAnchors(*rect, mine);
    }
}

}  // namespace app
