#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/render/Font.h"
#include "engine/render/PixelBuffer.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// Labels drawn glyph by glyph exactly where their layout puts them: the lines, pen positions
// and kerning are the headless layout's own, never measured again here. Glyphs are rasterised
// by FreeType from the same font files at the size they show on screen, kept white in atlas
// pages of the texture cache (vertex colors tint them), and placed as quads in the label's
// plane, so text tilts and fades with its canvas like any graphic.
class SdlText : public TextDrawer {
public:
    explicit SdlText(SdlTextureCache& textures) : textures_(textures) {}

    // Around each frame's drawing: full atlas pages start over only between frames (this
    // frame's quads point into them), and the glyphs a frame adds are uploaded once.
    void beginFrame();
    void endFrame();

    void drawText(const TextLabel& label, const ScreenProjector& projector, float alpha,
                  DrawList& out) override;

    // The layouts drawn in the last frame, in draw order, to check that the window sets text
    // exactly as headless runs do.
    const std::vector<TextLayout>& drawnLayouts() const { return drawn_; }
    // How often the atlas started over: glyphs then move, and old texture coordinates may name
    // other glyphs.
    uint64_t restarts() const { return restarts_; }

    static constexpr int pageSize = 512;
    // Pages kept before the atlas starts over (labels whose size animates fill it).
    static constexpr size_t maxPages = 6;
    // Glyphs are rasterised up to this many pixels per em and stretched beyond it, so one
    // always fits a page.
    static constexpr float maxPixelsPerEm = 256.0f;

private:
    struct Glyph {
        int page = -1;  // -1: nothing to draw
        int x = 0, y = 0, width = 0, height = 0;
        int left = 0, top = 0;
    };
    struct Page {
        PixelBuffer pixels;
        int cursorX = 0, shelfY = 0, shelfHeight = 0;
        bool dirty = false;
    };
    const Glyph& glyph(const Font& font, float pixelsPerEm, uint32_t index);
    bool pack(const Font::Bitmap& bitmap, Glyph& into);
    static std::string pageName(size_t page);

    SdlTextureCache& textures_;
    std::map<std::tuple<const Font*, int, uint32_t>, Glyph> glyphs_;  // size in quarter pixels
    std::vector<Page> pages_;
    std::vector<TextLayout> drawn_;
    uint64_t restarts_ = 0;
};

}  // namespace engine
