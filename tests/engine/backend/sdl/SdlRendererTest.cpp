#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlHandles.h"
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/input/HeadlessPointer.h"
#include "engine/loop/Engine.h"
#include "engine/render/Art.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/PngSamples.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vec2;
using engine::Vec3;

constexpr int W = 320;
constexpr int H = 480;
const Color32 background{32, 96, 64};

// A small table drawn offscreen: cards through the perspective camera (one unit a pixel at
// z = 0, so world (x, y) lands on pixel (W/2 + x, H/2 - y)), and an overlay canvas whose units
// are pixels from the bottom-left.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.device().setScreenSize(W, H);
        auto& scene = engine.scene();
        engine::Scene::Batch batch(scene);
        constexpr float fov = 50.0f;
        auto& cam = scene.create("camera");
        cam.transform().setLocalPosition(
            {0.0f, 0.0f, -(H / 2.0f) / std::tan(fov * 0.5f * std::numbers::pi_v<float> / 180.0f)});
        auto& camera = cam.addComponent<engine::Camera>();
        camera.setFieldOfView(fov);
        camera.setBackgroundColor(background.toColor());

        canvas = &scene.createRect("overlay");
        auto& c = canvas->addComponent<engine::Canvas>();
        c.setScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
        c.setConstantScaleFactor(1.0f);
    }

    engine::SpriteRenderer& sprite(const std::string& name, Vec3 at, int order = 0) {
        auto& object = engine.scene().create(name);
        object.transform().setLocalPosition(at);
        auto& s = object.addComponent<engine::SpriteRenderer>();
        s.setSprite(engine.pictures().sprite(name));
        s.setSortingOrder(order);
        return s;
    }
    // An overlay rectangle centred on pixel (x, y from the top) of the given size.
    engine::SceneObject& rect(const std::string& name, Vec2 centreFromTop, Vec2 size,
                              engine::SceneObject* parent = nullptr) {
        auto& object = engine.scene().createRect(name, parent ? parent : canvas);
        auto* rt = object.rectTransform();
        rt->setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rt->setAnchoredPosition({centreFromTop.x, static_cast<float>(H) - centreFromTop.y});
        rt->setSizeDelta(size);
        if (parent) rt->setPosition({centreFromTop.x, static_cast<float>(H) - centreFromTop.y, 0.0f});
        return object;
    }
    engine::Image& image(const std::string& name, Vec2 centreFromTop, Vec2 size,
                         const std::string& sprite = "", Color color = Color::white(),
                         engine::SceneObject* parent = nullptr) {
        auto& img = rect(name, centreFromTop, size, parent).addComponent<engine::Image>();
        if (!sprite.empty()) img.setSprite(engine.pictures().sprite(sprite));
        img.setColor(color);
        return img;
    }

    engine::Engine engine;
    engine::SceneObject* canvas = nullptr;
};

