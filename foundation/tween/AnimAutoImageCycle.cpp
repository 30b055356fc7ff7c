#include "foundation/tween/AnimAutoImageCycle.h"

#include <cmath>

#include "foundation/util/Extensions.h"

namespace Varnex {

void AnimAutoImageCycle::init() {
    activeImage = nullptr;
    for (const auto& image : images) foundation::Extensions::Deactivate(image);
}

void AnimAutoImageCycle::apply() {
    if (images.empty()) return;
    const double n = static_cast<double>(images.size());
    const double frame = std::floor(static_cast<double>(getOffsetTime()) * n * n);
    if (!std::isfinite(frame)) return;  // a zero period has no phase to show
    // A negative phase offset can put the clock below zero; the remainder still has to be an index.
    double wrapped = std::fmod(frame, n);
    if (wrapped < 0.0) wrapped += n;
    const auto& next = images[static_cast<size_t>(wrapped)];
    if (next == activeImage) return;
    foundation::Extensions::Deactivate(activeImage);
    activeImage = next;
    foundation::Extensions::Activate(activeImage);
}

}  // namespace Varnex
