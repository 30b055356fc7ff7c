#include "engine/render/ArtPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ArtPainter::visit(Rect bounds, const std::function<void(int, int, Vec2)>& each) {
    int x0 = std::max(0, static_cast<int>(std::floor(bounds.xMin())) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(bounds.yMin())) - 1);
    int x1 = std::min(target_.width, static_cast<int>(std::ceil(bounds.xMax())) + 1);
    int y1 = std::min(target_.height, static_cast<int>(std::ceil(bounds.yMax())) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            each(x, y, Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
}

void ArtPainter::fill(const Shape& shape, Rect bounds, Color color) {
    fill(shape, bounds, [color](Vec2) { return color; });
}

void ArtPainter::fill(const Shape& shape, Rect bounds, const Paint& paint) {
    visit(bounds, [&](int x, int y, Vec2 p) {
        float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
        if (coverage <= 0.0f) return;
        Color color = paint(p);
        if (coverage >= 1.0f && color.a >= 1.0f)
            target_.at(x, y) = Color32(color);
        else
            blend(x, y, color, coverage);
    });
}

void ArtPainter::fillSoft(const Shape& shape, Rect bounds, Color color, float softness) {
    visit(bounds, [&](int x, int y, Vec2 p) {
        float t = std::clamp(0.5f - shape(p) / (2.0f * softness), 0.0f, 1.0f);
        float coverage = t * t * (3.0f - 2.0f * t);
        if (coverage > 0.0f) blend(x, y, color, coverage);
    });
}

void ArtPainter::blend(int x, int y, Color color, float coverage) {
    if (!target_.contains(x, y)) return;
    Color dst = target_.at(x, y).toColor();
    float sa = std::clamp(color.a * coverage, 0.0f, 1.0f);
    float outA = sa + dst.a * (1.0f - sa);
    if (outA <= 0.0f) {
        target_.at(x, y) = Color32{0, 0, 0, 0};
        return;
    }
    auto mix = [&](float s, float d) { return (s * sa + d * dst.a * (1.0f - sa)) / outA; };
    target_.at(x, y) = Color32(Color{mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA});
}

}  // namespace engine