bool near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string text(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

TEST_F(SdlRendererTest, DrawsWorldAndOverlayContentAtKnownPixels) {
    // Card faces: an ace of hearts face up on the left, a two of spades turned 180 degrees
    // about Y on the right (a back face, still drawn), the blue back over a lower-ordered ace
    // in the middle.
    sprite("card/AH", {-100.0f, 100.0f, 0.0f}).transform().setLocalScale({0.5f, 0.5f, 1.0f});
    auto& turned = sprite("card/2S", {100.0f, 100.0f, 0.0f});
    turned.transform().setLocalScale({0.5f, 0.5f, 1.0f});
    turned.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    sprite("back/blue", {0.0f, 100.0f, 0.0f}, 2).transform().setLocalScale({0.5f, 0.5f, 1.0f});
    sprite("card/AS", {0.0f, 100.0f, 0.0f}, 1).transform().setLocalScale({0.5f, 0.5f, 1.0f});

    image("panel", {80.0f, 380.0f}, {120.0f, 100.0f}, "ui/panel");
    image("tint", {240.0f, 340.0f}, {40.0f, 40.0f}, "", Color{1.0f, 0.0f, 0.0f, 1.0f});
    // Half of a white square seen through a canvas group at half alpha.
    auto& faded = rect("faded", {240.0f, 420.0f}, {60.0f, 40.0f});
    faded.addComponent<engine::CanvasGroup>().setAlpha(0.5f);
    auto& inner = engine.scene().createRect("fadedImage", &faded);
    inner.rectTransform()->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    inner.rectTransform()->setSizeDelta({0.0f, 0.0f});
    inner.addComponent<engine::Image>();
    auto& fill = image("fill", {160.0f, 450.0f}, {80.0f, 20.0f});
    fill.setFillAmount(0.5f);
    // Hidden things draw nothing.
    image("hidden", {20.0f, 20.0f}, {20.0f, 20.0f}).sceneObject().setActive(false);
    image("disabled", {300.0f, 20.0f}, {20.0f, 20.0f}).setEnabled(false);

    engine::SdlOffscreen offscreen(engine, W, H);
    offscreen.step(2);

    const Color32 white{255, 255, 255};
    const Color32 red = engine::Art::redSuitColor();
    struct Case {
        const char* what;
        int x, y;
        Color32 expected;
        int tolerance;
    };
    const Case cases[] = {
        {"background", 5, 240, background, 0},
        {"ace of hearts: white face near its left edge", 60 - 40, 140, white, 6},
        {"ace of hearts: the red suit in the middle", 60, 140, red, 12},
        {"card turned about Y still drawn: its white face", 260 - 30, 140, white, 6},
        {"panel body", 80, 380, Color32{250, 250, 247}, 4},
        {"tinted white image", 240, 340, Color32{255, 0, 0}, 2},
        {"canvas group at half alpha over the background", 240, 420,
         Color32{static_cast<uint8_t>((255 + 32) / 2), static_cast<uint8_t>((255 + 96) / 2),
                 static_cast<uint8_t>((255 + 64) / 2)},
         3},
        {"fill amount 0.5: left half drawn", 130, 450, white, 0},
        {"fill amount 0.5: right half not drawn", 190, 450, background, 0},
        {"inactive object not drawn", 20, 20, background, 0},
        {"disabled image not drawn", 300, 20, background, 0},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near(offscreen.pixel(c.x, c.y), c.expected, c.tolerance))
            << c.what << " at (" << c.x << ", " << c.y << "): got " << text(offscreen.pixel(c.x, c.y))
            << ", expected " << text(c.expected);

    // The blue back (higher sorting order) covers the spade ace under it, though the ace was
    // made later: blue inside the frame and no near-black spade pixels in the middle.
    Color32 back = offscreen.pixel(125, 175);
    EXPECT_GT(back.b, back.r + 50) << text(back);
    int blackish = 0;
    for (int y = 120; y < 160; ++y)
        for (int x = 150; x < 170; ++x)
            if (near(offscreen.pixel(x, y), engine::Art::blackSuitColor(), 20)) ++blackish;
    EXPECT_EQ(blackish, 0);
}

TEST_F(SdlRendererTest, DrawsTextAndLinesWhereTheyAre) {
    auto& labelObject = rect("label", {160.0f, 60.0f}, {300.0f, 60.0f});
    auto& label = labelObject.addComponent<engine::TextLabel>();
    label.setText("HH <color=#0000FF>HH</color>");
    label.setFontSize(40.0f);
    label.setColor(Color{1.0f, 1.0f, 0.0f, 1.0f});
    label.setAlignment(engine::Alignment::MiddleCenter);

    auto& lineObject = engine.scene().create("line");
    auto& line = lineObject.addComponent<engine::LineRenderer>();
    line.setPoints({Vec3{-150.0f, -100.0f, 0.0f}, Vec3{150.0f, -100.0f, 0.0f}});
    line.setWidth(6.0f);
    line.setColor(Color{1.0f, 0.0f, 1.0f, 1.0f});

    engine::SdlOffscreen offscreen(engine, W, H);
    offscreen.step(1);

    int yellow = 0, blue = 0, yellowLeftOfCentre = 0, blueRightOfCentre = 0, outside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Color32 p = offscreen.pixel(x, y);
            bool inLabel = y >= 30 && y < 90 && x >= 10 && x < 310;
            if (near(p, Color32{255, 255, 0}, 40)) {
                ++yellow;
                if (x < 160) ++yellowLeftOfCentre;
                if (!inLabel) ++outside;
            }
            if (near(p, Color32{0, 0, 255}, 40)) {
                ++blue;
                if (x > 160) ++blueRightOfCentre;
                if (!inLabel) ++outside;
            }
        }
    EXPECT_GT(yellow, 100) << "the untagged run takes the label colour";
    EXPECT_GT(blue, 100) << "the tagged run takes its own colour";
    EXPECT_GT(yellowLeftOfCentre, yellow * 9 / 10) << "centred text: the first run left of the middle";
    EXPECT_GT(blueRightOfCentre, blue * 9 / 10);
    EXPECT_EQ(outside, 0);

    EXPECT_TRUE(near(offscreen.pixel(160, 340), Color32{255, 0, 255}, 2)) << text(offscreen.pixel(160, 340));
    EXPECT_TRUE(near(offscreen.pixel(160, 350), background, 0)) << "the line is 6 pixels wide";
}

