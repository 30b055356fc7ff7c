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
