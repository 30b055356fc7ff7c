/*
 * Checks that the offscreen SDL renderer draws text exactly where a headless engine lays it out,
 * and that restarting its glyph atlas leaves the picture unchanged. Both tests build the label
 * through one helper, so the engines being compared hold the same content. The first test keeps
 * the headless layout as its reference, compares it with the layout the renderer reports, then
 * scans the pixels line by line. The second grows the font until the number of atlas pages drops,
 * then compares that frame with one from a fresh renderer on the same engine.
 */
#include "engine/backend/sdl/SdlText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"

namespace {

using engine::Color32;
using engine::Vec2;

constexpr int W = 360;
constexpr int H = 360;
// Canvas units to pixels: glyphs are rasterised at 1.5 times the label's sizes, where
// measuring again in pixels would break lines elsewhere.
constexpr float scale = 1.5f;
// At 1.5 pixels per unit this is pixel 180, 180, the middle of the 360 by 360 window.
const Vec2 labelCentre{120, 120};  // canvas units from the bottom-left
const Vec2 labelSize{170, 150};

// The same label for a headless engine and an offscreen one.
engine::TextLabel& buildLabel(engine::Engine& engine) {
    // The screen size has to be known before updateForScreen below fits the canvas to it.
    engine.device().setScreenSize(W, H);
    auto& scene = engine.scene();
    auto& overlay = scene.createRect("overlay");
    auto& canvas = overlay.addComponent<engine::Canvas>();
    canvas.setScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
    canvas.setConstantScaleFactor(scale);
    canvas.updateForScreen();
    auto& object = scene.createRect("label", &overlay);
    auto* rt = object.rectTransform();
    // Both anchors sit on the parent's bottom-left corner, so the position counts from that corner
    // and the size delta is the label's whole size.
    rt->setAnchors({0, 0}, {0, 0});
    rt->setAnchoredPosition(labelCentre);
    rt->setSizeDelta(labelSize);
    auto& label = object.addComponent<engine::TextLabel>();
    label.setText(
        "Words wrap <color=#FF4040>across a coloured run</color> and <b>bold ones</b> too, "
        "then Incomprehensibilities breaks");
    label.setFontSize(19);
    label.setAlignment(engine::Alignment::MiddleCenter);
    return label;
}

// The brightest channel decides, so saturated red counts as ink as much as white does, while faint
// edge pixels do not.
bool ink(Color32 c) { return std::max({c.r, c.g, c.b}) > 60; }

TEST(SdlTextTest, TheWindowDrawsTheHeadlessLinesWhereTheyAre) {
    // Declared outside the block because the layout is copied out before the headless engine is
    // destroyed.
    engine::TextLayout headless;
    {
        engine::Engine engine;
        engine::HeadlessBackend backend(engine, engine::HeadlessBackend::defaultFrameTime);
        engine::TextLabel& label = buildLabel(engine);
        backend.step(1);
        headless = label.layout();
    }
    // The text must wrap over several lines and include the long word, or the comparison below
    // would prove little.
    ASSERT_GE(headless.lines.size(), 4u);
    bool broken = false;
    for (const auto& line : headless.lines)
        for (const auto& run : line.runs) broken |= run.text.find("Incompre") == 0;
    ASSERT_TRUE(broken) << "a word too long for the line is broken";

    engine::Engine engine;
    buildLabel(engine);
    engine::SdlOffscreen offscreen(engine, W, H);
    offscreen.step(1);
    const auto& drawn = offscreen.renderer().text().drawnLayouts();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], headless) << "every line break, run and pen position alike";

    // The ink of each line lies in its own band, between its ends as laid out.
    float left = (labelCentre.x - labelSize.x / 2) * scale;
    // Pixel rows count down from the top while canvas units count up from the bottom, hence the
    // subtraction: 360 - (120 + 75) * 1.5 = 67.5. The left edge needs no flip: (120 - 85) * 1.5 =
    // 52.5.
    float top = static_cast<float>(H) - (labelCentre.y + labelSize.y / 2) * scale;
    int inkRows = 0;
    for (const auto& line : headless.lines) {
        // Floor here and ceil below widen the band to whole rows, so rows a glyph only partly
        // covers are scanned too.
        int y0 = static_cast<int>(std::floor(top + (line.baseline - line.ascent) * scale));
        int y1 = static_cast<int>(std::ceil(top + (line.baseline + line.descent) * scale));
        // The ends start crossed, so a line without ink fails the x0 <= x1 assertion below.
        int x0 = W, x1 = -1, red = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < W; ++x) {
                Color32 p = offscreen.pixel(x, y);
                if (!ink(p)) continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                // The run's colour #FF4040 is 255, 64, 64 and passes both limits; white or grey
                // text fails the one on green.
                if (p.r > 150 && p.g < 120) ++red;
            }
        std::string text;
        bool colored = false;
        for (const auto& run : line.runs) {
            text += run.text;
            // Green 0x40 is about 0.25 as a fraction, so the coloured run falls below one half.
            colored |= run.color.g < 0.5f;
        }
        ASSERT_LE(x0, x1) << "no ink for \"" << text << "\"";
        ++inkRows;
        // Two pixels of slack at each end leave room for soft glyph edges and for truncation to
        // whole pixels.
        EXPECT_GE(x0, static_cast<int>(left + line.x * scale) - 2) << text;
        EXPECT_LE(x1, static_cast<int>(left + (line.x + line.width) * scale) + 2) << text;
        // Checked both ways: a line with the coloured run must show red, and a line without it
        // must not.
        EXPECT_EQ(red > 20, colored) << text;
    }
    EXPECT_EQ(inkRows, static_cast<int>(headless.lines.size()));
    // Nothing above the first line or below the last.
    int above = static_cast<int>(std::floor(
                    top + (headless.lines.front().baseline - headless.lines.front().ascent) * scale)) -
                1;
    int below = static_cast<int>(std::ceil(
                    top + (headless.lines.back().baseline + headless.lines.back().descent) * scale)) +
                1;
    // The whole width is scanned, so stray glyphs beside the label are caught as well. The one-row
    // margins allow for rounding at the band edges.
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < above; ++y) ASSERT_FALSE(ink(offscreen.pixel(x, y))) << x << ", " << y;
        for (int y = below; y < H; ++y) ASSERT_FALSE(ink(offscreen.pixel(x, y))) << x << ", " << y;
    }
}

