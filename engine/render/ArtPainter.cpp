/*
 * Source-over blending in straight alpha for pixels that are partly covered or painted with a
 * translucent colour.
 */
#include "engine/render/ArtPainter.h"

namespace engine {

void ArtPainter::blend(int x, int y, Color color, float coverage) {
    if (!target_.contains(x, y)) return;
    Color dst = target_.at(x, y).toColor();
    float sa = std::clamp(color.a * coverage, 0.0f, 1.0f);
    float outA = sa + dst.a * (1.0f - sa);
    if (outA <= 0.0f) {
        target_.at(x, y) = Color32{0, 0, 0, 0};
        return;
    }
    // Dividing by outA undoes the alpha weighting: opaque red at coverage 0.5 over a clear pixel
    // stays full red with alpha 0.5.
    auto mix = [&](float s, float d) { return (s * sa + d * dst.a * (1.0f - sa)) / outA; };
    target_.at(x, y) = Color32(Color{mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA});
}

}  // namespace engine
