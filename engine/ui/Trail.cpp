#include "engine/ui/Trail.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

void Trail::onEnable() {
    if (emitting_ && points_.empty()) note(transform().position());
}

void Trail::note(Vec3 position) { points_.push_back({position, 0.0f, color_.a}); }

void Trail::onLateFrame() {
    // A trail draws from its second point on; while drawn, its points fade every frame. One
    // point on a still object comes and goes, drawing nothing.
    struct Noted {
        Trail& trail;
        size_t before;
        ~Noted() {
            if (before >= 2 || trail.points_.size() >= 2) DrawnChanges::note();
        }
    } noted{*this, points_.size()};
    float dt = scene().clock().deltaTime();
    for (auto& p : points_) p.age += dt;
    // A point lives exactly `time` seconds; at that age it is gone.
    points_.erase(
        std::remove_if(points_.begin(), points_.end(), [&](const Point& p) { return p.age >= time_; }),
        points_.end());
    for (auto& p : points_) p.alpha = time_ > 0.0f ? color_.a * (1.0f - p.age / time_) : 0.0f;
    if (!emitting_ || time_ <= 0.0f) return;
    Vec3 here = transform().position();
    if (points_.empty() || Vec3::distance(points_.back().position, here) >= minVertexDistance_) note(here);
}

}  // namespace engine
