/*
 * Turns laid-out labels into textured quads, filling atlas pages in memory as new glyphs turn up.
 * Quads name their page by texture name, so they can be emitted before the page is uploaded;
 * endFrame must therefore run after the last drawText and before the draw list is drawn. Glyph
 * records hold positions inside the pages, which is why beginFrame discards both together.
 */
#include "engine/backend/sdl/SdlText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/render/QuadMesh.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

// Transparent white around each glyph, so linear filtering at its edges blends in no dark fringe.
const Color32 clearWhite{255, 255, 255, 0};
constexpr int padding = 1;

}  // namespace

std::string SdlText::pageName(size_t page) { return "text/atlas/" + std::to_string(page); }

void SdlText::beginFrame() {
    drawn_.clear();
    if (pages_.size() <= maxPages) return;
    // The names are derived from the page count, so the textures have to go before the pages are
    // cleared.
    for (size_t p = 0; p < pages_.size(); ++p) textures_.erase(pageName(p));
    pages_.clear();
    glyphs_.clear();
    ++restarts_;
}

void SdlText::endFrame() {
    for (size_t p = 0; p < pages_.size(); ++p)
        if (pages_[p].dirty) {
            textures_.put(pageName(p), pages_[p].pixels);
            pages_[p].dirty = false;
        }
}

// Fills a page in rows, left to right, each as tall as its tallest glyph; only the last page takes
// new glyphs. On failure `into` keeps page -1.
bool SdlText::pack(const Font::Bitmap& bitmap, Glyph& into) {
    int w = bitmap.width + padding, h = bitmap.height + padding;
    if (w > pageSize || h > pageSize) return false;
    if (pages_.empty()) pages_.push_back(Page{PixelBuffer(pageSize, pageSize, clearWhite)});
    Page* page = &pages_.back();
    // A glyph 20 wide at cursor 500 would end at 520, past 512, so it starts the next row.
    if (page->cursorX + w > pageSize) {
        page->shelfY += page->shelfHeight;
        page->cursorX = page->shelfHeight = 0;
    }
    if (page->shelfY + h > pageSize) {
        pages_.push_back(Page{PixelBuffer(pageSize, pageSize, clearWhite)});
        // Adding a page may move the others in memory, so the pointer is taken again.
        page = &pages_.back();
    }
    into.page = static_cast<int>(pages_.size() - 1);
    into.x = page->cursorX;
    into.y = page->shelfY;
    // Only alpha is written; the color stays white for the vertex colors to tint.
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            page->pixels.at(into.x + x, into.y + y).a =
                bitmap.alpha[static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) +
                             static_cast<size_t>(x)];
    page->cursorX += w;
    page->shelfHeight = std::max(page->shelfHeight, h);
    page->dirty = true;
    return true;
}

// Glyphs without ink, or too large for a page, are remembered with page -1, so they are not
// rendered again at every use. The size is keyed in quarter pixels: 12.25 becomes 49.
const SdlText::Glyph& SdlText::glyph(const Font& font, float pixelsPerEm, uint32_t index) {
    auto key = std::make_tuple(&font, static_cast<int>(std::lround(pixelsPerEm * 4.0f)), index);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    Font::Bitmap bitmap = font.render(index, pixelsPerEm);
    if (!bitmap.alpha.empty() && pack(bitmap, g)) {
        g.width = bitmap.width;
        g.height = bitmap.height;
        g.left = bitmap.left;
        g.top = bitmap.top;
    }
    return glyphs_.emplace(key, g).first->second;
}

void SdlText::drawText(const TextLabel& label, const ScreenProjector& projector, float alpha, DrawList& out) {
    const RectTransform* rt = label.rectTransform();
    if (!rt || alpha <= 0.0f) return;
    const TextLayout& layout = label.layout();
    drawn_.push_back(layout);
    Rect rect = rt->rect();
    // Pixels per label unit where the label is, so glyphs are rasterised at the size they show.
    Vec2 c = rect.center();
    float scale = Vec2::distance(projector.project(c).pixel, projector.project(c + Vec2{0.0f, 1.0f}).pixel);
    // Written as a negation so that NaN is rejected too; `unit` below divides by this scale.
    if (!(scale > 1e-4f) || !std::isfinite(scale)) return;

    TextFonts fonts = TextFonts::system();
    QuadMesh mesh;
    int meshPage = -1;
    Color meshColor;
    // A mesh has one page and one color, so it is emitted whenever either changes, which keeps the
    // glyphs in order.
    auto flush = [&] {
        if (!mesh.quads.empty())
            projector.emit(mesh, pageName(static_cast<size_t>(meshPage)), meshColor, out);
        mesh.quads.clear();
    };
    for (const LaidLine& line : layout.lines) {
        float baseline = rect.yMax() - line.baseline;
        for (const LaidRun& run : line.runs) {
            const Font& font = fonts.of(run.bold);
            float exact = run.size * scale;
            // Quarter pixels keep sizes that differ by a hair from filling the atlas; the
            // glyph shows at its rasterised size, its pen position stays the layout's.
            float pixels = std::clamp(std::round(exact * 4.0f) / 4.0f, 0.25f, maxPixelsPerEm);
            // At 512 exact pixels the glyph is rasterised at 256 and stretched by 2, so `unit`
            // becomes 2 / scale label units per bitmap pixel.
            float stretch = exact > maxPixelsPerEm ? exact / maxPixelsPerEm : 1.0f;
            float unit = stretch / scale;
            Color color = run.color;
            color.a *= alpha;
            for (const LaidGlyph& laid : run.glyphs) {
                const Glyph& g = glyph(font, pixels, laid.glyph);
                if (g.page < 0) continue;
                if (g.page != meshPage || !(color == meshColor)) {
                    flush();
                    meshPage = g.page;
                    meshColor = color;
                }
                float left = rect.xMin() + laid.x + static_cast<float>(g.left) * unit;
                float top = baseline + static_cast<float>(g.top) * unit;
                float w = static_cast<float>(g.width), h = static_cast<float>(g.height);
                constexpr float page = static_cast<float>(pageSize);
                // Atlas rows count down while v counts up: a glyph 128 high at row 0 spans v from
                // 0.75 to 1.
                mesh.add(Rect{left, top - h * unit, w * unit, h * unit},
                         Rect{static_cast<float>(g.x) / page, 1.0f - (static_cast<float>(g.y) + h) / page,
                              w / page, h / page});
            }
        }
    }
    flush();
}

}  // namespace engine
