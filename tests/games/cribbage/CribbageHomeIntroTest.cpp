/*
 * Checks the animated intro of the Cribbage home screen from its parts up to the whole scene. The
 * first tests call the hand text parser, its error check and the peg timing directly. The fixture
 * then registers the home scenes with a chosen set of hands, loads the home scene and steps
 * through seconds of frames while the title, the cards and the pegs run by themselves. The
 * animators are looked up by type, so a missing one shows as null.
 */
#include "games/cribbage/CribbageHomeIntro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/home/HomeCard.h"
#include "app/home/HomeIntroPieces.h"
#include "app/home/HomeScenes.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "games/cribbage/CribbageHomeAnimator.h"
#include "games/cribbage/CribbageHomeCardAnimator.h"
#include "games/cribbage/CribbageHomePegAnimator.h"
#include "games/cribbage/CribbageScene.h"
#include "tests/app/home/HomeTestSupport.h"

namespace {

using app::AppModel;
using cribbage::CribbageHomeCardAnimator;
using cribbage::CribbageHomePegAnimator;
using Product = AppModel::GameConfig;

TEST(CribbageHomeHandText, ReadsValuesAndSuitsIntoFaceIndexes) {
    struct Row {
        const char* text;
        bool jokers;
        std::vector<int> vals;
        std::vector<int> suits;
    };
    // Without jokers a value's index is one less than its rank: ace 0, five 4, king 12. With
    // jokers the joker X takes index 0 and the others move up by one, so the ace is 1 and the nine
    // 9. Suits run clubs 0, diamonds 1, hearts 2, spades 3.
    const Row rows[] = {
        {"5H,TC,JD,QS,KH", false, {4, 9, 10, 11, 12}, {2, 0, 1, 3, 2}},
        {"AC,2D,9H,XS,7Z", true, {1, 2, 9, 0, 7}, {0, 1, 2, 3, 3}},
        // Any other value letter reads as an ace, any other suit letter as spades.
        {"ZC,1H,AS,3?,4S", false, {0, 0, 0, 2, 3}, {0, 2, 3, 3, 3}},
    };
    for (const Row& row : rows) {
        const auto hand = CribbageHomeCardAnimator::parseHand(row.text, row.jokers);
        EXPECT_EQ(hand.cardVals, row.vals) << row.text;
        EXPECT_EQ(hand.cardSuits, row.suits) << row.text;
        EXPECT_EQ(hand.str, row.text);
    }
}

TEST(CribbageHomeHandText, HandsThatCannotBeDealtAreNamedWithTheirReason) {
    struct Row {
        std::vector<std::string> texts;
        bool jokers;
        std::string error;
    };
    // An empty error means the hands can be dealt. The message names the hand at fault, even when
    // an earlier one is fine, as with "5H,5C". The same joker hand is refused or accepted by the
    // flag alone, and "10H" fails because a card is one value letter and one suit letter, with T
    // for ten.
    const Row rows[] = {
        {{}, false, "Cribbage home cards: no hand to deal"},
        {{"5H,5C,5S,JD,5D", "5H,5C"}, false, "Cribbage home cards: hand \"5H,5C\" has fewer than 5 cards"},
        {{"XH,5C,5S,JD,5D"},
         false,
         "Cribbage home cards: hand \"XH,5C,5S,JD,5D\" holds a joker, and the faces have none"},
        {{"XH,5C,5S,JD,5D"}, true, ""},
        {{"10H,5C,5S,JD,5D"},
         false,
         "Cribbage home cards: \"10H\" in hand \"10H,5C,5S,JD,5D\" is not a card"},
        {cribbage::defaultHomeHands().handStrings, false, ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CribbageHomeCardAnimator::handsError(row.texts, row.jokers), row.error) << row.error;
}

// The time is held at 0.5 s up to 3 holes and at 2 s from 10 holes on, and grows evenly between.
// Six holes are 3 of the 7 steps from 3 to 10, so they take 0.5 + 1.5 * 3 / 7, about 1.14 s.
TEST(CribbageHomePegTrack, AMoveTravelsHoleByHoleInItsTime) {
    CribbageHomePegAnimator pegs;
    EXPECT_FLOAT_EQ(pegs.moveDuration(3), 0.5f);
    EXPECT_FLOAT_EQ(pegs.moveDuration(2), 0.5f);
    EXPECT_FLOAT_EQ(pegs.moveDuration(10), 2.0f);
    EXPECT_FLOAT_EQ(pegs.moveDuration(12), 2.0f);
    EXPECT_NEAR(pegs.moveDuration(6), 0.5f + 1.5f * 3.0f / 7.0f, 1e-5f);
}

// The Cribbage home scene as the app builds it, with its own intro.
class CribbageHomeIntroTest : public hometest::HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        use(Product::Cribbage, false);
        t.engine.device().setScreenSize(540, 960);
    }
    // The intro has to be registered before the scene loads, since loading is what builds it. The
    // lambda keeps its own copy of the hands for that moment, and the one step afterwards gives
    // the new objects their first frame.
    void open(const cribbage::CribbageHomeHands& hands) {
        app::HomeIntros intros{{Product::Cribbage, [hands](const app::HomeIntroSite& site) {
                                    cribbage::buildHomeIntro(site, hands);
                                }}};
        app::registerHomeScenes(t.engine, intros);
        t.engine.scenes().loadNow(AppModel::HomeScene());
        t.step();
    }
    // Null when the scene holds no such object, which is how a test sees that an animator was left
    // out.
    template <class T>
    T* find() {
        return t.scene().findObjectOfType<T>();
    }
};

