/*
 * Finds the part of the screen where two frames may differ. changedArea skips the commands both
 * lists share at the start and at the end, then grown merges the bounds of what remains from
 * either list into one box.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

constexpr float everywhere = 1e30f;

// The smallest box holding both; an empty one adds nothing.
Rect grown(const std::optional<Rect>& area, const Rect& more) {
    if (more.empty()) return area.value_or(Rect{});
    if (!area || area->empty()) return more;
    return Rect::minMax(std::min(area->xMin(), more.xMin()), std::min(area->yMin(), more.yMin()),
                        std::max(area->xMax(), more.xMax()), std::max(area->yMax(), more.yMax()));
}

}  // namespace

Rect DrawCommand::bounds() const {
    if (indices.empty() || vertices.empty()) return {};
    float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const DrawVertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    // A NaN corner puts no bound on where the triangle lands.
    if (!(x0 <= x1 && y0 <= y1))
        return clip.value_or(Rect::minMax(-everywhere, -everywhere, everywhere, everywhere));
    // Kept finite, so the box's far edges stay numbers.
    auto finite = [](float v) { return std::clamp(v, -everywhere, everywhere); };
    Rect box = Rect::minMax(finite(x0), finite(y0), finite(x1), finite(y1));
    return clip ? box.intersection(*clip) : box;
}

std::optional<Rect> DrawList::changedArea(const DrawList& before) const {
    const std::vector<DrawCommand>& now = commands_;
    const std::vector<DrawCommand>& was = before.commands_;
    size_t head = 0;
    while (head < now.size() && head < was.size() && now[head] == was[head]) ++head;
    if (head == now.size() && head == was.size()) return std::nullopt;
    // The tail may not run back into the head, or a command would be matched twice. For A, A
    // against A, head is 1 and nothing is left for the tail, so the second A counts as changed.
    size_t tail = 0;
    while (tail < now.size() - head && tail < was.size() - head &&
           now[now.size() - 1 - tail] == was[was.size() - 1 - tail])
        ++tail;
    // Starts as an empty box, not as none, because none is reserved for lists that are equal.
    std::optional<Rect> area = Rect{};
    for (size_t i = head; i < now.size() - tail; ++i) area = grown(area, now[i].bounds());
    // The old commands count too: where something moved away or vanished, its former place must be
    // redrawn.
    for (size_t i = head; i < was.size() - tail; ++i) area = grown(area, was[i].bounds());
    return area;
}

}  // namespace engine
