/*
 * Loads scenes built by buildAppStartup and checks which start-up objects survive a scene change,
 * which copies remove themselves, and which scene follows a match callback. The fixture installs a
 * fake platform first and then registers the scenes; a test loads one, runs frames, and either
 * counts components in the scene or makes the fake begin or leave a match. The instances, the last
 * match record, the active config and the installed platform are static, so SetUp and TearDown put
 * back those that a test could leave changed. Scene results are read only after a frame has run.
 */
#include "app/tournament/AppStartup.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/config/AppModel.h"
#include "app/screens/TransitionView.h"
#include "app/tournament/SingletonManager.h"
#include "app/tournament/VarnexMatchDelegate.h"
#include "app/tournament/VarnexTourneyDelegateCommon.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "foundation/device/DeviceMonitor.h"
#include "platform/tourney/FakeTourney.h"
#include "platform/tourney/TourneyPlatform.h"
#include "tests/support/TestEngine.h"

namespace {

using app::SingletonManager;
using app::TransitionView;
using app::VarnexTourneyDelegateCommon;

// Walks the tree from the roots with an explicit stack and asks the predicate once per object. It
// does not look at whether an object is active.
size_t countOf(engine::Scene& scene, auto predicate) {
    size_t n = 0;
    std::vector<engine::SceneObject*> stack(scene.roots().begin(), scene.roots().end());
    while (!stack.empty()) {
        auto* o = stack.back();
        stack.pop_back();
        if (predicate(*o)) ++n;
        for (auto* c : o->children()) stack.push_back(c);
    }
    return n;
}

// Counts objects that carry a T, not the components themselves: two of them on one object would
// count as 1.
template <class T>
size_t componentsOf(engine::Scene& scene) {
    return countOf(scene, [](engine::SceneObject& o) { return o.getComponent<T>() != nullptr; });
}

// Two scenes of the app, each carrying the start-up objects the way every scene does.
class AppStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before a scene is loaded, since the start-up registers its match delegate with
        // the platform installed at that time.
        platform::TourneyPlatform::install(fake);
        VarnexTourneyDelegateCommon::lastMatchInfo.reset();
        t.engine.scenes().add("first", [](engine::Scene& s) { app::buildAppStartup(s); });
        t.engine.scenes().add("second", [](engine::Scene& s) { app::buildAppStartup(s); });
        // Empty scenes, so that a load started by a match callback has a target and the name of
        // the active scene is enough to check.
        for (const char* name : {"klondikeGame", "freecellSolitaireScene", "homeSceneShared", "homeScene"})
            t.engine.scenes().add(name, [](engine::Scene&) {});
    }
    void TearDown() override {
        // One test switches the config to Freecell; without this the next test would start with
        // it.
        app::AppModel::setActiveConfig(app::AppModel::GameConfig::Klondike);
        VarnexTourneyDelegateCommon::lastMatchInfo.reset();
        platform::TourneyPlatform::install(nullptr);
    }

    // Declared before the engine, so it is destroyed after it and outlives the scene objects.
    std::shared_ptr<platform::FakeTourney> fake = std::make_shared<platform::FakeTourney>();
    testing_support::TestEngine t;
};

TEST_F(AppStartupTest, TheFirstSceneMakesTheSingleInstancesAndEveryLaterOneItsCurtain) {
    t.engine.scenes().loadNow("first");
    t.step(2);
    ASSERT_TRUE(SingletonManager::instance);
    EXPECT_EQ(componentsOf<foundation::DeviceMonitor>(t.scene()), 1u);
    EXPECT_EQ(componentsOf<TransitionView>(t.scene()), 1u);
    ASSERT_TRUE(VarnexTourneyDelegateCommon::instance);
    EXPECT_EQ(fake->registeredDelegate, VarnexTourneyDelegateCommon::instance)
        << "registered, tournament mode or not";
    // Copies of both references, to be compared once the second scene has run its own start-up.
    auto kept = SingletonManager::instance;
    auto delegate = VarnexTourneyDelegateCommon::instance;

    t.engine.scenes().load("second");
    t.step(2);
    EXPECT_EQ(SingletonManager::instance, kept) << "the first start-up component stays the instance";
    EXPECT_EQ(VarnexTourneyDelegateCommon::instance, delegate) << "the match delegate is made once";
    // The second scene built a SingletonManager of its own. A count of 1 with the instance
    // unchanged means that the newcomer went away, not the first one.
    EXPECT_EQ(componentsOf<SingletonManager>(t.scene()), 1u) << "the copy removed itself";
    EXPECT_EQ(componentsOf<VarnexTourneyDelegateCommon>(t.scene()), 1u);
    EXPECT_EQ(componentsOf<foundation::DeviceMonitor>(t.scene()), 1u) << "no second frame-rate monitor";
    // The second scene's pop-up layer has a curtain of its own, and it is the curtain in use.
    ASSERT_TRUE(TransitionView::Instance);
    EXPECT_EQ(componentsOf<TransitionView>(t.scene()), 1u);
}

