/*
 * Checks TriangleRasterizer::fill against a slow per-pixel reference and against cases with a
 * known result. Drawing goes into a Canvas, whose guard pixels reveal writes outside the target.
 * Two tests run the same list of shapes through both routes, one for coverage and colour, the
 * other for the seam between the halves of a quad. The rest cover triangles that show nothing,
 * corners that fill must refuse, and texture coordinates outside the picture. A true result means
 * the triangle was handled, even if no pixel changed; false means it was refused.
 */
#include "engine/render/TriangleRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

using engine::Color32;
using engine::PixelBuffer;
using engine::TriangleRasterizer;
using engine::Vec2;
using Vertex = TriangleRasterizer::Vertex;

// Guard value: memory outside the target must still hold it after a draw. It differs from the fill
// colours used here, so a stray write of those is noticed.
constexpr Color32 sentinel{1, 2, 3, 4};

// A target inside a larger buffer: a margin of guard pixels on every side and extra bytes at
// the end of each row, so a write outside the target shows.
struct Canvas {
    static constexpr int margin = 8;
    int width, height, stride;
    std::vector<Color32> memory;

    // The stride is counted in pixels: a width of 40 gives 40 + 16 + 3 = 59. Everything starts as
    // sentinel, then only the target area gets the fill colour.
    Canvas(int w, int h, Color32 fill) : width(w), height(h), stride(w + 2 * margin + 3) {
        memory.assign(static_cast<size_t>(stride) * static_cast<size_t>(h + 2 * margin), sentinel);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) at(x, y) = fill;
    }
    // Coordinates are relative to the target, so (0, 0) lies margin pixels into the memory on both
    // axes. There is no range check.
    Color32& at(int x, int y) {
        return memory[static_cast<size_t>(y + margin) * static_cast<size_t>(stride) +
                      static_cast<size_t>(x + margin)];
    }
    // The row step is handed over in bytes, hence four per pixel. The pointer leads into this
    // canvas's memory, so the target must not outlive the canvas.
    TriangleRasterizer::Target target() {
        return {reinterpret_cast<std::uint8_t*>(&at(0, 0)), width, height, stride * 4};
    }
    bool guardsIntact() const {
        // The loop runs over the full stride, so the three extra pixels at each row's end are
        // checked along with the margins.
        for (int y = 0; y < height + 2 * margin; ++y)
            for (int x = 0; x < stride; ++x) {
                bool inside = x >= margin && x < margin + width && y >= margin && y < margin + height;
                const Color32& c =
                    memory[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)];
                if (!inside && !(c == sentinel)) return false;
            }
        return true;
    }
};

// A smooth picture, so a sample one texel off differs by only a little.
PixelBuffer gradient(int w, int h, std::uint8_t alpha = 255) {
    // Both sides must be at least 2, since the steps divide by w - 1 and h - 1. A width of 4 gives
    // red 0, 85, 170, 255, with blue running the other way.
    PixelBuffer p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.at(x, y) = Color32{static_cast<std::uint8_t>(x * 255 / (w - 1)),
                                 static_cast<std::uint8_t>(y * 255 / (h - 1)),
                                 static_cast<std::uint8_t>(255 - x * 255 / (w - 1)), alpha};
    return p;
}

