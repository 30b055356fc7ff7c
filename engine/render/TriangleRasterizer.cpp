#include "engine/render/TriangleRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Positions snap to 1/16 pixel; within this many pixels of the target every edge product
// fits a 64-bit integer with room to spare.
constexpr int subBits = 4;
constexpr int64_t sub = 1 << subBits;
constexpr double maxReach = double(1 << 22);
constexpr double maxUv = 65536.0;

// Texel coordinates in 16.16, kept where no run along a row can overflow; anything that far out
// is clamped to the texture's edge anyway.
int64_t toFixed(double texels) {
    constexpr double limit = double(int64_t{1} << 40);
    return static_cast<int64_t>(std::floor(std::clamp(texels * 65536.0, -limit, limit)));
}

struct Fixed {
    int64_t x, y;
};

// floor(n / d) for d > 0. A 64-bit integer division per edge per row costs more than the
// row's pixels; a double quotient, corrected exactly, does not.
int64_t floorDiv(int64_t n, int64_t d) {
    auto q = static_cast<int64_t>(std::floor(static_cast<double>(n) / static_cast<double>(d)));
    while (q * d > n) --q;
    while ((q + 1) * d <= n) ++q;
    return q;
}
int64_t ceilDiv(int64_t n, int64_t d) { return -floorDiv(-n, d); }

// round(x / 255) for 0 <= x <= 65535.
inline unsigned div255(unsigned x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

template <bool Tinted, bool Clamped>
void drawSpan(std::uint8_t* dst, int count, const Color32* texels, int texW, int texH, int64_t u, int64_t v,
              int64_t du, int64_t dv, Color32 tint) {
    const int64_t maxU = texW - 1, maxV = texH - 1;
    for (int i = 0; i < count; ++i, dst += 4, u += du, v += dv) {
        int64_t tu = u >> 16, tv = v >> 16;
        if constexpr (Clamped) {
            tu = std::clamp<int64_t>(tu, 0, maxU);
            tv = std::clamp<int64_t>(tv, 0, maxV);
        }
        Color32 s = texels[tv * texW + tu];
        unsigned sr = s.r, sg = s.g, sb = s.b, sa = s.a;
        if constexpr (Tinted) {
            sr = div255(sr * tint.r);
            sg = div255(sg * tint.g);
            sb = div255(sb * tint.b);
            sa = div255(sa * tint.a);
        }
        if (sa == 0) continue;
        if (sa != 255) {
            unsigned keep = 255 - sa;
            dst[0] = static_cast<std::uint8_t>(div255(sr * sa + dst[0] * keep));
            dst[1] = static_cast<std::uint8_t>(div255(sg * sa + dst[1] * keep));
            dst[2] = static_cast<std::uint8_t>(div255(sb * sa + dst[2] * keep));
            dst[3] = static_cast<std::uint8_t>(sa + div255(dst[3] * keep));
            continue;
        }
        dst[0] = static_cast<std::uint8_t>(sr);
        dst[1] = static_cast<std::uint8_t>(sg);
        dst[2] = static_cast<std::uint8_t>(sb);
        dst[3] = static_cast<std::uint8_t>(sa);
    }
}

}  // namespace

