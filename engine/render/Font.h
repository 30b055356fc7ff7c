#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One typeface read with FreeType from its file. Every measure is a fraction of the font size
// (ems), taken from the font's design units without hinting, so a layout measured with it is
// the same at every screen scale: headless, in a window, or offscreen.
//
// A font whose file cannot be read measures with fixed stand-in metrics (every character the
// same advance, no kerning), so text still lays out, and the same way on every run.
class Font {
public:
    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool loaded() const { return face_ != nullptr; }
    // Why the file could not be read; empty when it was.
    const std::string& error() const { return error_; }

    // Above and below the baseline (both positive), and baseline to baseline.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineHeight() const { return lineHeight_; }

    // The glyph that shows `c`: its own, or for a character the font lacks the replacement
    // glyph (U+FFFD, else "?", else the font's missing-glyph box), never nothing.
    uint32_t glyphFor(char32_t c) const;
    bool hasGlyph(char32_t c) const;
    uint32_t replacementGlyph() const { return replacement_; }
    float advance(uint32_t glyph) const;
    // The kerning between two glyphs side by side, added to the first one's advance.
    float kerning(uint32_t left, uint32_t right) const;

    // A glyph's coverage at a size in pixels per em (fractions allowed), for a backend to draw:
    // `left` and `top` place the bitmap's top-left corner from the pen on the baseline, x right
    // and y up. Empty for glyphs without ink (a space) and for stand-in metrics. Not thread-safe.
    struct Bitmap {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::vector<uint8_t> alpha;  // rows from the top
    };
    Bitmap render(uint32_t glyph, float pixelsPerEm) const;

private:
    struct Face;
    std::unique_ptr<Face> face_;
    std::string error_;
    float ascent_ = 0.8f;
    float descent_ = 0.2f;
    float lineHeight_ = 1.2f;
    float unitsPerEm_ = 1.0f;
    uint32_t replacement_ = 0xFFFD;
    std::vector<int32_t> advances_;  // design units, by glyph index
};

}  // namespace engine
