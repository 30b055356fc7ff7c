// Pointer hits on a full card table: 60 card images, some turned, in a world-space canvas seen
// by the perspective camera, plus an overlay canvas with a few buttons. 10,000 raycasts at
// points spread over the screen. Target: under 2 µs a raycast. The hit list is built once per
// frame; its cost is measured separately.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace {

struct Table {
    Table() : backend(engine) {
        engine.device().setScreenSize(1080, 1920);
        engine::Scene& scene = engine.scene();
        auto& cameraObject = scene.create("camera");
        cameraObject.addComponent<engine::Camera>();
        cameraObject.transform().setPosition({0, 0, -1663});
        {
            engine::Scene::Batch batch(scene);
            auto& table = scene.createRect("table");
            table.addComponent<engine::Canvas>().setRenderMode(engine::Canvas::RenderMode::WorldSpace);
            table.rectTransform()->setSizeDelta({1080, 1920});
            for (int i = 0; i < 60; ++i) {
                auto& card = scene.createRect("card" + std::to_string(i), &table);
                card.rectTransform()->setSizeDelta({140, 200});
                card.transform().setLocalPosition({-450.0f + (i % 7) * 150.0f, 700.0f - (i / 7) * 160.0f, 0});
                if (i % 5 == 0) card.transform().setLocalEulerAngles({0, 0, 12.0f});
                card.addComponent<engine::Image>();
                // Face and back, as a card carries them; only the face takes hits.
                scene.createRect("back", &card).addComponent<engine::Image>().setRaycastTarget(false);
            }
        }
        auto& overlay = scene.createRect("overlay");
        overlay.addComponent<engine::Canvas>().setReferenceResolution({1080, 1920});
        for (int i = 0; i < 4; ++i) {
            auto& button = scene.createRect("button" + std::to_string(i), &overlay);
            button.rectTransform()->setAnchors({0, 0}, {0, 0});
            button.rectTransform()->setSizeDelta({200, 100});
            button.rectTransform()->setAnchoredPosition({150.0f + 250 * i, 80});
            button.addComponent<engine::Image>();
        }
        backend.step(2);
        for (int i = 0; i < 10000; ++i)
            points.push_back(
                {static_cast<float>((i * 7919) % 1080), static_cast<float>((i * 104729) % 1920)});
    }
    engine::Engine engine;
    engine::HeadlessBackend backend;
    std::vector<engine::Vec2> points;
};

void BM_Raycast10k(benchmark::State& state) {
    Table table;
    auto& events = engine::Engine::current().events();
    events.invalidate();
    events.raycast({0, 0});
    int hits = 0;
    for (auto _ : state) {
        for (const auto& p : table.points) hits += events.raycast(p) != nullptr;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(table.points.size()));
    // Seconds per raycast.
    state.counters["per_raycast"] =
        benchmark::Counter(static_cast<double>(table.points.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["hit_share"] = static_cast<double>(hits) / (state.iterations() * table.points.size());
}
BENCHMARK(BM_Raycast10k)->Unit(benchmark::kMillisecond);

void BM_BuildHitList(benchmark::State& state) {
    Table table;
    auto& events = engine::Engine::current().events();
    for (auto _ : state) {
        events.invalidate();
        benchmark::DoNotOptimize(events.raycast({540, 960}));
    }
}
BENCHMARK(BM_BuildHitList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