// A label whose size animates needs new glyphs every frame; the atlas fills and starts over,
// and the frame after that draws as a renderer that never filled one would.
TEST(SdlTextTest, AFullAtlasStartsOverBetweenFramesAndDrawsTheSame) {
    engine::Engine engine;
    engine::TextLabel& label = buildLabel(engine);
    engine::SdlOffscreen offscreen(engine, W, H);
    // Counts pages by probing names from 0 upwards until one is missing, so it relies on the pages
    // being numbered without gaps.
    auto pages = [&](engine::SdlOffscreen& o) {
        size_t n = 0;
        while (o.renderer().textures().find("text/atlas/" + std::to_string(n))) ++n;
        return n;
    };
    size_t before = 0;
    bool startedOver = false;
    // Sizes run from 12 up to at most 71.5. The loop ends on the first frame whose page count
    // falls, so the image compared below is the one drawn right after the restart.
    for (int frame = 0; frame < 120 && !startedOver; ++frame) {
        label.setFontSize(12.0f + 0.5f * static_cast<float>(frame));
        offscreen.step(1);
        size_t now = pages(offscreen);
        EXPECT_LE(now, engine::SdlText::maxPages + 2) << "frame " << frame;
        startedOver = now < before;
        before = now;
    }
    ASSERT_TRUE(startedOver);

    // This renderer starts with no glyphs of its own and draws the same engine without another
    // step, so the label keeps the size of the last frame.
    engine::SdlOffscreen fresh(engine, W, H);
    fresh.render();
    int differing = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Color32 a = offscreen.pixel(x, y), b = fresh.pixel(x, y);
            // A channel may differ by two levels, but not a single pixel may differ by more.
            if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 2) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

}  // namespace