TEST_F(AppStartupTest, AnInactiveCurtainInTheLayerIsReusedAndDrawnOnTop) {
    t.engine.scenes().loadNow("first");
    t.step();
    auto& layer = *t.scene().find("PopupCanvas");
    auto* curtain = layer.getComponentInChildren<TransitionView>(true);
    ASSERT_NE(curtain, nullptr);
    // A sibling made after the curtain becomes the layer's last child. Without it the curtain
    // could already be last, and the order check below would prove nothing.
    t.scene().createRect("other", &layer);
    curtain->sceneObject().setActive(false);

    SingletonManager::instance->InitializeTransitionView(layer.getComponent<engine::Canvas>());
    EXPECT_TRUE(curtain->sceneObject().activeSelf());
    // Later children are drawn over earlier ones, so the last place puts the curtain on top.
    EXPECT_EQ(layer.children().back(), &curtain->sceneObject());
    EXPECT_EQ(layer.getComponentsInChildren<TransitionView>(true).size(), 1u) << "no second curtain";
}

TEST_F(AppStartupTest, ALaterDelegateComponentTakesItsWholeObjectWithIt) {
    t.engine.scenes().loadNow("first");
    t.step();
    auto& extra = t.create("extraDelegate");
    // An unrelated component, there to show that the whole object goes and not just the surplus
    // delegate.
    extra.addComponent<foundation::DeviceMonitor>();
    extra.addComponent<VarnexTourneyDelegateCommon>();
    // A Ref reads false once its object is destroyed, while the plain reference would dangle after
    // the step.
    engine::Ref<engine::SceneObject> ref(extra);
    t.step();
    EXPECT_FALSE(ref);
}

TEST_F(AppStartupTest, MatchBeginAndPlatformExitLoadTheProductsScenes) {
    // Set before the match begins, because the config decides that the game scene is
    // freecellSolitaireScene.
    app::AppModel::setActiveConfig(app::AppModel::GameConfig::Freecell);
    t.engine.scenes().loadNow("first");
    t.step();

    platform::MatchInfo match;
    match.id = "m1";
    fake->beginMatch(match);
    // Read before a frame runs: the record is written during the callback itself, whereas the
    // scene is checked after the step.
    ASSERT_TRUE(VarnexTourneyDelegateCommon::lastMatchInfo);
    EXPECT_EQ(VarnexTourneyDelegateCommon::lastMatchInfo->id, "m1");
    t.step();
    EXPECT_EQ(t.engine.scenes().activeScene(), "freecellSolitaireScene");

    // A new match over the game of an earlier one replaces the record and loads the game afresh.
    match.id = "m2";
    fake->beginMatch(match);
    t.step();
    EXPECT_EQ(VarnexTourneyDelegateCommon::lastMatchInfo->id, "m2");
    EXPECT_EQ(t.engine.scenes().activeScene(), "freecellSolitaireScene");

    // Leaving with a match on record and the Freecell config clears the record and goes to
    // homeSceneShared. The test below has no match and does not choose a config, and ends in
    // homeScene.
    fake->exitPlatform();
    t.step();
    EXPECT_FALSE(VarnexTourneyDelegateCommon::lastMatchInfo);
    EXPECT_EQ(t.engine.scenes().activeScene(), "homeSceneShared");
}

TEST_F(AppStartupTest, LeavingThePlatformWithNoMatchGoesHome) {
    t.engine.scenes().loadNow("first");
    t.step();
    fake->exitPlatform();
    t.step();
    EXPECT_FALSE(VarnexTourneyDelegateCommon::lastMatchInfo);
    EXPECT_EQ(t.engine.scenes().activeScene(), "homeScene");
}

}  // namespace
