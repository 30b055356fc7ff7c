#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "foundation/util/Prefab.h"

namespace app {

// A row of page dots, one highlighted. The dots are the row's children; a layout group on
// the row places them.
class PageControl : public engine::Component {
public:
    int page = 0;
    // The count asked for last; -1 until the first call.
    int numPages = -1;
    // One dot, with an image.
    foundation::Prefab pagePrefab;
    engine::Color inactivePageColor{1.0f, 1.0f, 1.0f, 0.35f};
    engine::Color activePageColor = engine::Color::white();

    // The same count again does nothing, even when dots were removed meanwhile. Surplus dots
    // go from the front.
    void setPageCount(int newNumPages);
    // Counts only the children with an image.
    void setPage(int newPage);
};

}  // namespace app
