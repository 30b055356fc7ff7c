// The relayout of a full table: 52 cards in 13 piles of all five styles (seven columns, two
// rows, two fans, a diagonal and a flat pile), every pile laid out again as a burst of moves
// would leave it. Target: median under 20 us for the 13 relayouts of one frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/MedianFrame.h"
#include "cards/model/CardDeck.h"
#include "cards/table/CardStack.h"
#include "cards/table/CardTemplates.h"
#include "cards/table/PlayingCard.h"
#include "cards/table/VisibleCards.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"

namespace {

using cards::CardStack;
using cards::StackStyle;

struct PileSpec {
    StackStyle style;
    int cards;
    engine::Vec2 at;
};

constexpr engine::Vec2 cardSize{72.0f, 100.0f};

const PileSpec specs[] = {
    {StackStyle::Vertical, 1, {-234.0f, 150.0f}}, {StackStyle::Vertical, 2, {-156.0f, 150.0f}},
    {StackStyle::Vertical, 3, {-78.0f, 150.0f}},  {StackStyle::Vertical, 4, {0.0f, 150.0f}},
    {StackStyle::Vertical, 5, {78.0f, 150.0f}},   {StackStyle::Vertical, 6, {156.0f, 150.0f}},
    {StackStyle::Vertical, 7, {234.0f, 150.0f}},  {StackStyle::Horizontal, 6, {-200.0f, 380.0f}},
    {StackStyle::Horizontal, 6, {40.0f, 380.0f}}, {StackStyle::Fan, 4, {-120.0f, -350.0f}},
    {StackStyle::Fan, 4, {120.0f, -350.0f}},      {StackStyle::Diagonal, 3, {-220.0f, -200.0f}},
    {StackStyle::Flat, 1, {220.0f, -200.0f}},
};

// A headless engine with the table dealt and at rest.
class Table {
public:
    Table() : backend_(engine_) {
        engine_.device().setScreenSize(540, 960);
        build();
        backend_.step(2);
        deal();
        backend_.step(10);
    }

    std::vector<CardStack*> piles;
    void step() { backend_.step(); }

private:
    void build() {
        engine::Scene& scene = engine_.scene();
        engine::Scene::Batch batch(scene);
        auto& canvasObject = scene.createRect("table");
        canvasObject.addComponent<engine::Canvas>().setRenderMode(engine::Canvas::RenderMode::WorldSpace);
        canvasObject.rectTransform()->setSizeDelta({540.0f, 960.0f});
        auto& factory = scene.create("factory").addComponent<cards::VisibleCards>();
        cards::CardTemplates::fill(factory, engine_.pictures());
        for (const PileSpec& spec : specs) {
            auto& object = scene.createRect("pile", &canvasObject);
            object.rectTransform()->setSizeDelta(spec.style == StackStyle::Fan ? engine::Vec2{220.0f, 100.0f}
                                                                               : cardSize);
            object.transform().setLocalPosition({spec.at.x, spec.at.y, 0.0f});
            auto& stack = object.addComponent<CardStack>();
            stack.style = spec.style;
            stack.rule = CardStack::Rule::Random;
            stack.stackAngle = spec.style == StackStyle::Fan ? 6.0f : 0.0f;
            piles.push_back(&stack);
        }
    }

    void deal() {
        auto* factory = cards::VisibleCards::instance.get();
        cards::CardDeck deck;
        deck.shuffleInOrder();
        int next = 0;
        for (size_t p = 0; p < piles.size(); ++p) {
            CardStack& stack = *piles[p];
            stack.updateCardSize(cardSize, engine::Rect{0.0f, 0.0f, 540.0f, 600.0f});
            for (int i = 0; i < specs[p].cards; ++i) {
                engine::SceneObject* object = factory->getCard(nullptr, *deck.cardAt(next++));
                auto* card = object->getComponent<cards::PlayingCard>();
                card->scaleToSize(cardSize);
                // Klondike's columns: all but the top card face down.
                card->faceUp = specs[p].style != StackStyle::Vertical || i == specs[p].cards - 1;
                stack.addCard(card, true, true);
                card->parentStack = &stack;
                object->setParent(stack.cardTransform->sceneObject(), true);
            }
            stack.updateStackOffsets();
            stack.updateCards(0, false, nullptr, false);
        }
    }

    engine::Engine engine_;
    engine::HeadlessBackend backend_;
};

void BM_PileRelayout(benchmark::State& state) {
    Table table;
    reportMedianFrame(state, "relayout of 13 piles, 52 cards", 0.020, [&] {
        for (CardStack* stack : table.piles) {
            stack->updateStackOffsets();
            stack->updateCards(0, true, nullptr, false);
        }
    });
}

// The slot queries alone: every slot of the table asked one by one, as games ask for one,
// none handed to its card.
void BM_PileSlots(benchmark::State& state) {
    Table table;
    engine::Vec3 pos;
    engine::Vec3 rot;
    reportMedianFrame(state, "52 slot queries (no target)", 0.020, [&] {
        for (CardStack* stack : table.piles) {
            stack->updateStackOffsets();
            for (int i = 0; i < stack->numCards(); ++i) stack->nthPosition(i, pos, rot);
        }
        benchmark::DoNotOptimize(pos);
    });
}

// The same relayouts asked for and done in the late frame, with the rest of the engine frame.
void BM_TableFrameWithRelayout(benchmark::State& state) {
    Table table;
    reportMedianFrame(state, "engine frame with 13 relayouts (no target)", 1.0, [&] {
        for (CardStack* stack : table.piles) stack->requestPositionUpdate();
        table.step();
    });
}

}  // namespace

BENCHMARK(BM_PileRelayout)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_PileSlots)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_TableFrameWithRelayout)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK_MAIN();
