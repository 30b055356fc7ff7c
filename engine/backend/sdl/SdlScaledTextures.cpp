#include "engine/backend/sdl/SdlScaledTextures.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/PixelScaler.h"

namespace engine {

namespace {

int sixtyFourths(float v) { return static_cast<int>(std::lround(v * 64.0f)); }

}  // namespace

SdlScaledTextures::Scaled SdlScaledTextures::get(uint64_t sourceId, const PixelBuffer& source, Rect texels,
                                                 int width, int height, Color32 tint) {
    size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (width <= 0 || height <= 0 || pixels > maxPixels_ / 4) return {};
    Key plain{sourceId, sixtyFourths(texels.x), sixtyFourths(texels.y), sixtyFourths(texels.width),
              sixtyFourths(texels.height), width, height, 0xFFFFFFFFu};
    Entry* entry = find(plain);
    if (!entry) {
        PixelBuffer scaled = PixelScaler::scale(source, texels, width, height);
        if (scaled.pixels.empty()) return {};
        entry = &insert(plain, std::move(scaled));
    }
    if (tint == Color32{255, 255, 255, 255}) return {entry->texture.get(), entry->opaque, true};

    Key tinted = plain;
    std::get<7>(tinted) = (uint32_t{tint.r} << 24) | (uint32_t{tint.g} << 16) | (uint32_t{tint.b} << 8) | tint.a;
    if (Entry* baked = find(tinted)) return {baked->texture.get(), baked->opaque, true};
    if (tintsSeen_.insert(tinted).second) {
        if (tintsSeen_.size() > maxTintCandidates) tintsSeen_ = {tinted};
        return {entry->texture.get(), entry->opaque, false};
    }
    tintsSeen_.erase(tinted);
    PixelBuffer pixelsTinted = entry->pixels;
    auto times = [](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
    };
    for (Color32& p : pixelsTinted.pixels) p = Color32{times(p.r, tint.r), times(p.g, tint.g), times(p.b, tint.b), times(p.a, tint.a)};
    Entry& baked = insert(tinted, std::move(pixelsTinted));
    return {baked.texture.get(), baked.opaque, true};
}

SdlScaledTextures::Entry* SdlScaledTextures::find(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return &it->second;
}

SdlScaledTextures::Entry& SdlScaledTextures::insert(const Key& key, PixelBuffer pixels) {
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.pixels.data(), pixels.width, pixels.height, 32,
                                                             pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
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
    auto it = entries_.lower_bound(Key{sourceId, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, 0u});
    while (it != entries_.end() && std::get<0>(it->first) == sourceId) {
        pixels_ -= it->second.pixels.pixels.size();
        uses_.erase(it->second.use);
        it = entries_.erase(it);
    }
}

}  // namespace engine