TEST_F(SdlRendererTest, SavesTheDrawingAsPng) {
    image("mark", {10.0f, 10.0f}, {20.0f, 20.0f}, "", Color{1.0f, 0.0f, 0.0f, 1.0f});
    engine::SdlOffscreen offscreen(engine, W, H);
    offscreen.step(1);
    const char* tmp = std::getenv("CARDGAMES_TEST_TMP");
    std::filesystem::path folder = tmp ? tmp : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    auto file = folder / "offscreen-test.png";
    std::filesystem::remove(file);
    offscreen.savePng(file);
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    engine::SdlSurfacePtr back(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(back) << IMG_GetError();
    EXPECT_EQ(back->w, W);
    EXPECT_THROW(offscreen.savePng(folder / "no" / "such" / "folder" / "x.png"), std::runtime_error);
}

TEST_F(SdlRendererTest, APictureWrittenToAFullDiskIsAnErrorNamingTheFile) {
    engine::SdlOffscreen offscreen(engine, W, H);
    offscreen.step(1);
    try {
        offscreen.savePng("/dev/full");
        ADD_FAILURE() << "a full disk passed for a saved picture";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("cannot write /dev/full: ", 0), 0u) << e.what();
    }
}

}  // namespace

namespace {

// The software renderer's shortcuts (pre-scaled blits, unblended opaque middles) against the
// same scene drawn wholly through SDL_RenderGeometry.
TEST_F(SdlRendererTest, SoftwareFastPathsMatchGeometry) {
    // Cards at rest (shrunk and at natural size), a nine-slice panel, a tinted and a
    // half-transparent image, text, and a card turned in the plane and one tilted away. Edges
    // sit a quarter pixel past whole pixels, where SDL's own rectangle path (it truncates) and
    // ours (pixel centres) agree on which pixels are covered.
    sprite("card/AH", {-100.25f, 119.75f, 0.0f}).transform().setLocalScale({0.35f, 0.35f, 1.0f});
    sprite("card/KS", {60.25f, 59.75f, 0.0f});
    auto& turned = sprite("card/QD", {-80.0f, -90.0f, 0.0f});
    turned.transform().setLocalScale({0.4f, 0.4f, 1.0f});
    turned.transform().setLocalEulerAngles({0.0f, 0.0f, 20.0f});
    auto& tilted = sprite("card/7C", {60.0f, -140.0f, 0.0f});
    tilted.transform().setLocalScale({0.4f, 0.4f, 1.0f});
    tilted.transform().setLocalEulerAngles({25.0f, 35.0f, 0.0f});
    image("panel", {80.25f, 420.25f}, {140.0f, 70.0f}, "ui/panel_dark");
    image("tint", {240.25f, 400.25f}, {50.0f, 30.0f}, "ui/panel", Color{0.2f, 0.6f, 1.0f, 1.0f});
    image("glass", {250.25f, 300.25f}, {60.0f, 60.0f}, "ui/dot", Color{1.0f, 1.0f, 1.0f, 0.5f});
    auto& label = rect("label", {160.25f, 20.25f}, {300.0f, 30.0f}).addComponent<engine::TextLabel>();
    label.setText("Score 1,250");
    label.setFontSize(22.0f);

    engine::SdlOffscreen offscreen(engine, W, H);
    ASSERT_TRUE(offscreen.renderer().softwareFastPaths()) << "on by default for a software renderer";
    offscreen.renderer().setSoftwareFastPaths(false);
    offscreen.step(1);
    std::vector<Color32> reference;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) reference.push_back(offscreen.pixel(x, y));