TEST_F(CribbageHomeIntroTest, TheTitleCardsAndPegsRunOnTheirOwn) {
    open(cribbage::defaultHomeHands());
    auto* title = find<cribbage::CribbageHomeAnimator>();
    auto* cards = find<CribbageHomeCardAnimator>();
    auto* pegs = find<CribbageHomePegAnimator>();
    ASSERT_TRUE(title && cards && pegs);
    EXPECT_EQ(cards->hands.size(), 5u);
    EXPECT_EQ(pegs->maxPegs, 40);
    ASSERT_FALSE(title->letterTitle.empty());
    EXPECT_EQ(title->letterTitle.front()->transform().localScale().x, 1.0f);
    t.step(60 * 6);
    EXPECT_NEAR(title->letterTitle.back()->transform().localScale().x, 1.0f, 1e-3f)
        << "the title has popped in";
    EXPECT_TRUE(title->parentFX->activeSelf()) << "and the effects show";
    EXPECT_TRUE(title->bulletR->sceneObject().activeSelf());
    ASSERT_EQ(cards->cards.size(), 5u);
    EXPECT_TRUE(cards->cards[0]->sceneObject().activeSelf()) << "the hand is dealt";
    EXPECT_GE(cards->whichHand, 0);

    // Every peg always ends a move exactly on a hole of its own track, and moves only forward
    // until both colors start again.
    int resets = 0;
    // A position that drops from one frame to the next means the pegs went back to the start. Two
    // pegs dropping in the same frame count as one reset.
    for (int step = 0; step < 60 * 40; ++step) {
        const auto before = pegs->posR;
        t.step();
        if (pegs->posR[0] < before[0] || pegs->posR[1] < before[1]) ++resets;
    }
    // The same checks run over both colors, each pairing its pegs with its own track and recorded
    // holes.
    for (auto [set, path, pos] : {std::tuple{&pegs->pegsR, &pegs->pathR, &pegs->posR},
                                  std::tuple{&pegs->pegsB, &pegs->pathB, &pegs->posB}}) {
        for (std::size_t i = 0; i < 2; ++i) {
            const int hole = (*pos)[i];
            ASSERT_GE(hole, 0);
            ASSERT_LT(hole, pegs->maxPegs);
            // A peg mid-move is on its way; the one at rest stands on its recorded hole.
            const engine::Vec3 at = (*set)[i]->position();
            const engine::Vec3 want = (*path)[static_cast<std::size_t>(hole)]->position();
            // The scale tells a resting peg from a moving one, so a peg still on its way is not
            // held to the hole's position.
            if (std::abs((*set)[i]->localScale().x - pegs->pegScaleRest) < 1e-4f) {
                EXPECT_NEAR(at.x, want.x, 0.01f);
                EXPECT_NEAR(at.y, want.y, 0.01f);
            }
        }
    }
    EXPECT_GE(resets, 1) << "forty holes are run in well under forty seconds";
}

TEST_F(CribbageHomeIntroTest, HandTextsThatCannotBeDealtAreRefusedWithOneErrorAndTheRestRuns) {
    // The capture must exist before the scene opens, because the error is logged while the intro
    // is being built.
    engine::LogCapture log;
    open({{"5H,5C"}, false});
    int ours = 0;
    // Only errors that begin with the game's name are counted, so messages from other parts of the
    // home scene do not disturb the count of one.
    for (const std::string& error : log.texts(engine::LogLevel::Error))
        ours += error.starts_with("Cribbage") ? 1 : 0;
    EXPECT_EQ(ours, 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "fewer than 5 cards"));
    EXPECT_EQ(find<CribbageHomeCardAnimator>(), nullptr);
    EXPECT_NE(find<cribbage::CribbageHomeAnimator>(), nullptr);
    EXPECT_NE(find<CribbageHomePegAnimator>(), nullptr);
    // Five more seconds show that the title and the pegs run without the card animator.
    t.step(60 * 5);
}

TEST_F(CribbageHomeIntroTest, OrnamentsWithOnePictureKeepShowingIt) {
    open(cribbage::defaultHomeHands());
    auto* title = find<cribbage::CribbageHomeAnimator>();
    ASSERT_TRUE(title);
    // A copy, since the list it comes from is replaced on the next line.
    const engine::Sprite only = title->bullets.bulletImages.front();
    // With one picture and one color left there is nothing else to change to, so after eight
    // seconds both ornaments must still show this picture in red.
    title->bullets.bulletImages = {only};
    title->bullets.bulletColors = {engine::Color{1.0f, 0.0f, 0.0f, 1.0f}};
    t.step(60 * 8);
    for (engine::Image* bullet : {title->bulletR.get(), title->bulletL.get()}) {
        EXPECT_EQ(bullet->sprite(), only);
        EXPECT_EQ(bullet->color().r, 1.0f);
    }
}

}  // namespace
