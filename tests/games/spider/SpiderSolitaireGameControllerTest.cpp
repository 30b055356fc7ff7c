/*
 * Plays whole rounds of the spider game through a test engine, with simulated touches, keys and
 * scene time, and checks the piles, score, labels, dialogs and stored results. A test either
 * scripts the shuffle, where a DealPlan becomes a deck order, then a list of draws that the fake
 * platform hands out, or replaces the table with lay() once a game is open. SpiderGameTest carries
 * the shared state: the engine, and the game pointer that open() fills in and the gesture helpers
 * read. The usual order is therefore open(), dealt(), an optional lay(), then taps and drags. Two
 * fixtures build on it, one for a match played from lobby to results file, one for stopping the
 * game in each phase.
 */
#include "games/spider/SpiderSolitaireGameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/config/AppModel.h"
#include "app/config/VarnexBuildConfig.h"
#include "app/screens/AlertDialog.h"
#include "app/services/Analytics.h"
#include "app/tournament/AppStartup.h"
#include "app/tournament/MultiplayerModel.h"
#include "app/tournament/VarnexMatchDelegate.h"
#include "app/tournament/VarnexTourneyDelegateCommon.h"
#include "cards/game/GameSession.h"
#include "cards/game/ScoreSummaryView.h"
#include "cards/model/CardDeck.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/base/Clock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Colors.h"
#include "foundation/util/Formatter.h"
#include "games/spider/SpiderGameTimerView.h"
#include "games/spider/SpiderScene.h"
#include "games/spider/SpiderSolitaireGameSession.h"
#include "platform/tourney/LocalTourney.h"
#include "platform/tourney/ResultsFile.h"
#include "platform/tourney/TourneyLobby.h"
#include "tests/app/tournament/BridgeFixture.h"
#include "tests/support/LocalTourneyLobby.h"
#include "tests/support/StopPhaseTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEngine.h"

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;
using spider::SpiderSolitaireGameController;