    offscreen.renderer().setSoftwareFastPaths(true);
    // Twice: the second frame draws from the copies the first one made, tints baked in.
    for (int frame = 0; frame < 2; ++frame) {
        offscreen.render();
        long total = 0;
        int far = 0;
        int worst = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Color32 a = offscreen.pixel(x, y), b = reference[static_cast<size_t>(y * W + x)];
                int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                total += d;
                worst = std::max(worst, d);
                // Along edges the routes differ by up to a pixel (SDL's own rectangle path
                // stretches a natural-size card by one pixel, turned cards are cut into
                // pieces), and a shrunk card is averaged rather than sampled. A lost,
                // misplaced or misordered picture is thousands of pixels more.
                if (d > 48) ++far;
            }
        double mean = static_cast<double>(total) / (W * H);
        EXPECT_LT(mean, 5.0) << "frame " << frame;
        EXPECT_LT(far, W * H / 25) << "frame " << frame << ", worst difference " << worst;
    }
    // Inside pictures, away from edges, the two routes agree closely.
    struct Case {
        const char* what;
        int x, y;
    };
    const Case cases[] = {
        {"shrunk card face", 160 - 100 - 28, 240 - 120},
        {"natural-size card face", 160 + 60 - 80, 240 - 60},
        {"turned card's middle", 160 - 80, 240 + 90 + 25},
        {"tilted card's middle", 160 + 60, 240 + 140},
        {"nine-slice panel middle", 80, 420},
        {"tinted panel", 240, 400},
        {"half-transparent dot", 250, 300},
    };
    for (const auto& c : cases) {
        Color32 got = offscreen.pixel(c.x, c.y), want = reference[static_cast<size_t>(c.y * W + c.x)];
        EXPECT_TRUE(near(got, want, 4))
            << c.what << " at (" << c.x << ", " << c.y << "): " << text(got) << " vs geometry " << text(want);
    }
}

