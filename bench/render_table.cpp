// The cost of a frame of a busy card table with the software renderer at 540x960, as the card
// games draw it: a world-space canvas whose play area is a mask holding 60 card images at rest
// and 20 more in flight (moving, turning and tilting every frame, starting below the area's
// edge), every card taking hits, and a wrapped label; the felt under it; an overlay bar with a
// panel, a label and the timer text. A mouse rests over the table, so every frame also builds
// the hit list. Target: median under 4 ms a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "bench/MedianFrame.h"
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/input/HeadlessPointer.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/render/Art.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"

namespace {

class Flight : public engine::Component {
public:
    engine::Vec3 from;
    engine::Vec3 to;
    float phase = 0.0f;

protected:
    void onFrame() override {
        phase += engine::Time::deltaTime() * 0.7f;
        float t = 0.5f - 0.5f * std::cos(phase);
        engine::Vec3 at = engine::Vec3::lerp(from, to, t);
        at.z = -60.0f * std::sin(t * std::numbers::pi_v<float>);  // lifted toward the viewer mid-flight
        transform().setLocalPosition(at);
        transform().setLocalEulerAngles({10.0f * t, 180.0f * t, 15.0f * std::sin(phase)});
    }
};

const char* const suits = "CDHS";
const char* const ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

std::string cardName(int i) { return std::string("card/") + ranks[i % 13] + suits[(i / 13) % 4]; }

void buildTable(engine::Scene& scene) {
    engine::Scene::Batch batch(scene);
    constexpr float fov = 60.0f;
    auto& cam = scene.create("camera");
    cam.transform().setLocalPosition(
        {0.0f, 0.0f, -480.0f / std::tan(fov * 0.5f * std::numbers::pi_v<float> / 180.0f)});
    auto& camera = cam.addComponent<engine::Camera>();
    camera.setFieldOfView(fov);
    camera.setBackgroundColor(*engine::Color::fromHex("16502C"));
    auto& felt = scene.create("felt");
    felt.transform().setLocalScale({7.0f, 9.0f, 1.0f});
    auto& glow = felt.addComponent<engine::SpriteRenderer>();
    glow.setSprite(engine::Art::sprite("ui/glow"));
    glow.setColor(*engine::Color::fromHex("3FA765A0"));
    glow.setSortingOrder(-10);

    // One canvas unit a pixel at z = 0, as the camera stands.
    auto& table = scene.createRect("table");
    auto& tableCanvas = table.addComponent<engine::Canvas>();
    tableCanvas.setRenderMode(engine::Canvas::RenderMode::WorldSpace);
    table.rectTransform()->setSizeDelta({540.0f, 960.0f});
    auto& area = scene.createRect("play area", &table);
    area.rectTransform()->setSizeDelta({520.0f, 800.0f});  // below the bar; its centre at the origin
    area.addComponent<engine::Mask>();
    const engine::Vec2 cardSize{engine::Art::cardWidth * 0.35f, engine::Art::cardHeight * 0.35f};
    auto card = [&](const std::string& sprite) -> engine::SceneObject& {
        auto& object = scene.createRect("card", &area);
        object.rectTransform()->setSizeDelta(cardSize);
        object.addComponent<engine::Image>().setSprite(engine::Art::sprite(sprite));
        return object;
    };
    // Seven overlapping columns and a stock: 60 cards at rest.
    for (int i = 0; i < 60; ++i) {
        int column = i % 7, row = i / 7;
        card(row < 2 ? "back/blue" : cardName(i))
            .transform()
            .setLocalPosition({-225.0f + 75.0f * static_cast<float>(column),
                               250.0f - 26.0f * static_cast<float>(row), 0.0f});
    }
    // Drawn after the cards at rest, so over them.
    for (int i = 0; i < 20; ++i) {
        auto& flight = card(cardName(i * 3 + 1)).addComponent<Flight>();
        flight.from = {-200.0f + 20.0f * static_cast<float>(i), -380.0f, 0.0f};
        flight.to = {200.0f - 20.0f * static_cast<float>(i), 300.0f - 10.0f * static_cast<float>(i), 0.0f};
        flight.phase = static_cast<float>(i) * 0.3f;
    }
    // Wrapped onto four lines at this width.
    auto& caption = scene.createRect("caption", &area);
    caption.rectTransform()->setSizeDelta({300.0f, 90.0f});
    caption.transform().setLocalPosition({0.0f, -340.0f, 0.0f});
    auto& captionLabel = caption.addComponent<engine::TextLabel>();
    captionLabel.setText(
        "Klondike Sprint: draw three, three passes through the stock, kings to empty columns");
    captionLabel.setFontSize(20.0f);
    captionLabel.setAlignment(engine::Alignment::MiddleCenter);

    auto& overlay = scene.createRect("overlay");
    auto& canvas = overlay.addComponent<engine::Canvas>();
    canvas.setReferenceResolution({540.0f, 960.0f});
    auto& bar = scene.createRect("bar", &overlay);
    bar.rectTransform()->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar.rectTransform()->setAnchoredPosition({0.0f, -40.0f});
    bar.rectTransform()->setSizeDelta({-20.0f, 80.0f});
    bar.addComponent<engine::Image>().setSprite(engine::Art::sprite("ui/panel_dark"));
    for (int i = 0; i < 2; ++i) {
        auto& text = scene.createRect(i == 0 ? "score" : "timer", &bar);
        text.rectTransform()->setAnchors({i / 2.0f, 0.0f}, {(i + 1) / 2.0f, 1.0f});
        text.rectTransform()->setSizeDelta({0.0f, 0.0f});
        auto& label = text.addComponent<engine::TextLabel>();
        label.setText(i == 0 ? "Score 1,250" : "<color=#FFD166>02:37</color>");
        label.setFontSize(24.0f);
        label.setAlignment(engine::Alignment::MiddleCenter);
    }
}

void BM_RenderTable(benchmark::State& state) {
    engine::Engine engine;
    engine.scenes().add("table", buildTable);
    engine.scenes().loadNow("table");
    engine::SdlOffscreen offscreen(engine, 540, 960);
    engine::HeadlessPointer mouse(engine.input());
    mouse.mouseMove({270.0f, 600.0f});
    offscreen.step(10);  // past first frames and the first text rasterising

    reportMedianFrame(state, "render table", 4, [&] { offscreen.step(1); });
    state.counters["triangles"] = static_cast<double>(offscreen.renderer().lastDrawList().triangleCount());
}

}  // namespace

BENCHMARK(BM_RenderTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