namespace {

constexpr int pileCount = 8;
// Six runs of thirteen values, Ace (1) to King (13). A full deal puts 38 cards on the table (30
// face down, 8 face up) and leaves 40 in the stock, which is five deals of one card for each of
// the eight piles.
constexpr int deckSize = 78;

// A table card as a test lays it: value, face up unless told.
struct C {
    int value;
    bool up = true;
};

// Descending from `from` to `to`, face up: a run from its bottom card to its top card.
std::vector<C> runOf(int from, int to) {
    // Counts down with both ends included, so runOf(13, 2) gives twelve cards, a run that lacks
    // just its Ace, and runOf(9, 9) gives a single Nine. If `from` is below `to` the result is
    // empty.
    std::vector<C> cards;
    for (int v = from; v >= to; --v) cards.push_back({v});
    return cards;
}

// Joins the cards of `b` on top of those of `a`, which lets a test put a face-down card under a
// run in one expression. `a` is taken by value, so neither argument changes.
std::vector<C> operator+(std::vector<C> a, const std::vector<C>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// "9" for a face-up Nine, "9d" for a face-down one, bottom to top.
std::string contents(const CardStack& pile) {
    // The space goes in before every card but the first, so the text has no trailing blank and an
    // empty pile gives an empty string. Tests compare these strings whole, which checks values,
    // order and faces at once.
    std::string out;
    for (const auto& card : pile.cards) {
        if (!out.empty()) out += ' ';
        out += std::to_string(static_cast<int>(card->model->val)) + (card->faceUp ? "" : "d");
    }
    return out;
}

// The values of the top `n` cards, bottom to top.
std::string tail(const CardStack& pile, int n) {
    // The start index is clamped to 0, so asking for more cards than the pile holds returns the
    // whole pile. Faces are not marked here, unlike in contents().
    std::string out;
    for (int i = std::max(0, pile.numCards() - n); i < pile.numCards(); ++i) {
        if (!out.empty()) out += ' ';
        out += std::to_string(static_cast<int>(pile.cards[static_cast<size_t>(i)]->model->val));
    }
    return out;
}

// The shared draws that shuffle the deck into `wanted` (values, index 0 first) from the order the
// six runs are built in: the forward shuffle's draw k at step i takes the card i + k to place i.
std::deque<int> drawsFor(const std::vector<int>& wanted) {
    // Works by replaying the shuffle on a copy of the unshuffled deck. At each place i it looks
    // from i onward for the wanted value, records the distance and makes the same swap, so later
    // searches see the deck as the shuffle will see it. If wanted[0] is 13, the first King stands
    // at index 12: the draw is 12, and the Ace from place 0 moves to place 12.
    std::vector<int> list;
    for (int i = 0; i < deckSize; ++i) list.push_back(i % 13 + 1);
    std::deque<int> draws;
    // The last place needs no draw, because one card is left for it, so 78 cards take 77 draws.
    // The search inside has no end check: `wanted` must hold each value 1 to 13 exactly six times,
    // or it would run past the list.
    for (int i = 0; i + 1 < deckSize; ++i) {
        int j = i;
        while (list[static_cast<size_t>(j)] != wanted[static_cast<size_t>(i)]) ++j;
        draws.push_back(j - i);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
    return draws;
}

// A deal planned pile by pile: the table piles bottom to top (five cards on piles 0 to 5, four
// on 6 and 7) and the five stock deals, one card for each pile; 0 is any card. The deal takes the
// deck from its end: three rounds face down, a fourth card on piles 0 to 5, the face-up round,
// then the stock, whose last card is dealt first.
struct DealPlan {
    std::array<std::vector<int>, pileCount> table;
    // Value-initialised to zeros, so a plan that leaves out a deal or a pile's column has "any
    // card" there.
    std::array<std::array<int, pileCount>, 5> deals{};

    // Lists the cards in dealing order, fills the free places, then reverses the list into deck
    // order. A plan may name a value at most six times, since that is how many the deck holds; the
    // count of what is left would otherwise go below zero and the filling would go wrong.
    std::vector<int> deck() const {
        std::vector<int> sequence;  // in the order the deal takes the cards
        // A pile planned with fewer cards than it receives reads as 0, any card, from there up. An
        // empty entry in `table` therefore leaves the whole pile free.
        auto at = [this](int p, size_t r) {
            const auto& pile = table[static_cast<size_t>(p)];
            return r < pile.size() ? pile[r] : 0;
        };
        for (size_t r = 0; r < 3; ++r)
            for (int p = 0; p < pileCount; ++p) sequence.push_back(at(p, r));
        for (int p = 0; p < 6; ++p) sequence.push_back(at(p, 3));
        // The face-up card is the fifth on piles 0 to 5 but the fourth on piles 6 and 7, which got
        // no card in the short round before it. Hence row 4 for the first six piles and row 3 for
        // the last two.
        for (int p = 0; p < pileCount; ++p) sequence.push_back(at(p, p < 6 ? 4 : 3));
        // Both loops run backwards because the stock deals from its top: deals[4][7] goes in first
        // and lies at the bottom, deals[0][0] goes in last and is the first card dealt, onto pile
        // 0.
        std::vector<int> stock;  // bottom to top
        for (int d = 4; d >= 0; --d)
            for (int p = pileCount - 1; p >= 0; --p)
                stock.push_back(deals[static_cast<size_t>(d)][static_cast<size_t>(p)]);
        sequence.insert(sequence.end(), stock.begin(), stock.end());
        // Counts the copies of each value that the plan has not used. Slot 0 is only decremented
        // by the free places and never read, since the search below starts at 1.
        std::array<int, 14> left{};
        left.fill(6);
        for (int v : sequence) --left[static_cast<size_t>(v)];
        int next = 1;
        // Free places take the lowest value that still has copies, in dealing order. With one Ace
        // planned, the first five free places become Aces, and the next ones Twos, as far as the
        // plan leaves any. The result is fixed by the plan, so a test with free places still gets
        // the same deal on every run.
        for (int& v : sequence) {
            if (v != 0) continue;
            while (left[static_cast<size_t>(next)] == 0) ++next;
            v = next;
            --left[static_cast<size_t>(next)];
        }
        std::vector<int> wanted(deckSize);
        // The deal takes cards from the end of the deck, so the first card dealt belongs at index
        // 77 and the last one at index 0.
        for (int m = 0; m < deckSize; ++m)
            wanted[static_cast<size_t>(deckSize - 1 - m)] = sequence[static_cast<size_t>(m)];
        return wanted;
    }
};

// The clock of a round that runs `speed` times faster than the scene, so a test reaches time-up
// without playing every second.
class FastClock : public cards::TimedGameController::TimeSource {
public:
    // Keeps a reference to the engine's clock, which must outlive this object. Only the frame time
    // is multiplied: at speed 60, twelve seconds of scene time use up 720 seconds of a round,
    // while the time since the scene was loaded stays real.
    FastClock(const engine::Clock& clock, float speed) : clock_(clock), speed_(speed) {}
    float frameTime() const override { return clock_.deltaTime() * speed_; }
    float timeSinceSceneLoad() const override { return clock_.timeSinceSceneLoad(); }

private:
    const engine::Clock& clock_;
    float speed_;
};

// Sets up one game per test and supplies the gestures and the hand-built tables. Configuration,
// analytics, the active game and the wall clock are global, so SetUp puts them into a known state
// and TearDown resets them for whatever test runs next in the process. The helpers that touch
// cards dereference `game`, which stays null until open() has loaded the scene.
class SpiderGameTest : public app::test::BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        app::Analytics::resetClassState();
        // This switch and `tourneyOn` below are separate: the round runs under solo rules, ten
        // minutes long, while the shuffle still draws from the platform.
        app::VarnexBuildConfig::Instance().TourneyEnabled = false;
        // The shuffle draws the platform's sequence, so a test can script the deal.
        tourneyOn = true;
        app::VarnexTourneyDelegateCommon::lastMatchInfo.reset();
        cards::GameSession::setActiveGame(nullptr);
        cards::GameSession::appInForeground = true;
        // Pins the wall clock at 20000 days after its epoch, so the day and year stored with the
        // day's top score cannot change in the middle of a test.
        engine::WallClock::setFixed(engine::WallClock::TimePoint(std::chrono::hours(24 * 20000)));
        t.engine.device().setScreenSize(540, 960);
        // The scene must be registered before open() can load it by name, and the home scene is
        // added so that the app has somewhere to go when a game is left.
        spider::registerScenes(t.engine);
        t.engine.scenes().add(app::AppModel::HomeScene(),
                              [](engine::Scene& scene) { app::buildAppStartup(scene); });
    }
    void TearDown() override {
        engine::WallClock::reset();
        cards::GameSession::setActiveGame(nullptr);
        cards::GameSession::appInForeground = true;
        // Set to true whatever the test used, so a solo test does not leave the switch off for
        // later tests. The base fixture is torn down last, the reverse of SetUp.
        app::VarnexBuildConfig::Instance().TourneyEnabled = true;
        app::Analytics::resetClassState();
        BridgeFixture::TearDown();
    }

    // The scene with its deck shuffled by `draws` (then the platform's own sequence).
    void open(std::deque<int> draws = {}) {
        // The scripted draws have to be in place before the scene loads, since the game shuffles
        // while it starts: right after open() the draws are already used and the whole deck waits
        // in the deal pile. One frame is stepped before the controller is looked up.
        t.engine.store().setInt("FTUE_seen_spider", 1);
        fake->scriptedRanges = std::move(draws);
        t.engine.scenes().loadNow(spider::spiderSceneName);
        t.step();
        game = SpiderSolitaireGameController::instance.get();
        ASSERT_TRUE(game);
    }
    void open(const DealPlan& plan) { open(drawsFor(plan.deck())); }
    // A second after the first frame the deal starts; 78 cards later input opens.
    void dealt() {
        // Computes the wait from the controller's own delay per card, so a changed dealing speed
        // does not break the tests; the last half second is slack.
        run(1.0f + static_cast<float>(deckSize) * game->drawCardDelay + 0.5f);
        ASSERT_TRUE(game->isInputActive());
    }
    float now() const { return t.engine.clock().timeSinceSceneLoad(); }
    // Steps whole frames until the scene time reaches the end, so it can overshoot by up to one
    // frame. Checks on timing leave room for that.
    void run(float seconds) {
        const float end = now() + seconds;
        while (now() < end) t.step();
    }
    CardStack& pile(int i) { return *game->tableStacks[static_cast<size_t>(i)]; }
    CardStack& stock() { return *game->drawStacks.front(); }
    const std::string& text(const engine::Ref<engine::TextLabel>& label) { return label->text(); }

    engine::Vec2 screenOf(engine::Vec3 world) const {
        const engine::Vec3 p = engine::Camera::main()->worldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The strip of a card that the cards above it leave showing.
    engine::Vec2 grip(const PlayingCard& card) const {
        // Aims 0.4 of a card height above the card's position. A touch at the middle of a covered
        // card would land on the card lying over it, so taps and drags on buried cards depend on
        // this point.
        return screenOf(card.getPosition() + engine::Vec3{0.0f, game->cardH * 0.4f, 0.0f});
    }
    // Press and release each get a frame of their own, so the game sees the finger down before it
    // sees it lifted.
    void tapAt(engine::Vec2 at) {
        t.pointer.touchDown(at);
        t.step();
        t.pointer.touchUp();
        t.step();
    }
    void tap(const PlayingCard& card) { tapAt(grip(card)); }
    void tapButton(const engine::Button& button) { tapAt(screenOf(button.transform().position())); }
    // Drags the card, with the run on it, onto the pile's top card (or the empty pile) and lets
    // the cards land.
    void drag(const PlayingCard& card, const CardStack& onto) {
        // Cards still flying from the last move keep input closed, so consecutive drags wait here
        // first. The wait is capped at three seconds to keep a game that never reopens input from
        // hanging the test; the gesture then goes ahead regardless.
        for (const float end = now() + 3.0f; !game->isInputActive() && now() < end;) t.step();
        const engine::Vec2 from = grip(card);
        const engine::Vec2 to =
            onto.numCards() > 0 ? screenOf(onto.cards.back()->getPosition()) : screenOf(onto.getPosition());
        // Past the drag threshold within the card first: the drag begins on this card before the
        // finger slides over another, which a slide would pick up instead.
        const engine::Vec2 lifted = from + engine::Vec2{to.x < from.x ? -14.0f : 14.0f, 0.0f};
        t.pointer.touchDown(from);
        t.step();
        t.pointer.touchMove(lifted);
        t.step();
        // Moves an eighth of the way per frame and arrives exactly on the target at i = 8, so the
        // card passes over the piles between as it would under a finger.
        for (int i = 1; i <= 8; ++i) {
            t.pointer.touchMove(lifted + (to - lifted) * (static_cast<float>(i) / 8.0f));
            t.step();
        }
        t.pointer.touchUp();
        t.step();
        // Gives the cards time to land, and a card that was uncovered time to turn, before the
        // caller looks at the table.
        run(0.8f);
    }

    // A hand-built table: the piles' cards bottom to top, the stock's cards in the order it deals
    // them (the first onto pile 0), and every other card in the done pile, or under the stock's
    // with `restInStock`. The moveable marks are brought up to date; nothing else runs.
    void lay(const std::vector<std::vector<C>>& piles, const std::vector<int>& stockDeals, bool restInStock) {
        // Gathers every card of the stock, done, deal and table piles and hands out the same
        // objects again, so the table still consists of the 78 cards of the game. Score, solved
        // runs and the undo step are left as they were: runs that end up in the done pile here are
        // not counted as solved.
        std::vector<PlayingCard*> pool;
        std::vector<CardStack*> all{&stock(), game->doneStack.get(), game->dealStack.get()};
        for (int i = 0; i < pileCount; ++i) all.push_back(&pile(i));
        for (CardStack* p : all) {
            for (const auto& card : p->cards) pool.push_back(card.get());
            p->removeAll();
        }
        // Returns the first card of that value and takes it out of the pool, so no card is placed
        // twice. Asking for a value a seventh time fails the test and returns null, which put()
        // then skips.
        auto take = [&pool](int value) {
            for (auto it = pool.begin(); it != pool.end(); ++it)
                if (static_cast<int>((*it)->model->val) == value) {
                    PlayingCard* card = *it;
                    pool.erase(it);
                    return card;
                }
            ADD_FAILURE() << "no card " << value << " left";
            return static_cast<PlayingCard*>(nullptr);
        };
        // The face is set before the card joins its pile, and pickup followed by drop with no
        // delay puts the card in place without a flight to wait for.
        auto put = [this](PlayingCard* card, CardStack& onto, bool faceUp) {
            if (!card) return;
            if (faceUp)
                card->showFace(false, false, false, 0.0f);
            else
                card->hideFace(false, false, false, 0.0f);
            card->allowRaycasts(true);
            onto.addCard(card, true, true);
            card->pickup(&game->inPlayPanel->transform(), 0);
            card->drop(&onto, false, 0.0f, nullptr, false, false);
        };
        // The stock's cards are set aside first, so the piles and the remainder cannot use up a
        // value that the stock deals need.
        std::vector<PlayingCard*> stockCards;
        for (int v : stockDeals) stockCards.push_back(take(v));
        for (size_t i = 0; i < piles.size(); ++i)
            for (const C& c : piles[i]) put(take(c.value), pile(static_cast<int>(i)), c.up);
        // The remainder goes down before the planned stock cards, which keeps it under them. Those
        // follow in reverse, so the first value of `stockDeals` ends on top and is dealt first.
        CardStack& rest = restInStock ? stock() : *game->doneStack;
        for (PlayingCard* card : std::vector<PlayingCard*>(pool)) put(card, rest, false);
        for (auto it = stockCards.rbegin(); it != stockCards.rend(); ++it) put(*it, stock(), false);
        // Positions and moveable marks depend on the finished piles, so they are refreshed after
        // all cards are placed. The last step lets a frame pass before the first gesture.
        for (CardStack* p : all) p->updateCards(0, false);
        game->updateCardColors();
        game->updateDrawsRemaining();
        t.step();
    }

    testing_support::TestEngine t;
    SpiderSolitaireGameController* game = nullptr;
};

// Keeps only the platform calls that begin with "random", in call order, so a test can compare the
// shuffle's draws without the other traffic.
std::vector<std::string> drawsOf(const platform::FakeTourney& platform) {
    std::vector<std::string> out;
    for (const auto& call : platform.calls())
        if (call.rfind("random", 0) == 0) out.push_back(call);
    return out;
}

}  // namespace

// Expected piles follow from the deck order. After the swap an Ace is at index 77 and index i
// otherwise holds i % 13 + 1. Pile 0 receives the 1st, 9th, 17th, 25th and 31st card dealt, which
// are indices 77, 69, 61, 53 and 47, that is 1, 5, 10, 2 and 9. Piles 6 and 7 miss the short
// fourth round, so their fourth card is the face-up one.
TEST_F(SpiderGameTest, TheDealLaysThirtyCardsDownOneUpOnEveryPileAndFortyInTheStock) {
    // The first draw swaps the first card (an Ace) with the last (a King); the others keep the
    // order the runs are built in.
    std::deque<int> draws(deckSize - 1, 0);
    draws.front() = 77;
    open(draws);
    std::vector<std::string> expectedDraws;
    // The range shrinks by one with each place filled, from 78 down to 2; a single remaining card
    // needs no draw.
    for (int n = deckSize; n >= 2; --n) expectedDraws.push_back("randomRange 0 " + std::to_string(n));
    EXPECT_EQ(drawsOf(*fake), expectedDraws) << "77 draws for 78 cards, all on the shared source";
    EXPECT_EQ(game->dealStack->numCards(), deckSize) << "every card waits face down in the deal pile";
    EXPECT_EQ(text(game->spiderTimerView->stackLabel), "-") << "no runs counted before the deal";
    EXPECT_EQ(text(game->spiderTimerView->tm_score), "0");
    EXPECT_EQ(text(game->spiderTimerView->tm_timer), "10:00") << "the solo round from the start";
    dealt();

    EXPECT_EQ(contents(pile(0)), "1d 5d 10d 2d 9");
    EXPECT_EQ(contents(pile(5)), "8d 13d 5d 10d 4");
    EXPECT_EQ(contents(pile(6)), "7d 12d 4d 3");
    EXPECT_EQ(contents(pile(7)), "6d 11d 3d 2");
    int faceDown = 0;
    for (int p = 0; p < pileCount; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(pile(p).numCards(), p < 6 ? 5 : 4);
        EXPECT_TRUE(pile(p).cards.back()->faceUp);
        EXPECT_TRUE(pile(p).cards.back()->moveable);
        faceDown += pile(p).numCardsDown();
    }
    EXPECT_EQ(faceDown, 30);
    EXPECT_EQ(stock().numCards(), 40);
    EXPECT_EQ(stock().numCardsDown(), 40);
    EXPECT_EQ(static_cast<int>(stock().cards.back()->model->val), 13)
        << "the first card of the deck is dealt last";
    EXPECT_EQ(game->dealStack->numCards(), 0);

    // A card stays marked while the values go on descending in the suit, face down or not.
    EXPECT_FALSE(pile(7).cards[1]->moveable);
    EXPECT_TRUE(pile(7).cards[2]->moveable);

    EXPECT_EQ(text(game->drawsRemainValue), "5");
    EXPECT_EQ(text(game->drawsRemainLabel), "Draws\nRemain");
    EXPECT_EQ(text(game->spiderTimerView->stackLabel), "0 / 6");
    EXPECT_FLOAT_EQ(game->solGame->score, 0.0f);
    EXPECT_FALSE(game->undoBtn->interactable());
    EXPECT_FLOAT_EQ(game->timeMax, 600.0f) << "outside a tournament a round lasts ten minutes";
}

// Neither game is scripted, so both deals come from the platform's own sequence, the second on a
// newly installed platform. The comparison holds only while the shuffle takes chance from no other
// source; the stock is compared as well as the piles.
TEST_F(SpiderGameTest, TwoPlayersOfOneSharedSequenceGetTheSameDeal) {
    open();
    dealt();
    std::vector<std::string> first;
    for (int p = 0; p < pileCount; ++p) first.push_back(contents(pile(p)));
    first.push_back(contents(stock()));

    installFreshPlatform();
    open();
    dealt();
    std::vector<std::string> second;
    for (int p = 0; p < pileCount; ++p) second.push_back(contents(pile(p)));
    second.push_back(contents(stock()));
    EXPECT_EQ(first, second);
}

// The stock is laid with values 1 to 10 over and over, so none of the eight cards of a deal can
// complete a run and the counts stay simple: 40 cards, less 8 per deal, with the label showing the
// deals left.
TEST_F(SpiderGameTest, AStockDealGivesEveryPileACardFaceUpAndCountsTheDealsLeft) {
    open();
    dealt();
    std::vector<int> forty;
    for (int i = 0; i < 40; ++i) forty.push_back(i % 10 + 1);
    lay({runOf(9, 9), {}, runOf(12, 12)}, forty, false);
    ASSERT_EQ(text(game->drawsRemainValue), "5");
    tap(*stock().cards.back());
    EXPECT_FALSE(game->isInputActive()) << "input waits for the cards";
    // Eight cards at 0.05 s each keep input closed for 0.4 s. The first check falls before that
    // point and the second, at half a second plus the frames of the tap, after it.
    run(0.3f);
    EXPECT_FALSE(game->isInputActive());
    run(0.2f);
    EXPECT_TRUE(game->isInputActive()) << "8 x 0.05 s";
    EXPECT_TRUE(game->firstInput);
    EXPECT_EQ(pile(0).numCards(), 2);
    EXPECT_EQ(pile(1).numCards(), 1) << "an empty pile receives a card too";
    for (int p = 0; p < pileCount; ++p) EXPECT_TRUE(pile(p).cards.back()->faceUp) << p;
    EXPECT_EQ(stock().numCards(), 32);
    EXPECT_EQ(text(game->drawsRemainValue), "4");
    EXPECT_EQ(game->lastAction, SpiderSolitaireGameController::UndoAction::None);

    // The other four deals are requested directly from the controller and use up the remaining 32
    // cards. Both labels then go blank instead of showing a zero.
    for (int deal = 0; deal < 4; ++deal) {
        game->requestDrawStack(0);
        run(0.5f);
    }
    EXPECT_EQ(stock().numCards(), 0);
    EXPECT_EQ(text(game->drawsRemainValue), "");
    EXPECT_EQ(text(game->drawsRemainLabel), "");
    EXPECT_EQ(game->drawCards(0), 0) << "an empty stock deals nothing";
    EXPECT_EQ(game->drawCards(3), 0) << "nor does a stock that is not there";
    EXPECT_EQ(pile(1).numCards(), 5);
}

// One table serves a chain of steps, so each expected score builds on the last. Turning a card
// earns 50, and undoing a move that turned one restores the earlier score less 20: 50, then 100,
// then 50 - 20 = 30. Moves that uncover a card already face up leave the score alone, which is why
// it stays at 30 to the end.
TEST_F(SpiderGameTest, MovesFlipTheCardTheyUncoverAndUndoTakesTheStepBack) {
    open();
    dealt();
    lay({{{7, false}, {9}},
         runOf(10, 10),
         {{6, false}, {8}},
         runOf(6, 5),
         runOf(1, 1),
         runOf(6, 6),
         runOf(11, 11),
         {{9}, {4}}},
        {}, true);
    drag(*pile(0).cards.back(), pile(1));
    EXPECT_EQ(contents(pile(1)), "10 9");
    EXPECT_EQ(contents(pile(0)), "7") << "the uncovered card turns face up";
    EXPECT_FLOAT_EQ(game->solGame->score, 50.0f);
    EXPECT_TRUE(game->undoBtn->interactable());
    EXPECT_EQ(game->lastAction, SpiderSolitaireGameController::UndoAction::MoveStack);

    drag(*pile(2).cards.back(), pile(1));
    EXPECT_EQ(contents(pile(1)), "10 9 8");
    EXPECT_FLOAT_EQ(game->solGame->score, 100.0f);
    tapButton(*game->undoBtn);
    run(0.6f);
    EXPECT_EQ(contents(pile(2)), "6d 8") << "the card the move uncovered turns face down again";
    EXPECT_EQ(contents(pile(1)), "10 9");
    EXPECT_FLOAT_EQ(game->solGame->score, 30.0f) << "the earlier 50, less 20 for the flip";
    EXPECT_FALSE(game->undoBtn->interactable());
    // The button is disabled by now, so the controller is called directly to show that it refuses
    // a second step by itself.
    game->undoLastAction();
    EXPECT_FLOAT_EQ(game->solGame->score, 30.0f) << "one step only";
    EXPECT_EQ(contents(pile(1)), "10 9");

    drag(*pile(3).cards.back(), pile(5));
    EXPECT_EQ(contents(pile(5)), "6 5");
    EXPECT_FLOAT_EQ(game->solGame->score, 30.0f) << "moves score nothing";
    tapButton(*game->undoBtn);
    run(0.6f);
    EXPECT_EQ(contents(pile(3)), "6 5");
    EXPECT_EQ(contents(pile(5)), "6");
    EXPECT_FLOAT_EQ(game->solGame->score, 30.0f) << "an undo without a flip restores the score exactly";

    // Picks up the bottom card of pile 1, the Ten, and the Nine on it comes along because the two
    // form a run.
    drag(*pile(1).cards.front(), pile(6));
    EXPECT_EQ(contents(pile(6)), "11 10 9") << "a run moves whole";
    EXPECT_EQ(pile(1).numCards(), 0);

    // The Nine has a Four on it, so it does not start a run. The finger moves the same 14 units
    // that begin a drag elsewhere in these tests, so the refusal is due to the card and not to too
    // short a move.
    const engine::Vec2 underBreak = grip(*pile(7).cards.front());
    t.pointer.touchDown(underBreak);
    t.step();
    t.pointer.touchMove(underBreak + engine::Vec2{14.0f, 0.0f});
    t.step();
    EXPECT_FALSE(game->isDraggingCard()) << "a card under a break cannot be lifted";
    t.pointer.touchUp();
    t.step();
    EXPECT_EQ(contents(pile(7)), "9 4");

    drag(*pile(7).cards.back(), pile(1));
    EXPECT_EQ(contents(pile(1)), "4") << "an empty pile takes any card";
    // The deal comes right after a move that could have been undone; the undo below must leave
    // both in place.
    game->requestDrawStack(0);
    run(0.5f);
    const std::string afterDeal = contents(pile(1));
    game->undoLastAction();
    run(0.3f);
    EXPECT_EQ(contents(pile(1)), afterDeal) << "a stock deal cannot be undone, nor the move before it";
    EXPECT_FLOAT_EQ(game->solGame->score, 30.0f);
}

// Each pile is one case: a Nine with nowhere to go, the Five under it, a King alone in its pile, a
// face-down card on top, and a King over a face-down Three. Piles the table does not list are
// empty, so the King has several to choose from and must take pile 1. Turning the Two earns 50 and
// cannot be undone; the King's move earns 50 more, and its undo returns to 50 less 20.
TEST_F(SpiderGameTest, TapsTurnACardSendAKingToAnEmptyPileOrShake) {
    open();
    dealt();
    lay({{{3, false}, {13}}, {}, runOf(13, 13), {{5}, {9}}, {{2, false}}}, {}, true);
    ASSERT_FALSE(game->firstInput);
    tap(*pile(3).cards.back());
    EXPECT_TRUE(game->firstInput) << "any tap starts the clock, even one that only shakes";
    EXPECT_EQ(pile(3).cards.back()->state, PlayingCard::CardState::Shaking);
    // Lets the shake finish before the next tap, so the state read afterwards belongs to the new
    // tap. The same wait follows the other shaking and turning taps.
    run(0.4f);

    tap(*pile(3).cards.front());
    EXPECT_EQ(pile(3).cards.front()->state, PlayingCard::CardState::Static) << "a card under others: nothing";

    tap(*pile(2).cards.back());
    EXPECT_EQ(pile(2).cards.back()->state, PlayingCard::CardState::Shaking) << "a King alone in its pile";
    run(0.4f);

    tap(*pile(4).cards.back());
    run(0.4f);
    EXPECT_EQ(contents(pile(4)), "2");
    EXPECT_FLOAT_EQ(game->solGame->score, 50.0f);
    EXPECT_EQ(game->lastAction, SpiderSolitaireGameController::UndoAction::None);

    PlayingCard* king = pile(0).cards.back().get();
    tap(*king);
    run(0.6f);
    EXPECT_EQ(contents(pile(1)), "13") << "the first empty pile";
    EXPECT_EQ(contents(pile(0)), "3");
    EXPECT_FLOAT_EQ(game->solGame->score, 100.0f);
    EXPECT_EQ(game->lastAction, SpiderSolitaireGameController::UndoAction::MoveStack);
    tapButton(*game->undoBtn);
    run(0.6f);
    EXPECT_EQ(contents(pile(0)), "3d 13");
    EXPECT_FLOAT_EQ(game->solGame->score, 30.0f);
}

// Two piles lack just their Ace, and the stock's first two cards are Aces, so one deal completes
// both runs. The score is 2 x 200 for the runs and 50 for the Five that turns up. No frame runs
// between the request and the checks below it, so they show that the bookkeeping is finished at
// once and only the flight of the cards takes time.
TEST_F(SpiderGameTest, AStockDealThatCompletesRunsRemovesThemAtOnceAceFirst) {
    open();
    dealt();
    lay({std::vector<C>{{5, false}} + runOf(13, 2), runOf(13, 2), {{4, false}}}, {1, 1, 6}, true);
    // Pointers are taken before the deal because the cards change piles; the done pile is then
    // checked by identity, not by value. Each run goes in King first, so the kings are at 0 and 13
    // and the first Ace is at 12.
    PlayingCard* firstKing = pile(0).cards[1].get();
    PlayingCard* secondKing = pile(1).cards[0].get();
    game->registerFirstInput();
    game->requestDrawStack(0);
    EXPECT_EQ(game->doneStack->numCards(), 26) << "both runs leave in the same step";
    EXPECT_EQ(game->doneStack->cards[0].get(), firstKing) << "the lower pile first";
    EXPECT_EQ(game->doneStack->cards[13].get(), secondKing);
    PlayingCard* ace = game->doneStack->cards[12].get();
    EXPECT_LT(ace->dropDelay, firstKing->dropDelay) << "the Ace flies first, the King last";
    EXPECT_FLOAT_EQ(firstKing->dropDelay, 13.0f * game->throwCardDelay);
    EXPECT_EQ(contents(pile(0)), "5") << "the card under the run turns face up";
    EXPECT_EQ(pile(1).numCards(), 0);
    EXPECT_EQ(game->solGame->solvedStacks, 2);
    EXPECT_FLOAT_EQ(game->solGame->score, 450.0f);
    EXPECT_EQ(text(game->spiderTimerView->stackLabel), "2 / 6");
    t.step();
    int runBadges = 0;
    for (auto* label : game->spiderTimerView->fxParent->getComponentsInChildren<engine::TextLabel>()) {
        // The badge is still fading in after one frame, so its alpha is set to full before the
        // colour is compared.
        engine::Color opaque = label->color();
        opaque.a = 1.0f;
        if (label->text() == "+1" && opaque == foundation::Colors::green()) ++runBadges;
    }
    EXPECT_EQ(runBadges, 2) << "each run flies a green +1 to the counter (fading in)";
    EXPECT_FALSE(game->undoBtn->interactable());
    run(2.0f);
    EXPECT_TRUE(game->isInputActive());
    EXPECT_FALSE(game->gameDone);
}

// With five runs counted as solved, the Ace dragged onto the Two completes the sixth and empties
// the table by the player's own hand. That earns 200 for the run and 200 for the cleared game, on
// top of the time bonus.
TEST_F(SpiderGameTest, ThePlayersMoveThatClearsTheTableEndsTheGameWithTheClearedBonus) {
    open();
    dealt();
    lay({runOf(13, 2), {}, runOf(1, 1)}, {}, false);
    // lay() has put the other 65 cards in the done pile without counting their runs, so the count
    // is set by hand.
    game->solGame->solvedStacks = 5;
    drag(*pile(2).cards.back(), pile(0));
    EXPECT_TRUE(game->gameDone);
    EXPECT_FALSE(game->isInputActive());
    const float bonus = game->solGame->scoreFromTime;
    EXPECT_GT(bonus, 0.0f);
    EXPECT_NEAR(bonus, 4.0f * game->timeNow, 1e-3f) << "every card turned: the full 4 a second";
    EXPECT_FLOAT_EQ(game->solGame->score - bonus, 400.0f) << "200 for the run, 200 for the cleared game";
    run(3.0f);
    EXPECT_TRUE(game->scoreSummaryView->isVisible);
    EXPECT_EQ(text(game->scoreSummaryView->windowTitle), "Game Complete");
}

// The piles hold two runs in pieces: King to Eight, Seven to Two and an Ace; King to Ten, Nine to
// Five and Four to Ace. Laying the Ace on the Two leaves every pile as one face-up run, which
// starts the finish. It joins the pieces and removes both runs, so the score without the time
// bonus is 2 x 200, with no extra 200 for clearing the table.
TEST_F(SpiderGameTest, TheAutomaticFinishMergesTheLastPilesWithoutTheClearedBonus) {
    open();
    dealt();
    lay({runOf(13, 8), runOf(7, 2), runOf(1, 1), runOf(4, 1), runOf(13, 10), runOf(9, 5)}, {}, false);
    drag(*pile(2).cards.back(), pile(1));
    EXPECT_FALSE(game->isInputActive()) << "input stops while the finish plays";
    EXPECT_FALSE(game->timeFlowing);
    run(12.0f);
    EXPECT_TRUE(game->gameDone);
    for (int p = 0; p < pileCount; ++p) EXPECT_EQ(pile(p).numCards(), 0) << p;
    EXPECT_EQ(game->solGame->solvedStacks, 2);
    EXPECT_FLOAT_EQ(game->solGame->score - game->solGame->scoreFromTime, 400.0f)
        << "two runs, no cleared bonus";
    EXPECT_EQ(text(game->scoreSummaryView->windowTitle), "Game Complete");
}

// The plan names all 78 cards, so nothing is filled in. Five stock deals and four pairs of drags
// solve four runs, single cards build the fifth on pile 0 and the sixth on pile 1, and the finish
// lays the last Ace. All 30 face-down cards are turned on the way, so the score without the time
// bonus is 30 x 50 + 6 x 200 = 2700.
TEST_F(SpiderGameTest, EndToEndAWholeGameWonFromAFixedDeal) {
    // The stock builds King to Eight on the even piles and Seven to Two on the odd ones, over an
    // Ace; the face-down cards hold two more runs, laid so that each card the player moves
    // uncovers the next one needed.
    DealPlan plan;
    plan.table = {{{11, 12, 13, 13, 13},
                   {10, 11, 12, 1, 7},
                   {1, 2, 3, 1, 13},
                   {7, 8, 9, 1, 7},
                   {7, 8, 9, 10, 13},
                   {4, 5, 6, 1, 7},
                   {4, 5, 6, 13},
                   {2, 3, 1, 7}}};
    // Deal d brings 12 - d to the even piles and 6 - d to the odd ones: Queen and Six first, Eight
    // and Two last. They continue the King and the Seven that lie face up after the deal.
    for (int d = 0; d < 5; ++d)
        for (int p = 0; p < pileCount; ++p)
            plan.deals[static_cast<size_t>(d)][static_cast<size_t>(p)] = (p % 2 == 0 ? 12 : 6) - d;
    open(plan);
    dealt();
    for (int deal = 0; deal < 5; ++deal) {
        tap(*stock().cards.back());
        run(0.6f);
    }
    ASSERT_EQ(stock().numCards(), 0);
    EXPECT_EQ(tail(pile(0), 6), "13 12 11 10 9 8");
    EXPECT_EQ(tail(pile(7), 6), "7 6 5 4 3 2");

    // Each odd pile's run onto the even pile beside it, then the Ace it uncovers.
    for (int even = 0; even < pileCount; even += 2) {
        CardStack& odd = pile(even + 1);
        drag(*odd.cards[static_cast<size_t>(odd.numCards() - 6)], pile(even));
        drag(*odd.cards.back(), pile(even));
    }
    EXPECT_EQ(game->solGame->solvedStacks, 4);
    EXPECT_EQ(text(game->spiderTimerView->stackLabel), "4 / 6");

    // The fifth run on pile 0, one uncovered card at a time.
    for (int from : {1, 1, 1, 3, 3, 3, 5, 5, 5, 7, 7, 2}) drag(*pile(from).cards.back(), pile(0));
    EXPECT_EQ(game->solGame->solvedStacks, 5);
    EXPECT_EQ(pile(1).numCards() + pile(3).numCards() + pile(5).numCards() + pile(7).numCards(), 0);

    // The last King goes to the first empty pile with a tap; the rest joins it.
    run(1.2f);
    tap(*pile(0).cards.back());
    run(0.6f);
    ASSERT_EQ(tail(pile(1), 1), "13");
    // The same for the last run: 12 11 from pile 0, 10 9 8 7 from pile 4, 6 5 4 from pile 6 and 3
    // 2 from pile 2. The Ace left on pile 2 is not dragged.
    for (int from : {0, 0, 4, 4, 4, 4, 6, 6, 6, 2, 2}) drag(*pile(from).cards.back(), pile(1));
    // The last Ace turned up: every card is face up in one run a pile, so the finish plays it.
    EXPECT_FALSE(game->isInputActive());
    run(4.0f);
    ASSERT_TRUE(game->gameDone);
    EXPECT_EQ(game->solGame->solvedStacks, 6);
    EXPECT_EQ(game->doneStack->numCards(), deckSize);
    const float bonus = game->solGame->scoreFromTime;
    EXPECT_NEAR(bonus, 4.0f * game->timeNow, 1e-2f) << "every card turned";
    EXPECT_FLOAT_EQ(game->solGame->score - bonus, 30.0f * 50.0f + 6.0f * 200.0f)
        << "thirty turned cards and six runs; the finish earns no cleared bonus";
    run(4.0f);
    ASSERT_TRUE(game->scoreSummaryView->isVisible);
    EXPECT_EQ(text(game->scoreSummaryView->windowTitle), "Game Complete");
    const int final = engine::Mathf::roundToInt(game->solGame->score);
    EXPECT_EQ(text(game->scoreSummaryView->finalValue), foundation::Formatter::commaSep(final));
    EXPECT_EQ(text(game->scoreSummaryView->timeValue),
              foundation::Formatter::commaSep(engine::Mathf::roundToInt(bonus)));
    EXPECT_EQ(t.engine.store().getInt("HIGHSCORE_spider"), final);
    EXPECT_EQ(t.engine.store().getInt("SPIDER_TopScoreToday"), final);
}

// Plays a short game with one run solved and lets the clock run out. The score is 50 for the
// Three, 50 for the card under the finished run and 200 for the run. Time-up adds no time bonus,
// so 300 is the final score and also the stored high score.
TEST_F(SpiderGameTest, EndToEndAGameFromAFixedDealToTimeUp) {
    // Pile 0 builds King down to Eight with the stock, pile 1 Seven down to Two, and the last
    // deal brings an Ace to pile 2.
    DealPlan plan;
    plan.table[0] = {0, 0, 0, 0, 13};
    plan.table[1] = {0, 0, 0, 3, 7};
    plan.table[2] = {0, 0, 0, 0, 9};
    // Pile 2 gets a Nine in each of the first four deals. With its own Nine on the table and the
    // one that pile 0 receives in the fourth deal, that uses all six Nines, so the plan has no
    // room for another.
    for (int d = 0; d < 5; ++d) {
        plan.deals[static_cast<size_t>(d)][0] = 12 - d;
        plan.deals[static_cast<size_t>(d)][1] = 6 - d;
        plan.deals[static_cast<size_t>(d)][2] = d == 4 ? 1 : 9;
    }
    open(plan);
    dealt();
    for (int deal = 0; deal < 5; ++deal) {
        tap(*stock().cards.back());
        run(0.6f);
    }
    EXPECT_EQ(tail(pile(0), 6), "13 12 11 10 9 8");
    EXPECT_EQ(tail(pile(1), 6), "7 6 5 4 3 2");
    EXPECT_EQ(tail(pile(2), 2), "9 1");
    drag(*pile(1).cards[4].get(), pile(0));
    EXPECT_EQ(tail(pile(1), 1), "3");
    EXPECT_TRUE(pile(1).cards.back()->faceUp) << "the Three under the run turns up";
    EXPECT_FLOAT_EQ(game->solGame->score, 50.0f);
    // This Ace lies on a Nine that is already face up, so moving it turns nothing on pile 2. The
    // card that turns is the one under the King on pile 0, once the run has left.
    drag(*pile(2).cards.back(), pile(0));
    run(2.0f);
    EXPECT_EQ(game->solGame->solvedStacks, 1);
    EXPECT_EQ(text(game->spiderTimerView->stackLabel), "1 / 6");
    EXPECT_FLOAT_EQ(game->solGame->score, 300.0f) << "two flips and a run";

    // The round has ten minutes at most, and twelve seconds at sixty times the speed cover twelve
    // minutes, so time runs out inside the wait.
    game->setTimeSource(std::make_shared<FastClock>(t.engine.clock(), 60.0f));
    run(12.0f);
    ASSERT_TRUE(game->timedOut());
    EXPECT_FALSE(game->isInputActive());
    // A tap after time-up must not open input again, even though it lands on a card that could
    // have been tapped before.
    tap(*pile(0).cards.back());
    EXPECT_FALSE(game->isInputActive()) << "nothing reopens input after time-up";
    run(4.0f);
    ASSERT_TRUE(game->scoreSummaryView->isVisible);
    EXPECT_EQ(text(game->scoreSummaryView->windowTitle), "Time's Up");
    EXPECT_EQ(text(game->scoreSummaryView->timeValue), "0");
    EXPECT_EQ(text(game->scoreSummaryView->finalValue), "300");
    EXPECT_EQ(t.engine.store().getInt("HIGHSCORE_spider"), 300);
    EXPECT_EQ(t.engine.store().getInt("SPIDER_TopScoreToday"), 300);
    EXPECT_EQ(t.engine.store().getInt("SPIDER_TopScoreTodayDay"), engine::WallClock::localDayOfYear());
    EXPECT_EQ(t.engine.store().getInt("SPIDER_TopScoreTodayYear"), engine::WallClock::localYear());
}

// One run is solved first, so that the done pile, the score and the run counter all have something
// to reset. The new deal is checked by counting: 78 cards on table and stock together and six of
// each value, so no card is lost in the done pile or dealt twice.
TEST_F(SpiderGameTest, RestartDealsTheSame78CardsAgainAndResetsScoreAndRuns) {
    open();
    dealt();
    lay({runOf(13, 2)}, {1}, true);
    game->registerFirstInput();
    game->requestDrawStack(0);
    ASSERT_EQ(game->solGame->solvedStacks, 1);
    game->confirmEndGame(cards::GameController::endManual);
    game->startNewGame();
    dealt();
    int total = stock().numCards();
    std::array<int, 14> values{};
    for (int p = 0; p < pileCount; ++p) {
        total += pile(p).numCards();
        for (const auto& card : pile(p).cards) ++values[static_cast<size_t>(card->model->val)];
    }
    for (const auto& card : stock().cards) ++values[static_cast<size_t>(card->model->val)];
    EXPECT_EQ(total, deckSize);
    for (int v = 1; v <= 13; ++v) EXPECT_EQ(values[static_cast<size_t>(v)], 6) << v;
    EXPECT_EQ(game->doneStack->numCards(), 0);
    EXPECT_EQ(stock().numCards(), 40);
    EXPECT_FLOAT_EQ(game->solGame->score, 0.0f);
    EXPECT_EQ(text(game->spiderTimerView->stackLabel), "0 / 6");
    EXPECT_EQ(game->deck->numCards(), deckSize);
}

// In solo play the pause ends when the app returns, with no dialog in between. The back key then
// opens the end-game dialog, and pressing it again closes the dialog with the round still going.
TEST_F(SpiderGameTest, TheAppsTripsToTheBackgroundAndTheBackKey) {
    open();
    dealt();
    game->registerFirstInput();
    run(1.0f);
    t.engine.setAppPaused(true);
    EXPECT_FALSE(game->timeFlowing);
    EXPECT_FALSE(game->isInputActive());
    EXPECT_FALSE(game->pauseGameDialog->shown) << "solo play resumes by itself";
    t.engine.setAppPaused(false);
    t.step();
    EXPECT_TRUE(game->timeFlowing);
    EXPECT_TRUE(game->isInputActive());

    t.pointer.key(engine::Key::Back);
    t.step();
    EXPECT_TRUE(game->endGameDialog->shown) << "the back key asks to end the game";
    EXPECT_FALSE(game->isInputActive());
    EXPECT_FALSE(game->timeFlowing);
    // Half a second passes between the two key presses, and again before the check, so the dialog
    // has time to open and close.
    run(0.5f);
    t.pointer.key(engine::Key::Back);
    t.step();
    run(0.5f);
    EXPECT_FALSE(game->endGameDialog->shown) << "and again cancels";
    EXPECT_TRUE(game->isInputActive());
    EXPECT_FALSE(game->gameDone);
}

TEST_F(SpiderGameTest, InTournamentModeATripToTheBackgroundWaitsBehindThePauseDialog) {
    // Must be set before open(), since the round's length is read back as soon as the game is
    // dealt. Returning to the app leaves the round stopped until unpauseGame() is called.
    app::VarnexBuildConfig::Instance().TourneyEnabled = true;
    open();
    dealt();
    EXPECT_FLOAT_EQ(game->timeMax, 300.0f) << "a tournament round lasts five minutes";
    game->registerFirstInput();
    t.engine.setAppPaused(true);
    EXPECT_TRUE(game->pauseGameDialog->shown);
    t.engine.setAppPaused(false);
    run(1.0f);
    EXPECT_FALSE(game->timeFlowing);
    EXPECT_FALSE(game->isInputActive());
    game->unpauseGame();
    t.step();
    EXPECT_TRUE(game->timeFlowing);
    EXPECT_TRUE(game->isInputActive());
}

namespace {

// The Spider product in tournament mode over the local platform: its lobby, a match file and
// the results file.
class SpiderTournamentEndToEndTest : public SpiderGameTest {
protected:
    // Runs the solo setup first and then overrides parts of it: tournament mode goes on, the
    // product is set to Spider, and a local platform with one match takes over. That match carries
    // its own round time of 240 seconds and 70 points for a turned card, both unlike the defaults,
    // so the test can tell that its rules reached the game.
    void SetUp() override {
        SpiderGameTest::SetUp();
        app::VarnexBuildConfig::Instance().TourneyEnabled = true;
        app::VarnexBuildConfig::Instance().ActiveConfig = app::AppModel::GameConfig::Spider;
        t.engine.store().setInt("FTUE_seen_spider", 1);
        local = testing_support::installLocalTourney(t.engine.scenes(), folder.path(), R"({"matches": [
            {"id": "s-points", "name": "Points", "seed": 5, "rules": {"RoundTime": 240, "ScoreTableFlip": 70},
             "cash": false, "entryPoints": 3}]})");
        app::MultiplayerModel::link({app::AppModel::TourneyEnabled, [] {
                                         return std::shared_ptr<platform::MatchDelegate>(
                                             app::VarnexTourneyDelegateCommon::instance);
                                     }});
        t.engine.scenes().add(app::AppModel::HomeScene(),
                              [](engine::Scene& scene) { app::buildAppStartup(scene); });
    }
    void TearDown() override {
        // The product setting is global, so it goes back to Klondike before the rest is torn down.
        app::VarnexBuildConfig::Instance().ActiveConfig = app::AppModel::GameConfig::Klondike;
        SpiderGameTest::TearDown();
    }
    // Takes the button's position as screen coordinates directly, where tapButton() sends it
    // through the main camera. The lobby, dialog and summary buttons are tapped this way.
    engine::Vec2 overlayPoint(const engine::Button& button) const {
        const engine::Vec3 at = button.transform().position();
        return {at.x, at.y};
    }
    // A top card that goes onto another pile's top card, or null.
    std::pair<PlayingCard*, CardStack*> someMove() {
        for (int from = 0; from < pileCount; ++from)
            for (int to = 0; to < pileCount; ++to) {
                PlayingCard* top = pile(from).topCard();
                if (from != to && top && pile(to).numCards() > 0 && pile(to).canAdd(top) &&
                    pile(from).willFlipAfter(top))
                    return {top, &pile(to)};
            }
        return {nullptr, nullptr};
    }