// The same drawing done slowly: every pixel centre tested and interpolated in double.
void reference(Canvas& canvas, const PixelBuffer& tex, Vertex a, Vertex b, Vertex c, Color32 tint) {
    // Cross product of the edge p to q with the vector from p to the point: its sign tells the
    // side, and zero means exactly on the line.
    auto edge = [](Vec2 p, Vec2 q, double x, double y) {
        return double(q.x - p.x) * (y - p.y) - double(q.y - p.y) * (x - p.x);
    };
    // This is twice the triangle's area, the same scale as the edge values, so dividing one by the
    // other below gives weights that sum to 1.
    double area = edge(a.position, b.position, c.position.x, c.position.y);
    if (area == 0.0) return;
    if (area < 0.0) {
        // Swapping two corners reverses the winding, so inside is the positive side for either
        // input order. Each vertex carries its uv along, so the picture does not change.
        std::swap(b, c);
        area = -area;
    }
    const Vertex v[3] = {a, b, c};
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            double px = x + 0.5, py = y + 0.5;
            double w[3];
            bool inside = true;
            for (int k = 0; k < 3; ++k) {
                Vec2 p = v[k].position, q = v[(k + 1) % 3].position;
                double e = edge(p, q, px, py);
                double dx = q.x - p.x, dy = q.y - p.y;
                // A centre exactly on an edge belongs to the triangle only if this is a left edge
                // (dy < 0) or a level top edge. Two triangles sharing an edge walk it in opposite
                // directions, so just one of them owns it and no pixel is drawn twice or missed.
                bool owns = dy < 0 || (dy == 0 && dx > 0);
                if (e < 0 || (e == 0 && !owns)) inside = false;
                // Edge 0 joins vertices 0 and 1 and so gives the weight of vertex 2, edge 1 that
                // of vertex 0, edge 2 that of vertex 1.
                w[(k + 2) % 3] = e / area;  // weight of the vertex opposite edge k
            }
            if (!inside) continue;
            double u = 0, t = 0;
            for (int k = 0; k < 3; ++k) {
                u += w[k] * v[k].uv.x;
                t += w[k] * v[k].uv.y;
            }
            // Nearest texel, clamped: u = 1 on a 23 wide texture gives 23, one past the end, and
            // becomes 22.
            int tu = std::clamp(static_cast<int>(std::floor(u * tex.width)), 0, tex.width - 1);
            int tv = std::clamp(static_cast<int>(std::floor(t * tex.height)), 0, tex.height - 1);
            Color32 s = tex.at(tu, tv);
            // Combined opacity from 0 to 1. Texture alpha 100 with an opaque tint gives 100 / 255,
            // about 0.39.
            double sa = s.a * tint.a / 255.0 / 255.0;
            Color32& d = canvas.at(x, y);
            auto mix = [&](double src, double tintChannel, double dst) {
                // Straight-alpha blend: white at alpha 128 over black gives 255 * 128 / 255 = 128.
                return static_cast<std::uint8_t>(
                    std::lround(src * tintChannel / 255.0 * sa + dst * (1 - sa)));
            };
            if (sa <= 0) continue;
            // Alpha blends towards 255, so an opaque background stays opaque whatever is drawn on
            // it.
            d = Color32{mix(s.r, tint.r, d.r), mix(s.g, tint.g, d.g), mix(s.b, tint.b, d.b),
                        static_cast<std::uint8_t>(std::lround(255 * sa + d.a * (1 - sa)))};
        }
}

Vertex at(float x, float y, float u, float v) { return Vertex{{x, y}, {u, v}}; }

struct Shape {
    const char* what;
    std::vector<Vertex> corners;  // three for a triangle, four for a quad (0, 1, 2) + (0, 2, 3)
    Color32 tint = Color32{255, 255, 255, 255};
    std::uint8_t textureAlpha = 255;
};

// Builds a quad around (cx, cy) from half sizes and an angle in degrees. The corners follow the
// outline, so splitting along 0 to 2 gives two triangles. The mirrored flag swaps only u and
// leaves the positions as they are.
std::vector<Vertex> turned(float cx, float cy, float hw, float hh, float degrees, bool mirrored) {
    float a = degrees * std::numbers::pi_v<float> / 180.0f, cs = std::cos(a), sn = std::sin(a);
    // On the rasterizer's 1/16-pixel grid, where the reference's tests are exact too.
    auto snap = [](float p) { return std::round(p * 16.0f) / 16.0f; };
    auto corner = [&](float x, float y, float u, float v) {
        return at(snap(cx + x * cs - y * sn), snap(cy + x * sn + y * cs), mirrored ? 1.0f - u : u, v);
    };
    return {corner(-hw, hh, 0, 1), corner(-hw, -hh, 0, 0), corner(hw, -hh, 1, 0), corner(hw, hh, 1, 1)};
}

// Built on the first call and then shared by the tests that loop over it. The shape through pixel
// centres puts its edges at .5, where the edge ownership rule alone decides coverage.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {"axis-aligned on pixel edges", {at(4, 20, 0, 1), at(4, 4, 0, 0), at(28, 4, 1, 0), at(28, 20, 1, 1)}},
        {"axis-aligned through pixel centres",
         {at(4.5f, 20.5f, 0, 1), at(4.5f, 4.5f, 0, 0), at(28.5f, 4.5f, 1, 0), at(28.5f, 20.5f, 1, 1)}},
        {"turned 30 degrees", turned(20, 16, 11, 8, 30, false)},
        {"turned 30 degrees, tinted, half transparent", turned(20, 16, 11, 8, 30, false),
         Color32{200, 120, 60, 128}},
        {"mirrored and turned back (clockwise)", turned(18, 15, 10, 7, -150, true)},
        {"tilted away, a trapezoid", {at(6, 27, 0, 1), at(11, 5, 0, 0), at(29, 6, 1, 0), at(34, 26, 1, 1)}},
        {"texture with soft alpha", turned(20, 16, 9, 9, 12, false), Color32{255, 255, 255, 255}, 100},
        {"clipped on every side", {at(-9, 40, 0, 1), at(-7, -11, 0, 0), at(49, -6, 1, 0), at(46, 41, 1, 1)}},
        {"thin sliver", {at(2, 3, 0, 0), at(30, 4, 1, 0), at(31, 4.25f, 1, 1)}},
    };
    return all;
}

