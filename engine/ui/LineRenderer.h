#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DrawnChanges.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine {

// A polyline of constant width and color, drawn through the camera.
class LineRenderer : public Component {
public:
    const std::vector<Vec3>& points() const { return points_; }
    // Fewer than two points draw nothing.
    void setPoints(std::vector<Vec3> points) { changeDrawn(points_, std::move(points)); }
    void setPoint(size_t index, Vec3 point);  // grows the list when index is past its end
    float width() const { return width_; }
    void setWidth(float width) { changeDrawn(width_, width); }
    Color color() const { return color_; }
    void setColor(Color c) { changeDrawn(color_, c); }
    // Off: the points are in the object's local space.
    bool useWorldSpace() const { return useWorldSpace_; }
    void setUseWorldSpace(bool on) { changeDrawn(useWorldSpace_, on); }

    std::vector<Vec3> worldPoints() const;

private:
    std::vector<Vec3> points_;
    float width_ = 1.0f;
    Color color_ = Color::white();
    bool useWorldSpace_ = true;
};

}  // namespace engine
