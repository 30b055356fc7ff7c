#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Stand-in metrics: roughly DejaVu Sans's average, so a fallback layout is not wildly off.
constexpr float standInAdvance = 0.6f;

}  // namespace

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        // The face must go first, since closing the library also destroys the faces it still
        // holds. Either may be null after a failed start.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

Font::Font(const std::filesystem::path& file) {
    // Held locally so that an early return releases whatever was opened and leaves face_ null.
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        error_ = "FreeType cannot start";
        return;
    }
    if (FT_Error e = FT_New_Face(face->library, file.string().c_str(), 0, &face->face); e != 0) {
        face->face = nullptr;
        error_ =
            e == FT_Err_Cannot_Open_Resource ? "it cannot be opened" : "it is not a font FreeType can read";
        return;
    }
    FT_Face f = face->face;
    if (!FT_IS_SCALABLE(f) || f->units_per_EM == 0 || f->num_glyphs <= 0) {
        error_ = "it is not a scalable font";
        return;
    }
    advances_.resize(static_cast<size_t>(f->num_glyphs));
    std::vector<FT_Fixed> advances(advances_.size());
    // Unscaled advances arrive in whole design units: 1024 in a face of 2048 units per em later
    // measures as 0.5.
    if (FT_Get_Advances(f, 0, static_cast<FT_UInt>(f->num_glyphs), FT_LOAD_NO_SCALE, advances.data()) != 0) {
        error_ = "its advance widths cannot be read";
        return;
    }
    for (size_t g = 0; g < advances.size(); ++g) advances_[g] = static_cast<int32_t>(advances[g]);
    unitsPerEm_ = static_cast<float>(f->units_per_EM);
    ascent_ = static_cast<float>(f->ascender) / unitsPerEm_;
    // FreeType counts the descender as negative below the baseline, so it is negated to make
    // descent_ positive.
    descent_ = static_cast<float>(-f->descender) / unitsPerEm_;
    lineHeight_ = static_cast<float>(f->height) / unitsPerEm_;
    face_ = std::move(face);
    replacement_ = 0;
    // Index 0 is FreeType's answer for a character the font lacks, and it stays the replacement if
    // neither candidate exists.
    for (char32_t c : {U'\uFFFD', U'?'})
        if (FT_UInt g = FT_Get_Char_Index(f, c); g != 0) {
            replacement_ = g;
            break;
        }
}

Font::~Font() = default;

bool Font::hasGlyph(char32_t c) const { return !face_ || FT_Get_Char_Index(face_->face, c) != 0; }

uint32_t Font::glyphFor(char32_t c) const {
    // Without a face the code point itself serves as the glyph number; advance and kerning then
    // ignore its value.
    if (!face_) return c;
    FT_UInt g = FT_Get_Char_Index(face_->face, c);
    return g != 0 ? g : replacement_;
}

float Font::advance(uint32_t glyph) const {
    if (!face_) return standInAdvance;
    // An index past the table measures zero instead of reading out of bounds.
    return glyph < advances_.size() ? static_cast<float>(advances_[glyph]) / unitsPerEm_ : 0.0f;
}

float Font::kerning(uint32_t left, uint32_t right) const {
    if (!face_ || !FT_HAS_KERNING(face_->face)) return 0.0f;
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(face_->face, left, right, FT_KERNING_UNSCALED, &k) != 0) return 0.0f;
    return static_cast<float>(k.x) / unitsPerEm_;
}

Font::Bitmap Font::render(uint32_t glyph, float pixelsPerEm) const {
    Bitmap out;
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!face_ || !(pixelsPerEm > 0.0f) || !std::isfinite(pixelsPerEm)) return out;
    FT_Face f = face_->face;
    // FreeType takes sizes in 64ths of a point, and at 72 dpi a point is a pixel: 12.5 pixels per
    // em becomes 800. The cap of 4096 bounds the bitmap, and a size that rounds to 0 is raised to
    // 1 below.
    auto size = static_cast<FT_F26Dot6>(std::lround(std::min(pixelsPerEm, 4096.0f) * 64.0f));
    if (FT_Set_Char_Size(f, 0, std::max<FT_F26Dot6>(size, 1), 72, 72) != 0) return out;
    // Light hinting moves outlines only vertically, so the ink stays where the unhinted
    // advances put the pen.
    if (FT_Load_Glyph(f, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return out;
    // This bitmap belongs to the face's glyph slot, which the next load overwrites, so the
    // coverage is copied out.
    const FT_Bitmap& b = f->glyph->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_GRAY || b.width == 0 || b.rows == 0) return out;
    out.width = static_cast<int>(b.width);
    out.height = static_cast<int>(b.rows);
    out.left = f->glyph->bitmap_left;
    out.top = f->glyph->bitmap_top;
    out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        // Source rows are pitch bytes apart, which can exceed the width; the copy is packed with
        // no padding.
        const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch;
        for (int x = 0; x < out.width; ++x)
            out.alpha[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
                row[x];
    }
    return out;
}

}  // namespace engine