TEST_F(SdlRendererTest, DrawingOnlyWhatChangedGivesTheWholeDrawsPicture) {
    // A table as the window keeps it: felt, cards at rest, a turned card half under a mask,
    // a label and a tinted panel. One renderer draws each change alone over its last picture,
    // another draws every frame whole; the two pictures must match exactly.
    auto& felt = image("felt", {160.0f, 240.0f}, {320.0f, 480.0f}, "ui/panel", Color{0.1f, 0.5f, 0.3f, 1.0f});
    auto& card = sprite("card/AH", {-100.25f, 119.75f, 0.0f});
    card.transform().setLocalScale({0.35f, 0.35f, 1.0f});
    auto& turned = sprite("card/QD", {-80.0f, -90.0f, 0.0f});
    turned.transform().setLocalScale({0.4f, 0.4f, 1.0f});
    turned.transform().setLocalEulerAngles({0.0f, 0.0f, 20.0f});
    auto& window = rect("window", {250.0f, 300.0f}, {80.0f, 60.0f});
    window.addComponent<engine::Mask>();
    auto& masked = image("masked", {230.0f, 290.0f}, {70.0f, 90.0f}, "card/7C", Color::white(), &window);
    auto& panel = image("panel", {240.25f, 400.25f}, {50.0f, 30.0f}, "ui/panel", Color{0.2f, 0.6f, 1.0f, 1.0f});
    auto& label = rect("label", {160.25f, 20.25f}, {300.0f, 30.0f}).addComponent<engine::TextLabel>();
    label.setText("9:59");
    label.setFontSize(22.0f);

    engine::SdlOffscreen partial(engine, W, H), whole(engine, W, H);
    partial.step(1);
    partial.render();
    whole.render();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool small;  // far less than the screen to draw again
    };
    const Step steps[] = {
        {"the clock ticks", [&] { label.setText("9:58"); }, true},
        {"a card moves", [&] { card.transform().setLocalPosition({-60.0f, 100.0f, 0.0f}); }, true},
        {"the turned card turns on", [&] { turned.transform().setLocalEulerAngles({0.0f, 0.0f, 35.0f}); }, true},
        {"the masked card slides", [&] { masked.rectTransform()->setPosition({245.0f, 480.0f - 300.0f, 0.0f}); }, true},
        {"the panel is tinted", [&] { panel.setColor(Color{1.0f, 0.3f, 0.2f, 0.6f}); }, true},
        {"the panel goes", [&] { panel.sceneObject().setActive(false); }, true},
        {"the felt changes", [&] { felt.setColor(Color::white()); }, false},
    };
    for (const Step& step : steps) {
        step.change();
        ASSERT_TRUE(partial.renderer().prepare(engine.scene())) << step.what;
        SDL_Rect area = partial.renderer().changedPixels();
        partial.renderer().draw(area);
        whole.render();
        if (step.small) {
            EXPECT_LT(area.w * area.h, W * H / 4) << step.what;
        }
        // A tint or a felt is baked into its copy when asked for again, a unit of rounding
        // away from its first drawing; what was not drawn again may keep the first. A picture
        // lost, left behind or misplaced is far more.
        int far = 0, worst = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Color32 a = partial.pixel(x, y), b = whole.pixel(x, y);
                int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                worst = std::max(worst, d);
                far += d > 2;
            }
        EXPECT_EQ(far, 0) << step.what << ": pixels unlike the whole draw, worst by " << worst;
    }
    EXPECT_FALSE(partial.renderer().prepare(engine.scene())) << "nothing changed";
    SDL_Rect none = partial.renderer().changedPixels();
    EXPECT_TRUE(SDL_RectEmpty(&none));
}

TEST_F(SdlRendererTest, FeltBlendedAheadOnlyWhereNothingIsBelowIt) {
    // A half-transparent glow first over the clear color (the felt, copied ready-blended once
    // its copy stays), then a card, then the same glow over the card: that one must still blend
    // with the card under it.
    auto& felt = sprite("ui/glow", {0.0f, 0.0f, 0.0f}, -10);
    felt.sceneObject().transform().setLocalScale({4.0f, 5.0f, 1.0f});
    felt.setColor(*Color::fromHex("3FA765A0"));
    // Quarter pixels off whole ones, where SDL's rectangle path and ours cover the same pixels.
    sprite("card/KS", {-60.25f, 0.25f, 0.0f}, 0);
    auto& over = sprite("ui/glow", {-60.25f, 0.25f, 0.0f}, 5);
    over.sceneObject().transform().setLocalScale({1.5f, 1.5f, 1.0f});
    over.setColor(Color{1.0f, 0.8f, 0.2f, 0.6f});

    engine::SdlOffscreen offscreen(engine, W, H);
    offscreen.renderer().setSoftwareFastPaths(false);
    offscreen.step(1);
    std::vector<Color32> reference;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) reference.push_back(offscreen.pixel(x, y));
    offscreen.renderer().setSoftwareFastPaths(true);
    struct Case {
        const char* what;
        int x, y;
    };
    const Case cases[] = {
        {"felt middle", 250, 240},
        {"felt towards its edge", 300, 60},
        {"glow over the card's top margin", 100, 112},
        {"glow over the card's side margin", 14, 240},
    };
    for (int frame = 0; frame < 3; ++frame) {
        offscreen.render();
        for (const auto& c : cases) {
            Color32 got = offscreen.pixel(c.x, c.y), want = reference[static_cast<size_t>(c.y * W + c.x)];
            EXPECT_TRUE(near(got, want, 4))
                << c.what << ", frame " << frame << ": " << text(got) << " vs geometry " << text(want);
        }
    }
}

