/*
 * Edits a line's points and converts them to world space when they are stored locally.
 */
#include "engine/ui/LineRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::setPoint(size_t index, Vec3 point) {
    if (index >= points_.size()) {
        // Every added slot gets the new point: setting index 2 of an empty list makes three equal
        // points.
        points_.resize(index + 1, point);
        DrawnChanges::note();
    }
    changeDrawn(points_[index], point);
}

std::vector<Vec3> LineRenderer::worldPoints() const {
    if (useWorldSpace_) return points_;
    std::vector<Vec3> out;
    out.reserve(points_.size());
    Mat4 m = transform().localToWorldMatrix();
    for (Vec3 p : points_) out.push_back(m.multiplyPoint3x4(p));
    return out;
}

}  // namespace engine
