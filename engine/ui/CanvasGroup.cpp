/*
 * Combines the canvas groups on an object and its parents into one effective alpha or switch. The
 * three static queries share forEachGroup() and differ only in how they fold the values: alphas
 * multiply, so 0.5 under 0.5 gives 0.25, and switches are and-ed.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace engine {

void CanvasGroup::setAlpha(float alpha) { changeDrawn(alpha_, Mathf::clamp01(alpha)); }

namespace {
// Calls f on every counting group from the object up, until one ignores its parents.
template <class F>
void forEachGroup(const SceneObject& object, F f) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (const auto& c : o->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->alive() || !g->enabled()) continue;
            f(*g);
            stop |= g->ignoreParentGroups();
        }
        // Checked after the whole object is done, so the other groups beside one that ignores its
        // parents still count.
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::alphaFor(const SceneObject& object) {
    float a = 1.0f;
    forEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::interactableFor(const SceneObject& object) {
    bool on = true;
    forEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable(); });
    return on;
}

bool CanvasGroup::blocksRaycastsFor(const SceneObject& object) {
    bool on = true;
    forEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts(); });
    return on;
}

}  // namespace engine
