/*
 * Steps a home intro mover through a test scene and checks where it puts cards, logo, buttons and
 * label, and when its sounds begin. The fixture makes the scene objects while it is constructed,
 * the sounds in SetUp, and the mover when a test calls mover(). Tests change the lists before that
 * call and the optional links after it, but before the first step, because the mover does its
 * starting work in that step. The active product, the audio flag and the frame-rate time are
 * static, so they outlast a mover.
 */
#include "app/home/HomeCardMover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/AppModel.h"
#include "app/sound/AudioPanel.h"
#include "app/sound/HomeAudioModel.h"
#include "engine/base/Clock.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"
#include "foundation/device/DeviceMonitor.h"
#include "foundation/tween/AnimAutoScale.h"
#include "tests/app/sound/SoundTestSupport.h"

namespace {

using app::AppModel;
using app::HomeCardMover;
using Product = AppModel::GameConfig;

// The home intro over a logo, two cards for each of two products, one scaled-in part, two
// buttons and a label, with the home sounds of the fixture's sources.
class HomeCardMoverTest : public soundtest::SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // The active product is static, so each test starts from Klondike whatever ran before, and
        // TearDown puts it back.
        AppModel::setActiveConfig(Product::Klondike);
        auto& soundsObject = t.create("sounds");
        sounds = &soundsObject.addComponent<app::HomeAudioModel>();
        sounds->music = &source("music_1", 1.0f, 60.0f, true);
        sounds->cardArrive = &source("cardArrive", 1.0f, 0.2f);
        sounds->dorvSpin = &source("dorvSpin", 1.0f, 0.5f);
        sounds->dorvSpinDone = &source("dorvSpinDone", 1.0f, 0.5f);
        sounds->buttonShow = &source("buttonShow", 1.0f, 0.2f);
    }
    void TearDown() override {
        AppModel::setActiveConfig(Product::Klondike);
        SoundFixture::TearDown();
    }

    // Called by the member initializers below, which works because the inherited `t` is
    // constructed before them.
    engine::Transform* placement(const std::string& name) { return &t.create(name).transform(); }

    // Builds the mover; the test sets its lists before the first step.
    HomeCardMover& mover() {
        auto& m = t.create("mover").addComponent<HomeCardMover>();
        m.store = &store();
        m.audioModel = sounds;
        m.dorv = logo;
        // The lists are handed over here, so a test that wants one empty has to clear it before it
        // calls mover().
        m.klondikeCards = klondike;
        m.spiderCards = spider;
        m.scaleInParents = {part};
        m.buttons = buttons;
        m.buttonLabel = label;
        return m;
    }

    // Steps until `seconds` of scene time have passed since the mover's first frame.
    void runTo(float seconds) {
        while (t.engine.clock().timeSinceSceneLoad() < start + seconds - 1e-4f) t.step();
    }

    // A source has no voice until its cue starts it, so this tells whether the cue has come.
    bool rang(const engine::Ref<engine::AudioSource>& s) { return voice(*s).has_value(); }

    app::HomeAudioModel* sounds = nullptr;
    engine::Transform* logo = placement("logo");
    std::vector<engine::Transform*> klondike{placement("k0"), placement("k1")};
    std::vector<engine::Transform*> spider{placement("s0"), placement("s1")};
    engine::Transform* part = placement("part");
    std::vector<engine::Transform*> buttons{placement("b0"), placement("b1")};
    engine::TextLabel* label = &t.create("label").addComponent<engine::TextLabel>();
    // Scene time just before the mover's first frame. runTo() counts from it, and its small
    // tolerance keeps float rounding from adding a frame.
    float start = 0.0f;
};

TEST_F(HomeCardMoverTest, EachProductsIntroRunsOnItsOwnCardsAndEveryOtherOnKlondikes) {
    struct Case {
        Product product;
        bool klondikeMoves;
    };
    // The fixture has no card list for Poker, so it stands for the products that fall back on
    // Klondike's cards.
    const Case cases[] = {{Product::Klondike, true}, {Product::Spider, false}, {Product::Poker, true}};
    for (const auto& c : cases) {
        AppModel::setActiveConfig(c.product);
        // Both sets are parked at a spot the intro does not use, so the set that was touched gives
        // itself away.
        for (auto* card : klondike) card->setLocalPosition({7.0f, 7.0f, 0.0f});
        for (auto* card : spider) card->setLocalPosition({7.0f, 7.0f, 0.0f});
        auto& m = mover();
        t.step();
        // Only about half a second has passed, and the first card sets off at 1 s. The change seen
        // below is therefore the jump to the waiting place above, not the flight.
        t.step(30);
        const engine::Vec3 parked{7.0f, 7.0f, 0.0f};
        EXPECT_EQ(klondike[0]->localPosition() != parked, c.klondikeMoves) << AppModel::nameOf(c.product);
        EXPECT_EQ(spider[0]->localPosition() != parked, !c.klondikeMoves) << AppModel::nameOf(c.product);
        EXPECT_FALSE(m.cardsNeedAnimation);
        // The same cards serve the next case, so this mover must be gone before they are parked
        // again.
        t.scene().destroyNow(m.sceneObject());
    }
}