bool TriangleRasterizer::fill(Target target, const PixelBuffer& texture, Vertex a, Vertex b, Vertex c,
                              Color32 tint) {
    for (const Vertex* p : {&a, &b, &c})
        if (!std::isfinite(p->position.x) || !std::isfinite(p->position.y) || !std::isfinite(p->uv.x) ||
            !std::isfinite(p->uv.y) || std::abs(p->position.x) > maxReach ||
            std::abs(p->position.y) > maxReach || std::abs(p->uv.x) > maxUv || std::abs(p->uv.y) > maxUv)
            return false;
    if (!target.pixels || target.width <= 0 || target.height <= 0 || texture.width <= 0 ||
        texture.height <= 0 ||
        texture.pixels.size() < static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height))
        return true;
    if (tint.a == 0) return true;

    auto snap = [](Vec2 p) {
        return Fixed{std::llround(double(p.x) * sub), std::llround(double(p.y) * sub)};
    };
    Fixed p[3] = {snap(a.position), snap(b.position), snap(c.position)};
    Vec2 uv[3] = {a.uv, b.uv, c.uv};
    int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (area == 0) return true;
    if (area < 0) {
        std::swap(p[1], p[2]);
        std::swap(uv[1], uv[2]);
        area = -area;
    }

    // Edge k runs from p[k] to p[k+1]; inside is where every edge function is positive. A pixel
    // centre exactly on an edge belongs to one side only: the two triangles sharing an edge
    // walk it in opposite directions, and only one direction counts it.
    struct Edge {
        int64_t dx, dy, ax, ay, bias;
    };
    Edge edges[3];
    for (int k = 0; k < 3; ++k) {
        const Fixed& from = p[k];
        const Fixed& to = p[(k + 1) % 3];
        int64_t dx = to.x - from.x, dy = to.y - from.y;
        bool owns = dy < 0 || (dy == 0 && dx > 0);
        edges[k] = Edge{dx, dy, from.x, from.y, owns ? 0 : -1};
    }

    int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    int64_t rowFirst = std::max<int64_t>({0, target.clipTop, (minY >> subBits) - 1});
    int64_t rowLast =
        std::min<int64_t>({target.height - 1, int64_t{target.clipBottom} - 1, (maxY >> subBits) + 1});
    int64_t colFirst = std::max<int64_t>({0, target.clipLeft, (minX >> subBits) - 1});
    int64_t colLast =
        std::min<int64_t>({target.width - 1, int64_t{target.clipRight} - 1, (maxX >> subBits) + 1});
    if (rowFirst > rowLast || colFirst > colLast) return true;
    const int64_t ownFirst = (minX >> subBits) - 1, ownLast = (maxX >> subBits) + 1;

    // Texel coordinates as a linear function of the screen position, from the snapped corners.
    const double tw = texture.width, th = texture.height;
    double ax = double(p[0].x) / sub, ay = double(p[0].y) / sub;
    double bx = double(p[1].x) / sub - ax, by = double(p[1].y) / sub - ay;
    double cx = double(p[2].x) / sub - ax, cy = double(p[2].y) / sub - ay;
    double det = bx * cy - cx * by;
    double ua = uv[0].x * tw, ub = uv[1].x * tw - ua, uc = uv[2].x * tw - ua;
    double va = uv[0].y * th, vb = uv[1].y * th - va, vc = uv[2].y * th - va;
    double dudx = (ub * cy - uc * by) / det, dudy = (uc * bx - ub * cx) / det;
    double dvdx = (vb * cy - vc * by) / det, dvdy = (vc * bx - vb * cx) / det;
    const int64_t du = toFixed(dudx), dv = toFixed(dvdx);

    bool tinted = !(tint == Color32{255, 255, 255, 255});
    auto spanClamped = tinted ? drawSpan<true, true> : drawSpan<false, true>;
    auto spanInside = tinted ? drawSpan<true, false> : drawSpan<false, false>;
    const int64_t uLimit = int64_t{texture.width} << 16, vLimit = int64_t{texture.height} << 16;
    const Color32* texels = texture.pixels.data();

    for (int64_t y = rowFirst; y <= rowLast; ++y) {
        int64_t py = y * sub + sub / 2;
        // The triangle's own span on this row, before any clip: the texel walk starts at its
        // edge, so a clip changes which pixels are drawn, never what they show.
        int64_t lo = ownFirst, hi = ownLast;
        for (const Edge& e : edges) {
            // E(px) = dx * (py - ay) - dy * (px - ax); wanted E + bias >= 0 at px = 16x + 8.
            int64_t k = e.dx * (py - e.ay) + e.dy * e.ax + e.bias;
            if (e.dy == 0) {
                if (k < 0) hi = lo - 1;
            } else if (e.dy > 0) {
                hi = std::min(hi, floorDiv(k - e.dy * (sub / 2), e.dy * sub));
            } else {
                int64_t m = -e.dy;
                lo = std::max(lo, ceilDiv(-k - m * (sub / 2), m * sub));
            }
        }
        int64_t from = std::max(lo, colFirst), to = std::min(hi, colLast);
        if (from > to) continue;
        double sx = double(lo) + 0.5 - ax, sy = double(y) + 0.5 - ay;
        double u = ua + dudx * sx + dudy * sy, v = va + dvdx * sx + dvdy * sy;
        std::uint8_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + from * 4;
        int64_t u0 = toFixed(u) + du * (from - lo), v0 = toFixed(v) + dv * (from - lo), n = to - from;
        int64_t u1 = u0 + du * n, v1 = v0 + dv * n;
        // Coordinates move linearly, so both ends inside the texture means every sample is.
        bool inside = std::min(u0, u1) >= 0 && std::max(u0, u1) < uLimit && std::min(v0, v1) >= 0 &&
                      std::max(v0, v1) < vLimit;
        (inside ? spanInside : spanClamped)(row, static_cast<int>(n + 1), texels, texture.width,
                                            texture.height, u0, v0, du, dv, tint);
    }
    return true;
}

}  // namespace engine
