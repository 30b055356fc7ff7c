/*
 * Maps picture names to SDL textures, filled on demand from the registry or directly through put.
 * A registry picture gets its texts painted in before upload, and its generation is stored so that
 * sync can tell when it is out of date. Every put gives the contents a new id, and the scaled
 * copies are filed under that id, so each path that replaces or drops a texture must also forget
 * the copies of the old id. For software renderers the pixels are kept beside the texture.
 */
#include "engine/backend/sdl/SdlTextureCache.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/render/ArtPainter.h"

namespace engine {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, SdlFonts& fonts, const PictureRegistry& pictures)
    : renderer_(renderer),
      fonts_(fonts),
      pictures_(pictures),
      seenRevision_(pictures.revision()),
      scaled_(renderer, maxScaledPixels) {
    SDL_RendererInfo info;
    // If the renderer cannot be queried, it is treated as not being a software one.
    keepPixels_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

const SdlTextureCache::Info* SdlTextureCache::use(std::string_view name) {
    if (const Info* found = info(name)) return found;
    uint64_t generation = pictures_.generation(name);
    if (generation == 0) {
        // The set only limits the warning to one per name; the registry is asked again each time,
        // so a picture added later is still found.
        if (missing_.emplace(name).second)
            Log::warning("no texture named '" + std::string(name) + "'; what uses it is not drawn");
        return nullptr;
    }
    // A picture that failed is not tried again until its generation changes, which spares
    // repeating the work and the error on every use.
    if (auto it = failed_.find(name); it != failed_.end() && it->second == generation) return nullptr;
    try {
        ArtPicture picture = pictures_.picture(name);
        drawTexts(picture.pixels, picture.texts, fonts_);
        upload(picture.name, std::move(picture.pixels), generation);
    } catch (const std::exception& e) {
        failed_.insert_or_assign(std::string(name), generation);
        Log::error(std::string("picture not drawn: ") + e.what());
        return nullptr;
    }
    return info(name);
}

bool SdlTextureCache::sync() {
    if (pictures_.revision() == seenRevision_) return false;
    seenRevision_ = pictures_.revision();
    bool dropped = false;
    for (auto it = textures_.begin(); it != textures_.end();) {
        uint64_t generation = it->second.info.generation;
        // Generation 0 marks textures put without one, such as text atlas pages, which the
        // registry knows nothing about. Others go when the numbers differ: stored 3 against 4 now
        // drops the texture, and the next use uploads it anew.
        if (generation != 0 && pictures_.generation(it->first) != generation) {
            scaled_.forget(it->second.info.id);
            it = textures_.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    return dropped;
}

SDL_Texture* SdlTextureCache::upload(const std::string& name, PixelBuffer pixels, uint64_t generation) {
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.pixels.data(), pixels.width, pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error("cannot wrap picture '" + name + "': " + SDL_GetError());
    SdlTexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) throw std::runtime_error("cannot upload texture '" + name + "': " + SDL_GetError());
    // The surface only borrows the memory of `pixels`, so it is released before that buffer is
    // moved away.
    surface.reset();
    return put(name, std::move(texture), keepPixels_ ? std::move(pixels) : PixelBuffer{}, generation);
}

SDL_Texture* SdlTextureCache::put(const std::string& name, SDL_Surface* surface) {
    SdlTexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
    if (!texture) throw std::runtime_error("cannot upload texture '" + name + "': " + SDL_GetError());
    PixelBuffer pixels;
    if (keepPixels_) {
        SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) throw std::runtime_error("cannot read picture '" + name + "': " + SDL_GetError());
        pixels = PixelBuffer(rgba->w, rgba->h);
        if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
        // Copied row by row because the surface's pitch may be larger than width times 4.
        for (int y = 0; y < rgba->h; ++y)
            SDL_memcpy(&pixels.at(0, y), static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                       static_cast<size_t>(rgba->w) * 4);
        if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    }
    return put(name, std::move(texture), std::move(pixels));
}

SDL_Texture* SdlTextureCache::put(const std::string& name, SdlTexturePtr texture, PixelBuffer pixels,
                                  uint64_t generation) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // Must happen before the entry is overwritten, as the old id is lost after that.
    if (auto it = textures_.find(name); it != textures_.end()) scaled_.forget(it->second.info.id);
    Entry& entry = textures_[name];
    entry.texture = std::move(texture);
    entry.pixels = std::move(pixels);
    // Starting from a blank Info keeps nothing from the replaced picture, such as a pixel pointer
    // when the new one has no pixels.
    entry.info = Info{};
    entry.info.texture = entry.texture.get();
    entry.info.id = nextId_++;
    entry.info.generation = generation;
    SDL_QueryTexture(entry.texture.get(), nullptr, nullptr, &entry.info.width, &entry.info.height);
    if (!entry.pixels.pixels.empty()) {
        entry.info.pixels = &entry.pixels;
        entry.info.opaqueInset = entry.pixels.opaqueInset();
    }
    return entry.info.texture;
}

