/*
 * Resamples in two passes, first across and then down, which costs far fewer reads than weighing a
 * full block of source pixels for each output pixel. tapsFor works out, for one axis, which source
 * pixels feed each output pixel and with what weights; scale calls it once per axis. The
 * horizontal pass writes alpha-weighted sums into a float buffer, and the vertical pass combines
 * those and divides the alpha back out. Both passes must walk the packed weights in the order
 * tapsFor wrote them.
 */
#include "engine/render/PixelScaler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// For each output pixel along one axis: the first source pixel it reads and the weights of
// the run of source pixels from there.
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    // No offsets are stored: the weights of pixel i start at the sum of the counts before it.
    std::vector<float> weights;  // `count[i]` weights per output pixel, packed
};

// Output pixel i is centred at start + (i + 0.5) * step in source pixels. Shrinking 4 pixels to 2
// gives step 2, centres 1 and 3 and a reach of 1, so output 0 takes source pixels 0 and 1 at one
// half each.
Taps tapsFor(float start, float length, int sourceSize, int outSize) {
    Taps taps;
    taps.first.resize(static_cast<size_t>(outSize));
    taps.count.resize(static_cast<size_t>(outSize));
    float step = length / static_cast<float>(outSize);
    // Shrinking: each source pixel weighs by how much of it the output pixel's footprint
    // covers. Growing: bilinear, a tent one source pixel wide.
    bool shrinking = step > 1.0f;
    // Samples stay inside the part (and the picture), clamped to its edge pixels.
    int lo = std::clamp(static_cast<int>(std::floor(start)), 0, sourceSize - 1);
    // The last pixel the part touches: a part from 1.5 to 3.5 ends in pixel 3. The lower bound
    // `lo` keeps the range from ever being empty.
    int hi = std::clamp(static_cast<int>(std::ceil(start + length)) - 1, lo, sourceSize - 1);
    float centreMin = static_cast<float>(lo) + 0.5f, centreMax = static_cast<float>(hi) + 0.5f;
    for (int i = 0; i < outSize; ++i) {
        float centre = start + (static_cast<float>(i) + 0.5f) * step;
        float reach = shrinking ? step * 0.5f : 1.0f;
        // Holds the tent on the edge pixels. Growing 2 pixels to 4, the first centre 0.25 moves to
        // 0.5 and takes pixel 0 alone; the second, 0.75, mixes 0.75 of pixel 0 with 0.25 of pixel
        // 1.
        if (!shrinking) centre = std::clamp(centre, centreMin, centreMax);
        int a = std::max(lo, static_cast<int>(std::floor(centre - reach)));
        int b = std::min(hi, static_cast<int>(std::ceil(centre + reach)) - 1);
        size_t begin = taps.weights.size();
        float sum = 0.0f;
        for (int j = a; j <= b; ++j) {
            float pixelCentre = static_cast<float>(j) + 0.5f;
            // Shrinking uses the length shared by the footprint and the source pixel; growing
            // falls off linearly with the distance between centres.
            float w = shrinking ? std::max(0.0f, std::min(centre + reach, pixelCentre + 0.5f) -
                                                     std::max(centre - reach, pixelCentre - 0.5f))
                                : std::max(0.0f, 1.0f - std::abs(pixelCentre - centre));
            taps.weights.push_back(w);
            sum += w;
        }
        if (sum <= 0.0f) {
            // The centre sits exactly between taps that all weigh nothing: take the nearest.
            taps.weights.resize(begin);
            a = std::clamp(static_cast<int>(std::floor(centre)), lo, hi);
            // A single tap, so the count stored below matches the one weight pushed.
            b = a;
            taps.weights.push_back(1.0f);
            sum = 1.0f;
        }
        // A footprint cut off at the edge of the part still sums to 1, so flat areas keep their
        // color and alpha there.
        for (size_t k = begin; k < taps.weights.size(); ++k) taps.weights[k] /= sum;
        taps.first[static_cast<size_t>(i)] = a;
        taps.count[static_cast<size_t>(i)] = b - a + 1;
    }
    return taps;
}

// Color channels here are multiplied by an alpha of 0..255, not 0..1, so they run up to 255 * 255
// while `a` stays within 0..255.
struct Premultiplied {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

}  // namespace

PixelBuffer PixelScaler::scale(const PixelBuffer& source, Rect texels, int width, int height) {
    // Written as !(x > 0) so that NaN is refused as well. The clamps in tapsFor and the front()
    // below rely on sizes of at least 1.
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0 || !(texels.width > 0.0f) ||
        !(texels.height > 0.0f))
        return {};
    Taps across = tapsFor(texels.x, texels.width, source.width, width);
    Taps down = tapsFor(texels.y, texels.height, source.height, height);
    // Centres move forward with the output row, so the first row's first tap is the lowest source
    // row needed.
    int rowLo = down.first.front(), rowHi = rowLo;
    for (int i = 0; i < height; ++i)
        rowHi = std::max(rowHi, down.first[static_cast<size_t>(i)] + down.count[static_cast<size_t>(i)] - 1);
    int rows = rowHi - rowLo + 1;

    // Horizontal pass over just the rows the vertical pass reads.
    std::vector<Premultiplied> wide(static_cast<size_t>(width) * static_cast<size_t>(rows));
    for (int y = 0; y < rows; ++y) {
        // Restarts on each row, as all rows share the same horizontal taps.
        size_t w = 0;
        for (int x = 0; x < width; ++x) {
            Premultiplied sum;
            int first = across.first[static_cast<size_t>(x)];
            for (int k = 0; k < across.count[static_cast<size_t>(x)]; ++k, ++w) {
                Color32 p = source.at(first + k, rowLo + y);
                float weight = across.weights[w] * static_cast<float>(p.a);
                sum.r += weight * static_cast<float>(p.r);
                sum.g += weight * static_cast<float>(p.g);
                sum.b += weight * static_cast<float>(p.b);
                sum.a += weight;
            }
            wide[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = sum;
        }
    }
    PixelBuffer out(width, height);
    size_t w = 0;
    for (int y = 0; y < height; ++y) {
        int first = down.first[static_cast<size_t>(y)] - rowLo;
        int count = down.count[static_cast<size_t>(y)];
        // Every x in this row uses the same vertical weights, so `w` moves on only after the row
        // is done.
        size_t weights = w;
        for (int x = 0; x < width; ++x) {
            Premultiplied sum;
            for (int k = 0; k < count; ++k) {
                const Premultiplied& p = wide[static_cast<size_t>(first + k) * static_cast<size_t>(width) +
                                              static_cast<size_t>(x)];
                float weight = down.weights[weights + static_cast<size_t>(k)];
                sum.r += weight * p.r;
                sum.g += weight * p.g;
                sum.b += weight * p.b;
                sum.a += weight * p.a;
            }
            Color32& o = out.at(x, y);
            // Nothing visible contributed, and dividing by this alpha below would not be possible.
            if (sum.a <= 0.0f) {
                o = Color32{0, 0, 0, 0};
                continue;
            }
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            // Dividing by the summed alpha undoes the weighting. Equal parts of an opaque red 200
            // and a transparent pixel give 25500 / 127.5 = 200 with alpha 128, so the edge fades
            // without darkening.
            o = Color32{byte(sum.r / sum.a), byte(sum.g / sum.a), byte(sum.b / sum.a), byte(sum.a)};
        }
        w += static_cast<size_t>(count);
    }
    return out;
}

}  // namespace engine
