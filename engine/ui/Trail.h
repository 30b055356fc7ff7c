#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DrawnChanges.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine {

// A fading trail behind a moving object. Each late frame it notes the object's world
// position when it has moved at least minVertexDistance from the last point noted; every
// point lives `time` seconds of scene time, its alpha falling from the color's alpha to 0.
class Trail : public Component {
public:
    struct Point {
        Vec3 position;
        float age = 0.0f;    // seconds since it was noted
        float alpha = 1.0f;  // the color's alpha, faded by age
    };

    float time() const { return time_; }
    void setTime(float seconds) { changeDrawn(time_, seconds); }
    float minVertexDistance() const { return minVertexDistance_; }
    void setMinVertexDistance(float d) { minVertexDistance_ = d; }
    float width() const { return width_; }
    void setWidth(float width) { changeDrawn(width_, width); }
    Color color() const { return color_; }
    void setColor(Color c) { changeDrawn(color_, c); }
    bool emitting() const { return emitting_; }
    void setEmitting(bool on) { emitting_ = on; }

    // Oldest first; the newest is where the object was at the last late frame.
    const std::vector<Point>& points() const { return points_; }
    // Drops every point, so an object placed somewhere new does not streak there.
    void clear() {
        if (points_.size() >= 2) DrawnChanges::note();
        points_.clear();
    }

protected:
    void onEnable() override;
    void onLateFrame() override;

private:
    void note(Vec3 position);

    std::vector<Point> points_;
    float time_ = 5.0f;
    float minVertexDistance_ = 0.1f;
    float width_ = 1.0f;
    Color color_ = Color::white();
    bool emitting_ = true;
};

}  // namespace engine