// Pixels from the top-left, columns left..right-1 and rows top..bottom-1.
struct Box {
    int left, top, right, bottom;
    bool holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

std::vector<Color32> picture(const engine::SdlOffscreen& offscreen) {
    std::vector<Color32> out;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) out.push_back(offscreen.pixel(x, y));
    return out;
}

TEST_F(SdlRendererTest, MasksCutWhatIsUnderThemExactlyAtTheirEdges) {
    // A viewport (x 20..140, y 20..200) holding an upright card half outside its right edge, a
    // turned card across its bottom edge and a card wholly below it; nested masks (x 160..280
    // and 220..320, y 60..160) with an image filling the inner one; a mark drawn after the
    // viewport, across its edge, that no mask cuts.
    const Color white = Color::white();
    auto& viewport = rect("viewport", {80, 110}, {120, 180});
    auto& viewMask = viewport.addComponent<engine::Mask>();
    image("upright", {140, 80}, {80, 112}, "card/AH", white, &viewport);
    image("turned", {80, 200}, {60, 84}, "card/QD", white, &viewport)
        .rectTransform()
        ->setLocalEulerAngles({0, 0, 30});
    image("outside", {60, 320}, {80, 112}, "card/KS", white, &viewport);
    auto& outer = rect("outer", {220, 110}, {120, 180});
    auto& outerMask = outer.addComponent<engine::Mask>();
    auto& inner = rect("inner", {270, 110}, {100, 100}, &outer);
    auto& innerMask = inner.addComponent<engine::Mask>();
    inner.addComponent<engine::Image>().setColor(Color{1, 0, 0, 1});
    image("mark", {140, 110}, {20, 20}, "", Color{0, 0, 1, 1});
    const Box clips[] = {{20, 20, 140, 200}, {220, 60, 280, 160}};

    engine::SdlOffscreen offscreen(engine, W, H);
    auto draw = [&](bool masked) {
        for (engine::Mask* m : {&viewMask, &outerMask, &innerMask}) m->setEnabled(masked);
        offscreen.render();
        return picture(offscreen);
    };
    offscreen.step(1);
    for (bool fast : {true, false}) {
        const char* route = fast ? "fast paths" : "geometry";
        offscreen.renderer().setSoftwareFastPaths(fast);
        std::vector<Color32> whole = draw(false);
        // Outside the clips the picture is as if the masked trees were not there at all.
        viewport.setActive(false);
        outer.setActive(false);
        std::vector<Color32> bare = draw(false);
        viewport.setActive(true);
        outer.setActive(true);
        // Unmasked, each of these shows something that the masks must cut away.
        struct Cut {
            const char* what;
            int x, y;
        };
        const Cut cuts[] = {{"upright card's outer half", 170, 80},
                            {"turned card below the viewport", 80, 215},
                            {"card below the viewport", 60, 320},
                            {"inner mask's image outside the outer one", 300, 110}};
        for (const auto& c : cuts)
            EXPECT_FALSE(near(whole[static_cast<size_t>(c.y * W + c.x)], background, 8))
                << c.what << ", " << route;

        std::vector<Color32> cut = draw(true);
        int wrong = 0;
        std::string first;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                bool inside = std::any_of(std::begin(clips), std::end(clips),
                                          [&](const Box& b) { return b.holds(x, y); });
                Color32 want = (inside ? whole : bare)[static_cast<size_t>(y * W + x)];
                Color32 got = cut[static_cast<size_t>(y * W + x)];
                if (near(got, want, 0)) continue;
                if (wrong++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + text(got) +
                            " instead of " + text(want);
            }
        EXPECT_EQ(wrong, 0) << route << ", first at " << first;
        for (const auto& command : offscreen.renderer().lastDrawList().commands())
            if (command.texture == "card/KS") {
                EXPECT_TRUE(command.indices.empty()) << "drawn outside its mask";
            }
    }
}