SDL_Texture* SdlTextureCache::find(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.texture.get();
}

const SdlTextureCache::Info* SdlTextureCache::info(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : &it->second.info;
}

// Info pointers handed out for this name are invalid afterwards.
void SdlTextureCache::erase(std::string_view name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) return;
    scaled_.forget(it->second.info.id);
    textures_.erase(it);
}

void SdlTextureCache::drawTexts(PixelBuffer& pixels, const std::vector<ArtText>& texts, SdlFonts& fonts) {
    ArtPainter painter(pixels);
    for (const auto& text : texts) {
        // Card text sits in narrow corners: the condensed bold face keeps "10" inside them.
        FontFace face = FontFace::CondensedBold;
        // The text height is that of the capitals, so it is divided by their share of the font
        // size: 14 at a ratio of 0.7 gives size 20.
        int size = std::max(1, static_cast<int>(std::lround(text.height / fonts.capHeightRatio(face))));
        SdlSurfacePtr line = fonts.renderLine(face, size, text.text);
        if (!line) continue;
        if (SDL_MUSTLOCK(line.get())) SDL_LockSurface(line.get());
        const auto* src = static_cast<const Uint8*>(line->pixels);
        auto alphaAt = [&](int x, int y) { return src[y * line->pitch + x * 4 + 3]; };
        // Centre the inked part, not the line box: digits and capitals sit above the baseline.
        int x0 = line->w, x1 = -1, y0 = line->h, y1 = -1;
        // Finds the box around pixels with alpha above 8, so faint edge pixels do not shift the
        // centre. A blank line leaves x1 below x0 and draws nothing.
        for (int y = 0; y < line->h; ++y)
            for (int x = 0; x < line->w; ++x)
                if (alphaAt(x, y) > 8) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        if (x1 >= x0 && y1 >= y0) {
            // The 1 accounts for the width of the last pixel: ink in columns 2 to 5 covers 2 to 6,
            // so its centre is 4. With the text centred at 20, the offset is 16 and the ink lands
            // in columns 18 to 21.
            float cx = (static_cast<float>(x0 + x1) + 1.0f) * 0.5f;
            float cy = (static_cast<float>(y0 + y1) + 1.0f) * 0.5f;
            int ox = static_cast<int>(std::lround(text.centre.x - cx));
            int oy = static_cast<int>(std::lround(text.centre.y - cy));
            Color color = text.color.toColor();
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    float a = static_cast<float>(alphaAt(x, y)) / 255.0f;
                    if (a <= 0.0f) continue;
                    int tx = ox + x, ty = oy + y;
                    if (text.upsideDown) {
                        // Mirroring both axes about the centre is a half turn. The extra 1 maps
                        // pixels onto pixels: around 20, column 18 becomes 21 and 21 becomes 18.
                        tx = static_cast<int>(std::lround(2.0f * text.centre.x)) - tx - 1;
                        ty = static_cast<int>(std::lround(2.0f * text.centre.y)) - ty - 1;
                    }
                    painter.blend(tx, ty, color, a);
                }
        }
        if (SDL_MUSTLOCK(line.get())) SDL_UnlockSurface(line.get());
    }
}

}  // namespace engine