    engine::test::TempFolder folder;
    std::shared_ptr<platform::LocalTourney> local;
};

}  // namespace

// Goes through the app as a player would: home scene, lobby, play button, one scoring move, the
// back key, End Game, and submit on the summary. The score must be the same on the summary and in
// the line read back from the results file, and submitting must end in the lobby scene.
TEST_F(SpiderTournamentEndToEndTest, AMatchEndToEndFromTheLobbyToTheResultsLine) {
    t.engine.scenes().loadNow(app::AppModel::HomeScene());
    app::MultiplayerModel::Launch();
    t.step();
    auto* lobby = t.scene().findObjectOfType<platform::TourneyLobby>();
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(lobby->playButton("s-points"));
    tapAt(overlayPoint(*lobby->playButton("s-points")));
    t.step();
    ASSERT_EQ(t.engine.scenes().activeScene(), spider::spiderSceneName);
    game = SpiderSolitaireGameController::instance.get();
    ASSERT_TRUE(game);
    dealt();
    EXPECT_FLOAT_EQ(game->timeNow, 240.0f) << "the match's round time";
    EXPECT_FLOAT_EQ(game->solGame->scorePtsTableFlip, 70.0f) << "the match's points";

    auto move = someMove();
    // The match's seed decides the deal, so a suitable move may not be there at first. The stock
    // is dealt up to five times, which is all it holds, until one turns up.
    for (int deal = 0; deal < 5 && !move.first; ++deal) {
        tap(*stock().cards.back());
        run(0.6f);
        move = someMove();
    }
    ASSERT_TRUE(move.first) << "the match's deal offers a move that turns a card";
    drag(*move.first, *move.second);
    EXPECT_FLOAT_EQ(game->solGame->score, 70.0f);

    t.pointer.key(engine::Key::Back);
    t.step();
    ASSERT_TRUE(game->endGameDialog->shown);
    // The dialog gets half a second to open before its button is looked up by name and tapped.
    run(0.5f);
    engine::Button* endButton = nullptr;
    for (auto* b : game->endGameDialog->sceneObject().getComponentsInChildren<engine::Button>())
        if (b->sceneObject().name() == "End Game") endButton = b;
    ASSERT_TRUE(endButton);
    tapAt(overlayPoint(*endButton));
    ASSERT_TRUE(game->gameDone);
    run(8.0f);
    ASSERT_TRUE(game->scoreSummaryView->isVisible);
    const int final = engine::Mathf::roundToInt(game->solGame->score);
    EXPECT_GT(final, 70) << "the turned card and a time bonus for the one card of 30";
    EXPECT_EQ(text(game->scoreSummaryView->finalValue), foundation::Formatter::commaSep(final));

    tapAt(overlayPoint(*game->scoreSummaryView->submitBtn));
    run(1.0f);
    const auto line = platform::ResultsFile(local->resultsPath()).readLast();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->matchId, "s-points");
    EXPECT_DOUBLE_EQ(line->score, final) << "the score the summary showed";
    EXPECT_EQ(t.engine.scenes().activeScene(), platform::LocalTourney::lobbySceneName);
}