TEST_F(SdlRendererTest, AMaskedScrollViewShowsOnlyWhatLiesInItsViewport) {
    // A list (x 40..280, y 100..300) whose masked viewport holds rows 60 high every 80, red and
    // blue by turns; and a masked paged strip (x 60..260, y 340..440) over three pages of its
    // width. Both are dragged by a finger: the list up 130, so rows straddle both its edges,
    // the strip half a page left, mid-swipe, so pages lie on both sides of it.
    const Color32 grey{90, 90, 90}, red{255, 0, 0}, blue{0, 0, 255};
    const Color32 pages[] = {{255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
    auto scrollView = [&](const std::string& name, Vec2 centre, Vec2 size,
                          bool horizontal) -> engine::SceneObject& {
        auto& view = rect(name, centre, size);
        auto& scroll = view.addComponent<engine::ScrollRect>();
        scroll.setHorizontal(horizontal);
        scroll.setVertical(!horizontal);
        scroll.setMovementType(engine::ScrollRect::MovementType::Unrestricted);
        scroll.setInertia(false);
        auto& viewport = engine.scene().createRect(name + " viewport", &view);
        viewport.rectTransform()->setAnchors({0, 0}, {1, 1});
        viewport.rectTransform()->setSizeDelta({0, 0});
        viewport.addComponent<engine::Mask>();
        scroll.setViewport(&viewport);
        auto& content = engine.scene().createRect(name + " content", &viewport);
        auto* rt = content.rectTransform();
        rt->setAnchors({0, 1}, {0, 1});
        rt->setPivot({0, 1});
        rt->setAnchoredPosition({0, 0});
        rt->setSizeDelta(horizontal ? Vec2{size.x * 3, size.y} : Vec2{size.x, 800});
        scroll.setContent(&content);
        return content;
    };
    auto& listBack = rect("list back", {160, 200}, {240, 200});
    listBack.addComponent<engine::Image>().setColor(grey.toColor());
    auto& rows = scrollView("list", {160, 200}, {240, 200}, false);
    for (int k = 0; k < 10; ++k)
        image("row", {160, 100.0f + 80.0f * static_cast<float>(k) + 30.0f}, {240, 60}, "",
              (k % 2 ? blue : red).toColor(), &rows);
    auto& strip = scrollView("strip", {160, 390}, {200, 100}, true);
    for (int k = 0; k < 3; ++k)
        image("page", {160.0f + 200.0f * static_cast<float>(k), 390}, {200, 100}, "", pages[k].toColor(),
              &strip);

    engine::SdlOffscreen offscreen(engine, W, H);
    engine::HeadlessPointer finger(engine.input());
    // The content follows the finger from where the drag begins, past the drag threshold.
    auto drag = [&](Vec2 fromTop, Vec2 by) {
        Vec2 at{fromTop.x, static_cast<float>(H) - fromTop.y};
        Vec2 begun = at + by.normalized() * 20.0f;
        finger.touchDown(at);
        offscreen.step(1);
        finger.touchMove(begun);
        offscreen.step(1);
        finger.touchMove(begun + by);
        offscreen.step(1);
        finger.touchUp();
        offscreen.step(1);
    };
    drag({160, 200}, {0, 130});
    drag({160, 390}, {-100, 0});

    const Box list{40, 100, 280, 300}, pager{60, 340, 260, 440};
    int beside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (!list.holds(x, y) && !pager.holds(x, y) && !near(offscreen.pixel(x, y), background, 0))
                ++beside;
    EXPECT_EQ(beside, 0) << "nothing of either view shows outside its window";
    struct Case {
        const char* what;
        int x, y;
        Color32 expected;
    };
    const Case cases[] = {
        {"above the list", 160, 99, background},
        {"the row straddling the top edge", 160, 100, blue},
        {"its last line", 160, 109, blue},
        {"the gap after it", 160, 110, grey},
        {"the row straddling the bottom edge", 160, 290, red},
        {"its last line in the window", 160, 299, red},
        {"below the list", 160, 300, background},
        {"beside the strip, left", 59, 390, background},
        {"the first page's shown half", 60, 390, pages[0]},
        {"where the first page ends", 159, 390, pages[0]},
        {"the second page's shown half", 160, 390, pages[1]},
        {"its last column in the window", 259, 390, pages[1]},
        {"beside the strip, right, where the second page goes on", 260, 390, background},
        {"beside the strip, right, over the third page", 300, 390, background},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near(offscreen.pixel(c.x, c.y), c.expected, 0))
            << c.what << " at (" << c.x << ", " << c.y << "): got " << text(offscreen.pixel(c.x, c.y))
            << ", expected " << text(c.expected);
}

}  // namespace

namespace {

// A picture registered at run time is uploaded when first drawn, drawn anew once replaced
// (never from a stale copy: the software renderer's pre-scaled and tinted copies included),
// dropped once unregistered, and uploaded again when registered again.
TEST_F(SdlRendererTest, RegisteredPicturesAreUploadedReplacedAndDropped) {
    const Color32 red{220, 30, 30}, blue{30, 60, 220}, green{30, 200, 60};
    auto png = [](Color32 c) { return engine::test::encodePng(engine::PixelBuffer(8, 8, c)); };
    auto& pictures = engine.pictures();
    ASSERT_TRUE(pictures.addPng("promo/swatch", png(red)));
    // Drawn at five times its size, and a second time tinted, so the scaled and tinted copies
    // of the software renderer are made and used.
    image("plain", {80.0f, 100.0f}, {40.0f, 40.0f}, "promo/swatch");
    image("tinted", {200.0f, 100.0f}, {40.0f, 40.0f}, "promo/swatch", Color{1.0f, 1.0f, 0.5f, 1.0f});
    auto halfBlue = [](Color32 c) { return Color32{c.r, c.g, static_cast<uint8_t>((c.b + 1) / 2)}; };

    for (bool fastPaths : {true, false}) {
        SCOPED_TRACE(fastPaths ? "software fast paths" : "geometry only");
        ASSERT_TRUE(pictures.addPng("promo/swatch", png(red)));
        engine::SdlOffscreen offscreen(engine, W, H);
        offscreen.renderer().setSoftwareFastPaths(fastPaths);
        const auto& textures = offscreen.renderer().textures();
        EXPECT_EQ(textures.info("promo/swatch"), nullptr) << "nothing is uploaded before it is used";
        engine::LogCapture log;
        struct Stage {
            const char* what;
            Color32 color;  // nothing drawn when it is the background
        };
        auto expectFrames = [&](const Stage& stage) {
            for (int frame = 0; frame < 3; ++frame) {
                offscreen.render();
                Color32 plain = offscreen.pixel(80, 100), tint = offscreen.pixel(200, 100);
                bool drawn = !(stage.color == background);
                EXPECT_TRUE(near(plain, stage.color, 2))
                    << stage.what << ", frame " << frame << ": " << text(plain);
                EXPECT_TRUE(near(tint, drawn ? halfBlue(stage.color) : background, 2))
                    << stage.what << " tinted, frame " << frame << ": " << text(tint);
            }
        };

        expectFrames({"first use", red});
        const auto* first = textures.info("promo/swatch");
        ASSERT_NE(first, nullptr);
        uint64_t firstId = first->id;

        ASSERT_TRUE(pictures.addPng("promo/swatch", png(blue)));
        expectFrames({"replaced", blue});
        ASSERT_NE(textures.info("promo/swatch"), nullptr);
        EXPECT_NE(textures.info("promo/swatch")->id, firstId);

        ASSERT_TRUE(pictures.remove("promo/swatch"));
        expectFrames({"unregistered", background});
        EXPECT_EQ(textures.info("promo/swatch"), nullptr) << "the texture is dropped";
        EXPECT_EQ(log.texts(engine::LogLevel::Warning),
                  std::vector<std::string>{"no texture named 'promo/swatch'; what uses it is not drawn"})
            << "said once, not every frame";

        ASSERT_TRUE(
            pictures.add(engine::ArtPicture{"promo/swatch", engine::PixelBuffer(8, 8, green), {}, {}}));
        expectFrames({"registered again, drawn in code", green});
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    }
}

}  // namespace