TEST_F(HomeCardMoverTest, OnItsFirstFrameItLoadsTheSettingsHidesThePanelAndStartsTheMusic) {
    store().setInt("AudioEnabled", 0);
    auto& panelObject = t.create("panel");
    auto& panel = panelObject.addComponent<app::AudioPanel>();
    panel.store = &store();
    auto& m = mover();
    m.audioPanel = &panel;
    t.step();
    EXPECT_FALSE(app::AudioModel::audioEnabled);
    EXPECT_FALSE(panelObject.activeSelf());
    EXPECT_EQ(app::AudioModel::activeMusic.get(), sounds->music.get());
    // The music plays although audioEnabled was loaded as false, so that flag does not hold it
    // back.
    EXPECT_TRUE(sounding(*sounds->music));
    EXPECT_LT(sounds->music->volume(), app::AudioModel::EffectiveVolume(0.6f)) << "fading in";
}

TEST_F(HomeCardMoverTest, TheIntroFollowsItsTimeline) {
    // Static and possibly left over from another test; cleared so that the value checked below
    // comes from this intro.
    foundation::DeviceMonitor::highFPSTime = 0.0f;
    mover();
    t.step();
    // The clock already includes the first frame, so its length is taken off to get the moment the
    // intro began.
    start = t.engine.clock().timeSinceSceneLoad() - t.engine.clock().deltaTime();
    EXPECT_NEAR(foundation::DeviceMonitor::highFPSTime, t.engine.clock().timeSinceSceneLoad() + 5.0f, 0.02f);
    EXPECT_EQ(logo->localScale().x, 0.0f) << "the logo starts from nothing";

    // Each cue is bracketed by a look 0.05 s before and one shortly after it, which is three
    // frames at 60 a second.
    runTo(0.95f);
    EXPECT_FALSE(rang(sounds->dorvSpin));
    EXPECT_FALSE(rang(sounds->cardArrive));
    EXPECT_EQ(klondike[0]->localPosition(), (engine::Vec3{0.0f, 500.0f, 0.0f})) << "waiting above";
    runTo(1.05f);
    EXPECT_TRUE(rang(sounds->dorvSpin)) << "a delay below 0 plays with the logo's start";
    EXPECT_TRUE(rang(sounds->cardArrive)) << "the first card sets off at 1 s";
    EXPECT_EQ(klondike[1]->localPosition(), (engine::Vec3{0.0f, 500.0f, 0.0f})) << "the second at 1.3 s";
    runTo(1.4f);
    EXPECT_LT(klondike[1]->localPosition().y, 500.0f);

    // Two cards: the buttons begin at 1 + 2 × 0.3 s.
    runTo(1.55f);
    EXPECT_NEAR(buttons[0]->localScale().x, 3.0f, 1e-3f);
    EXPECT_FALSE(rang(sounds->buttonShow));
    runTo(1.65f);
    EXPECT_TRUE(rang(sounds->buttonShow));
    EXPECT_LT(buttons[0]->localScale().x, 3.0f);

    runTo(4.2f);
    EXPECT_TRUE(rang(sounds->dorvSpinDone)) << "the logo's intro ends at 4 s";
    EXPECT_NEAR(logo->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(logo->eulerAngles().z, 0.0f, 1e-3f);
    EXPECT_NEAR(klondike[0]->localPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(buttons[1]->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(label->color().a, 1.0f, 1e-3f) << "the label faded in after the buttons";
}

TEST_F(HomeCardMoverTest, WithoutButtonsTheLabelNeverFadesIn) {
    buttons.clear();
    label->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    mover();
    // 300 frames are 5 s, longer than the whole intro, so a late fade would still be caught.
    t.step(300);
    EXPECT_FLOAT_EQ(label->color().a, 0.0f);
    EXPECT_NEAR(klondike[1]->localPosition().y, 0.0f, 1e-3f) << "the cards' intro still ran";
}

TEST_F(HomeCardMoverTest, WithoutCardsForTheProductNothingOfTheIntroHappens) {
    klondike.clear();
    auto& pulse = t.create("pulse").addComponent<Varnex::AnimAutoScale>();
    auto& m = mover();
    m.dorvAnimAfter = &pulse;
    t.step(300);
    // An intro that had begun would have set the logo to 0 and the buttons to 3, so a scale of 1
    // means neither was touched.
    EXPECT_EQ(logo->localScale().x, 1.0f);
    EXPECT_EQ(buttons[0]->localScale().x, 1.0f);
    EXPECT_FALSE(rang(sounds->dorvSpin));
    EXPECT_TRUE(pulse.enabled()) << "the logo's loop is left as the scene made it";
    EXPECT_TRUE(sounding(*sounds->music)) << "the music is the first frame's, not the intro's";
}

TEST_F(HomeCardMoverTest, TheLogosLoopIsOffDuringItsIntroAndOnAfter) {
    auto& pulse = t.create("pulse").addComponent<Varnex::AnimAutoScale>();
    auto& m = mover();
    m.dorvAnimAfter = &pulse;
    t.step();
    EXPECT_FALSE(pulse.enabled());
    // 250 frames are about 4.17 s, just past the end of the logo's intro at 4 s.
    t.step(60 * 4 + 10);
    EXPECT_TRUE(pulse.enabled());
}

}  // namespace