TEST(TriangleRasterizerTest, MatchesPixelCentreReference) {
    const int W = 40, H = 32;
    for (const Shape& s : shapes()) {
        // The sides of 23 and 17 differ, so mixing up width and height would show. The gradient's
        // largest step is down the 17 rows, 255 / 16, just under 16.
        PixelBuffer tex = gradient(23, 17, s.textureAlpha);
        Canvas got(W, H, Color32{20, 40, 60, 255}), want(W, H, Color32{20, 40, 60, 255});
        const auto& c = s.corners;
        // The corner list is split in the same way for both routes: (0, 1, 2) first, then (0, 2,
        // 3) if there is a fourth corner.
        EXPECT_TRUE(TriangleRasterizer::fill(got.target(), tex, c[0], c[1], c[2], s.tint)) << s.what;
        reference(want, tex, c[0], c[1], c[2], s.tint);
        if (c.size() == 4) {
            EXPECT_TRUE(TriangleRasterizer::fill(got.target(), tex, c[0], c[2], c[3], s.tint)) << s.what;
            reference(want, tex, c[0], c[2], c[3], s.tint);
        }
        EXPECT_TRUE(got.guardsIntact()) << s.what << ": wrote outside the target";
        int covered = 0, coverageWrong = 0, worst = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Color32 g = got.at(x, y), r = want.at(x, y);
                // Touched means changed from the background. An untinted texel's red and blue add
                // up to 255, so it cannot match the background's 20 and 60 and be taken for a
                // missed pixel.
                bool gTouched = !(g == Color32{20, 40, 60, 255}), rTouched = !(r == Color32{20, 40, 60, 255});
                covered += rTouched;
                coverageWrong += gTouched != rTouched;
                worst = std::max({worst, std::abs(g.r - r.r), std::abs(g.g - r.g), std::abs(g.b - r.b),
                                  std::abs(g.a - r.a)});
            }
        // Without this, a shape that the reference draws nowhere would pass the comparisons below
        // with nothing compared.
        EXPECT_GT(covered, 0) << s.what;
        EXPECT_EQ(coverageWrong, 0) << s.what << ": pixels covered differently, of " << covered;
        // A sample may land one texel over where the reference's rounding differs: one step of
        // the gradient, at most 255 / 16.
        EXPECT_LE(worst, 17) << s.what;
    }
}

TEST(TriangleRasterizerTest, QuadHalvesMeetWithoutGapOrOverlap) {
    // A half-transparent white quad over black: a pixel blended twice comes out brighter, one
    // missed stays black. Every pixel centre inside the quad must be blended exactly once.
    const int W = 40, H = 32;
    // With a plain white texture it does not matter which texel is sampled, so the results can be
    // compared exactly, without the gradient's tolerance.
    PixelBuffer white(2, 2, Color32{255, 255, 255, 255});
    for (const Shape& s : shapes()) {
        // The sliver is a single triangle and has no inner seam.
        if (s.corners.size() != 4) continue;
        Canvas canvas(W, H, Color32{0, 0, 0, 255});
        const auto& c = s.corners;
        // Over black, one blend gives 128 and a second one would give about 192, so a doubled
        // pixel stands out clearly.
        Color32 half{255, 255, 255, 128};
        TriangleRasterizer::fill(canvas.target(), white, c[0], c[1], c[2], half);
        TriangleRasterizer::fill(canvas.target(), white, c[0], c[2], c[3], half);
        Canvas once(W, H, Color32{0, 0, 0, 255});
        reference(once, white, c[0], c[1], c[2], half);
        reference(once, white, c[0], c[2], c[3], half);
        int wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) wrong += !(canvas.at(x, y) == once.at(x, y));
        EXPECT_EQ(wrong, 0) << s.what;
        // Pixel (20, 16) lies within every quad of the list, so this also catches both routes
        // being wrong in the same way there.
        EXPECT_EQ(canvas.at(W / 2, H / 2).r, 128) << s.what << ": the middle is blended once";
    }
}