// The finger stays down while time runs out, so the game itself has to let go of the card. It must
// be back in pile 0 and no longer marked as dragged before the finger lifts. After a restart from
// the summary a fresh drag has to work, which it would not if the old drag were still pending.
TEST_F(SpiderGameTest, ACardHeldAtTimeUpGoesBackAndARestartLeavesEveryCardDraggable) {
    open();
    dealt();
    PlayingCard& held = *pile(0).cards.back();
    const engine::Vec2 from = grip(held);
    const engine::Vec2 to = grip(*pile(1).cards.back());
    t.pointer.touchDown(from);
    t.step();
    for (int i = 1; i <= 8; ++i) {
        t.pointer.touchMove(from + (to - from) * (static_cast<float>(i) / 8.0f));
        t.step();
    }
    ASSERT_TRUE(game->isDraggingCard());
    // Shortens the round to a tenth of a second instead of playing it out, and the 0.2 s that
    // follow carry it past zero.
    game->timeNow = 0.1f;
    run(0.2f);
    ASSERT_TRUE(game->timedOut());
    EXPECT_FALSE(game->isDraggingCard()) << "the held card goes back at once";
    EXPECT_NE(held.state, PlayingCard::CardState::Dragging);
    EXPECT_EQ(held.parentStack.get(), &pile(0));
    t.pointer.touchUp();
    t.step();
    run(8.0f);
    ASSERT_TRUE(game->gameDone);
    const engine::Vec3 restart = game->scoreSummaryView->restartBtn->transform().position();
    tapAt({restart.x, restart.y});
    dealt();
    PlayingCard& next = *pile(2).cards.back();
    const engine::Vec2 at = grip(next);
    t.pointer.touchDown(at);
    t.step();
    for (int i = 1; i <= 8; ++i) {
        t.pointer.touchMove(at + engine::Vec2{0.0f, -8.0f * static_cast<float>(i)});
        t.step();
    }
    EXPECT_TRUE(game->isDraggingCard()) << "a card of the new game drags";
    EXPECT_EQ(next.state, PlayingCard::CardState::Dragging);
    t.pointer.touchUp();
    t.step();
}

