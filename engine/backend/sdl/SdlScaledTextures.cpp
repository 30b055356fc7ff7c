/*
 * Requests are served from a plain, untinted copy, made by resampling the source once and then
 * kept; tints and under colors are baked from that copy's pixels, not from the source. A key must
 * be asked for twice before it is baked, and until then the plain copy is handed out. Copies sit
 * in a map, with their keys in a list ordered by use. Each entry holds an iterator to its own list
 * node, so map, list and pixel total must change together.
 */
#include "engine/backend/sdl/SdlScaledTextures.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/PixelScaler.h"

namespace engine {

namespace {

// Rounding lets parts that differ by a hair share a key: 10.5 and 10.501 both give 672.
int sixtyFourths(float v) { return static_cast<int>(std::lround(v * 64.0f)); }

uint32_t hex(Color32 c) { return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a; }

// Rounds to the nearest step: 200 times 128 gives 25727 / 255 = 100, and 255 leaves the other
// value unchanged.
std::uint8_t times(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

}  // namespace

SdlScaledTextures::Scaled SdlScaledTextures::get(uint64_t sourceId, const PixelBuffer& source, Rect texels,
                                                 int width, int height, Color32 tint, Color32 under) {
    size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // With each copy held to a quarter of the budget, a plain copy and one baked from it fit
    // together.
    if (width <= 0 || height <= 0 || pixels > maxPixels_ / 4) return {};
    Key plain{sourceId,
              sixtyFourths(texels.x),
              sixtyFourths(texels.y),
              sixtyFourths(texels.width),
              sixtyFourths(texels.height),
              width,
              height,
              0xFFFFFFFFu,
              0u};
    Entry* entry = find(plain);
    if (!entry) {
        PixelBuffer scaled = PixelScaler::scale(source, texels, width, height);
        if (scaled.pixels.empty()) return {};
        entry = &insert(plain, std::move(scaled));
    }
    const Color32 white{255, 255, 255, 255};
    bool composed = under.a == 255 && !entry->opaque;
    if (tint == white && !composed) return {entry->texture.get(), entry->opaque, true};

    Key baked = plain;
    std::get<7>(baked) = hex(tint);
    if (composed) {
        std::get<8>(baked) = hex(under);
        Entry* over = bakeOnRepeat(baked, entry->pixels, [&](const PixelBuffer& from) {
            PixelBuffer out = from;
            for (Color32& p : out.pixels) {
                Color32 s{times(p.r, tint.r), times(p.g, tint.g), times(p.b, tint.b), times(p.a, tint.a)};
                // The two weights add up to 255, so no channel can overflow: 200 at alpha 128 over
                // 50 gives (25600 + 6350 + 127) / 255 = 125.
                unsigned a = s.a, keep = 255u - a;
                p = Color32{static_cast<std::uint8_t>((s.r * a + under.r * keep + 127u) / 255u),
                            static_cast<std::uint8_t>((s.g * a + under.g * keep + 127u) / 255u),
                            static_cast<std::uint8_t>((s.b * a + under.b * keep + 127u) / 255u), 255};
            }
            return out;
        });
        if (over) return {over->texture.get(), true, true};
        // Falls back to the key of the tint alone, which counts its own requests. `entry` is still
        // valid, since a null result means nothing was inserted or evicted.
        std::get<8>(baked) = 0u;
        if (tint == white) return {entry->texture.get(), entry->opaque, true};
    }
    Entry* tinted = bakeOnRepeat(baked, entry->pixels, [&](const PixelBuffer& from) {
        PixelBuffer out = from;
        for (Color32& p : out.pixels)
            p = Color32{times(p.r, tint.r), times(p.g, tint.g), times(p.b, tint.b), times(p.a, tint.a)};
        return out;
    });
    if (tinted) return {tinted->texture.get(), tinted->opaque, true};
    return {entry->texture.get(), entry->opaque, false};
}

template <typename Bake>
SdlScaledTextures::Entry* SdlScaledTextures::bakeOnRepeat(const Key& key, const PixelBuffer& pixels,
                                                          Bake bake) {
    if (Entry* done = find(key)) return done;
    if (tintsSeen_.insert(key).second) {
        // Tints that change every frame would otherwise grow the set without end.
        if (tintsSeen_.size() > maxTintCandidates) tintsSeen_ = {key};
        return nullptr;
    }
    // A baked copy that is evicted later needs two requests again.
    tintsSeen_.erase(key);
    // `pixels` belongs to an entry that insert() may evict; bake before inserting.
    PixelBuffer out = bake(pixels);
    return &insert(key, std::move(out));
}

SdlScaledTextures::Entry* SdlScaledTextures::find(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return &it->second;
}

// The key must not be in the map yet, or its pixels would be counted twice and an extra list node
// left behind. Wrapping and upload come first, so a throw there leaves map, list and total
// untouched.
SdlScaledTextures::Entry& SdlScaledTextures::insert(const Key& key, PixelBuffer pixels) {
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.pixels.data(), pixels.width, pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(std::string("cannot wrap a scaled picture: ") + SDL_GetError());
    SdlTexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) throw std::runtime_error(std::string("cannot upload a scaled picture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    size_t size = pixels.pixels.size();
    // Evicting never takes the plain copy a tinted one is being made from: it is the most
    // recently used.
    while (uses_.size() > 1 && pixels_ + size > maxPixels_) {
        auto victim = entries_.find(uses_.back());
        pixels_ -= victim->second.pixels.pixels.size();
        entries_.erase(victim);
        uses_.pop_back();
    }
    uses_.push_front(key);
    Entry& entry = entries_[key];
    entry.texture = std::move(texture);
    entry.opaque = pixels.opaqueInset() == 0;
    entry.pixels = std::move(pixels);
    entry.use = uses_.begin();
    pixels_ += size;
    return entry;
}

void SdlScaledTextures::forget(uint64_t sourceId) {
    // Keys sort by source first, so the copies of one source form a single run, starting at the
    // lowest key it could have.
    auto it = entries_.lower_bound(
        Key{sourceId, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, 0u, 0u});
    while (it != entries_.end() && std::get<0>(it->first) == sourceId) {
        pixels_ -= it->second.pixels.pixels.size();
        uses_.erase(it->second.use);
        it = entries_.erase(it);
    }
}

}  // namespace engine
