#pragma once

#include <algorithm>

#include "engine/math/Vec2.h"

namespace engine {

// An axis-aligned rectangle from its minimum corner (x, y) and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vec2 position, Vec2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect minMax(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 position() const { return {x, y}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 min() const { return {xMin(), yMin()}; }
    constexpr Vec2 max() const { return {xMax(), yMax()}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Min edges inside, max edges outside, so rects that tile a region claim each point once.
    constexpr bool contains(Vec2 p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    // Shared edges alone do not count as overlap.
    constexpr bool overlaps(Rect o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // The part both cover; zero-sized when they do not overlap.
    constexpr Rect intersection(Rect o) const {
        float x0 = std::max(xMin(), o.xMin()), y0 = std::max(yMin(), o.yMin());
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return minMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    constexpr bool empty() const { return !(width > 0.0f && height > 0.0f); }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
