// The logic cost of a frame with a whole deck in the air: 52 on-screen cards between four piles,
// each sent on again the moment it lands, by turns thrown, sprung and flipped over on the way, so
// the piles re-lay and re-layer as cards leave and arrive. Headless: input, card steps, tweens,
// the piles' late-frame work. Target: median frame under 0.3 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/MedianFrame.h"
#include "tests/cards/table/CardTable.h"

namespace {

using cards::CardStack;
using cards::PlayingCard;
using cards_testing::CardTable;

// Sends every resting card on to the next pile, rotating through the three motions.
class Juggler : public engine::Component {
public:
    std::vector<PlayingCard*> cards;
    std::vector<CardStack*> piles;
    engine::Transform* travel = nullptr;

protected:
    void onFrame() override {
        for (PlayingCard* card : cards)
            if (card->state == PlayingCard::CardState::Static) launch(*card);
    }

private:
    void launch(PlayingCard& card) {
        ++launches_;
        CardStack* target = piles[static_cast<size_t>(launches_ * 7 % 4)];
        if (target == card.parentStack.get()) target = piles[static_cast<size_t>((launches_ * 7 + 1) % 4)];
        target->addCard(&card, true, true);
        switch (launches_ % 3) {
            case 0:
                card.dropThrow(target, true, 0.0f, travel, launches_ % 2 == 0, 1.0f);
                break;
            case 1:
                card.drop(target, true, 0.0f, travel, false, false);
                card.dropVel = {300.0f, 900.0f, -200.0f};  // a flick, so the spring has work to do
                break;
            default:
                card.dropAndFlip(target, 0.0f, !card.faceUp, launches_ % 2 == 0, false, false);
                break;
        }
    }
    int launches_ = 0;
};

void BM_CardMotion(benchmark::State& state) {
    CardTable table;
    table.step();
    table.layOut();
    std::vector<CardStack*> piles{table.left, table.right, table.bottom, table.drag};
    std::vector<PlayingCard*> cards;
    for (int i = 0; i < 52; ++i)
        cards.push_back(&table.deal(*piles[static_cast<size_t>(i % 4)],
                                    static_cast<cards::Card::Value>(1 + i % 13),
                                    static_cast<cards::Card::Suit>(i / 13)));
    auto& juggler = table.create("juggler").addComponent<Juggler>();
    juggler.cards = cards;
    juggler.piles = piles;
    juggler.travel = table.inPlay;
    table.step(120);  // every card launched and the motions mixed

    reportMedianFrame(state, "card motion, 52 cards in flight", 0.3, [&] { table.step(); });
    int moving = 0;
    for (PlayingCard* c : cards) moving += c->state != PlayingCard::CardState::Static;
    state.counters["cards_moving"] = moving;
}

}  // namespace

BENCHMARK(BM_CardMotion)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
