#include "app/screens/PageControl.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace app {

void PageControl::setPageCount(int newNumPages) {
    if (newNumPages == numPages) return;
    numPages = newNumPages;
    engine::SceneObject& row = sceneObject();
    const size_t wanted = newNumPages > 0 ? static_cast<size_t>(newNumPages) : 0;
    while (pagePrefab && row.childCount() < wanted) {
        engine::SceneObject& dot = pagePrefab.instantiate(scene());
        dot.setParent(&row, false);
        dot.transform().setLocalScale(engine::Vec3::one());
    }
    // At once rather than at the end of the frame: the count must drop for the loop to end,
    // and setPage must not color a dot that is on its way out.
    while (row.childCount() > wanted) scene().destroyNow(*row.child(0));
}

void PageControl::setPage(int newPage) {
    page = newPage;
    int count = 0;
    for (engine::SceneObject* child : sceneObject().children()) {
        auto* dot = child->getComponent<engine::Image>();
        if (!dot) continue;
        dot->setColor(count == newPage ? activePageColor : inactivePageColor);
        ++count;
    }
}

}  // namespace app