TEST(TriangleRasterizerTest, DrawsNothingWhereNothingShows) {
    const int W = 16, H = 16;
    // The clear texture keeps its colours and has alpha 0 throughout, so a draw that ignored alpha
    // would leave visible marks.
    PixelBuffer opaque = gradient(4, 4), clear = gradient(4, 4, 0);
    struct Case {
        const char* what;
        Vertex a, b, c;
        const PixelBuffer* texture;
        Color32 tint;
    };
    // The small triangle spans 3.6 to 4.4 on both axes and so lies between the pixel centres at
    // 3.5 and 4.5. The two transparent cases cover many centres and must stay invisible through
    // alpha alone.
    const Case cases[] = {
        {"zero area (a line)", at(1, 1, 0, 0), at(8, 8, 1, 1), at(15, 15, 0, 1), &opaque,
         Color32{255, 255, 255, 255}},
        {"zero area (a point)", at(5, 5, 0, 0), at(5, 5, 1, 1), at(5, 5, 0, 1), &opaque,
         Color32{255, 255, 255, 255}},
        {"smaller than a pixel, between centres", at(3.6f, 3.6f, 0, 0), at(4.4f, 3.6f, 1, 0),
         at(3.6f, 4.4f, 0, 1), &opaque, Color32{255, 255, 255, 255}},
        {"wholly off the target", at(-30, -30, 0, 0), at(-10, -30, 1, 0), at(-30, -10, 0, 1), &opaque,
         Color32{255, 255, 255, 255}},
        {"fully transparent tint", at(0, 0, 0, 0), at(16, 0, 1, 0), at(0, 16, 0, 1), &opaque,
         Color32{255, 255, 255, 0}},
        {"fully transparent texture", at(0, 0, 0, 0), at(16, 0, 1, 0), at(0, 16, 0, 1), &clear,
         Color32{255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        Canvas canvas(W, H, Color32{9, 9, 9, 255});
        // Having nothing to show is still success, unlike the refused corners in the next test.
        EXPECT_TRUE(TriangleRasterizer::fill(canvas.target(), *c.texture, c.a, c.b, c.c, c.tint)) << c.what;
        int changed = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) changed += !(canvas.at(x, y) == Color32{9, 9, 9, 255});
        EXPECT_EQ(changed, 0) << c.what;
        EXPECT_TRUE(canvas.guardsIntact()) << c.what;
    }
}

TEST(TriangleRasterizerTest, RefusesCornersItCannotWalk) {
    // Not drawn and reported, so the caller can hand the triangle to a slower route.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    PixelBuffer tex = gradient(4, 4);
    struct Case {
        const char* what;
        Vertex a;
    };
    // Only the first corner is bad. The other two are ordinary points on the target, so the
    // refusal has to come from this one value. 1e9 is finite but still refused, so a check for NaN
    // and infinity alone would not be enough.
    const Case cases[] = {
        {"NaN position", at(nan, 2, 0, 0)},
        {"infinite position", at(2, -inf, 0, 0)},
        {"far beyond the target", at(1e9f, 2, 0, 0)},
        {"NaN texture coordinate", at(2, 2, nan, 0)},
    };
    for (const Case& c : cases) {
        Canvas canvas(8, 8, Color32{9, 9, 9, 255});
        EXPECT_FALSE(TriangleRasterizer::fill(canvas.target(), tex, c.a, at(8, 0, 1, 0), at(0, 8, 0, 1)))
            << c.what;
        // A refused triangle must leave the target untouched, with no part of it drawn before the
        // refusal.
        int changed = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) changed += !(canvas.at(x, y) == Color32{9, 9, 9, 255});
        EXPECT_EQ(changed, 0) << c.what;
        EXPECT_TRUE(canvas.guardsIntact()) << c.what;
    }
}

TEST(TriangleRasterizerTest, SamplesStayInsideTheTexture) {
    // Texture coordinates past 0..1 clamp to the edge texels instead of reading past the
    // picture (ASan would catch an overread).
    PixelBuffer tex(3, 2, Color32{10, 20, 30, 255});
    // Only the last texel differs from the rest, so its colour proves that both coordinates were
    // clamped to their upper end.
    tex.at(2, 1) = Color32{200, 100, 50, 255};
    Canvas canvas(12, 12, Color32{0, 0, 0, 255});
    EXPECT_TRUE(TriangleRasterizer::fill(canvas.target(), tex, at(0, 0, -5, -5), at(12, 0, 40, -5),
                                         at(0, 12, -5, 40)));
    EXPECT_TRUE(canvas.guardsIntact());
    // The centre (0.5, 0.5) gets u = v = -5 + 45 * 0.5 / 12, about -3.1, which clamps to texel (0,
    // 0).
    EXPECT_EQ(canvas.at(0, 0), (Color32{10, 20, 30, 255}));
    // The centre (7.5, 3.5) gets u = -5 + 45 * 7.5 / 12, about 23.1, and v about 8.1. Both are
    // past 1 and clamp to texel (2, 1).
    EXPECT_EQ(canvas.at(7, 3), (Color32{200, 100, 50, 255})) << "far corner clamps to the last texel";
}

}  // namespace