// --- the stop x phase table ---

namespace {

// Adapts the spider fixture to the shared stop-and-phase table: the driver's calls become gestures
// and queries on this game, and the parameter picks the row to play. The methods that start a
// phase report whether it really began, judged by the game's state where the code reads it back.
class SpiderStopPhaseTest : public SpiderGameTest,
                            public testing_support::StopPhaseDriver,
                            public ::testing::WithParamInterface<testing_support::StopPhase> {
protected:
    cards::GameController& flow() override { return *game; }
    // Both bases have a run(), so this one forwards to the fixture's by its qualified name; an
    // unqualified call would call itself.
    void run(float seconds) override { SpiderGameTest::run(seconds); }
    void load() override { open(); }
    // The first pile's top card held over the second pile.
    bool holdCard() override {
        // Leaves the finger down over pile 1, so the drag stays open until releaseHeld() or until
        // the game ends it. The result is always true; holding() tells whether the card is really
        // held.
        const engine::Vec2 from = grip(*pile(0).cards.back());
        held_ = grip(*pile(1).cards.back());
        t.pointer.touchDown(from);
        t.step();
        for (int i = 1; i <= 8; ++i) {
            t.pointer.touchMove(from + (held_ - from) * (static_cast<float>(i) / 8.0f));
            t.step();
        }
        return true;
    }
    bool holding() override { return game->isDraggingCard(); }
    void releaseHeld() override {
        t.pointer.touchUp();
        t.step();
    }
    // A deal from the stock: a card flying to every pile.
    bool startMove() override {
        // The cards leave the stock as soon as the deal starts, so a smaller stock right after the
        // tap shows that it was accepted while the cards are still flying.
        const int before = stock().numCards();
        tap(*stock().cards.back());
        return stock().numCards() < before;
    }
    // The last free run laid on its pile: the finish merges what is left.
    bool startFinish() override {
        // The same table as in the automatic finish test: the Ace on the Two leaves one face-up
        // run per pile, and gameSolving tells that the finish has begun.
        lay({runOf(13, 8), runOf(7, 2), runOf(1, 1), runOf(4, 1), runOf(13, 10), runOf(9, 5)}, {}, false);
        drag(*pile(2).cards.back(), pile(1));
        return game->gameSolving;
    }
    void tryChange() override {
        // Tries what a tap can do at this moment: a stock deal, then the top card of each pile.
        // Comparing tableLayout() before and after shows whether any of it got through.
        if (stock().numCards() > 0) tap(*stock().cards.back());
        for (int i = 0; i < pileCount; ++i)
            if (pile(i).numCards() > 0) tap(*pile(i).cards.back());
    }
    std::string tableLayout() override {
        // Includes the stock and the done pile and marks face-down cards, so a dealt, moved,
        // removed or turned card alters the text. The bars keep equal cards in different piles
        // apart.
        std::string out = contents(stock()) + "|" + contents(*game->doneStack) + "|";
        for (int i = 0; i < pileCount; ++i) out += contents(pile(i)) + "|";
        return out;
    }
    void backKey() override {
        t.pointer.key(engine::Key::Back);
        t.step();
    }
    void setAppPaused(bool paused) override {
        t.engine.setAppPaused(paused);
        t.step();
    }
    std::string summaryScore() override {
        // Returns an empty string while there is no summary view or no label in it, so it can be
        // asked for in any phase.
        const auto& summary = game->scoreSummaryView;
        return summary && summary->finalValue ? summary->finalValue->text() : "";
    }

    engine::Vec2 held_;
};

}  // namespace

TEST_P(SpiderStopPhaseTest, EveryStopDuringEveryPhaseThenItsCloser) {
    testing_support::runStopPhaseRow(*this, GetParam());
}

// Creates one test for each row that allStopPhases() returns, named by stopPhaseName, so a failing
// combination can be run by itself.
INSTANTIATE_TEST_SUITE_P(Rows, SpiderStopPhaseTest, ::testing::ValuesIn(testing_support::allStopPhases()),
                         testing_support::stopPhaseName);
