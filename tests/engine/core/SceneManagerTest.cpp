/*
 * Drives scene loads through a TestEngine and checks when they take effect: loadNow builds a
 * registered scene at once, while load leaves a request that is applied at the end of a step.
 * Small components append their hook names to the shared calls list, or ask for further loads from
 * inside their hooks, so the order of events can be compared as text. SetUp empties that list and
 * registers home and game for each test; a test that cares only about a later step clears it
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

std::vector<std::string> calls;

struct Waker : Component {
    std::string tag;
    explicit Waker(std::string t) : tag(std::move(t)) {}
    void onCreate() override { calls.push_back(tag + ".create"); }
    void onFirstFrame() override { calls.push_back(tag + ".first"); }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        t.engine.scenes().add("home", [](Scene& s) {
            auto& root = s.create("homeRoot");
            root.addComponent<Waker>("H1");
            s.create("homeChild", &root).addComponent<Waker>("H2");
        });
        t.engine.scenes().add("game", [](Scene& s) {
            s.create("gameRoot").addComponent<Waker>("G1");
            s.create("gameOther").addComponent<Waker>("G2");
        });
    }
    TestEngine t;
};

TEST_F(SceneManagerTest, EveryCreateOfALoadRunsBeforeAnyFirstFrame) {
    t.engine.scenes().loadNow("home");
    t.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"H1.create", "H2.create", "H1.first", "H2.first"}));
    EXPECT_EQ(t.engine.scenes().activeScene(), "home");
}

TEST_F(SceneManagerTest, LoadAppliesAtTheEndOfTheFrameAndDestroysWhatIsNotKept) {
    t.engine.scenes().loadNow("home");
    auto& kept = t.create("kept");
    auto& keptChild = t.create("keptChild", &kept);
    keptChild.keepAcrossLoads();  // keeps the whole tree from its root
    // Held as Refs because the load destroys both objects, and the checks after the step must
    // still be able to ask whether they are alive.
    Ref<SceneObject> home(t.scene().find("homeRoot"));
    Ref<SceneObject> homeChild(t.scene().find("homeChild"));
    // Puts a second on the clock, so the zero expected after the step shows that the load reset
    // it.
    t.backend.stepSeconds(1.0f);
    EXPECT_NEAR(t.engine.clock().timeSinceSceneLoad(), 1.0f, 1e-4f);

    struct Loader : Component {
        void onFrame() override {
            // The component survives the load together with kept, so without this flag each later
            // frame would ask for game again.
            if (asked) return;
            asked = true;
            Engine::current().scenes().load("game");
            seenDuringFrame = Engine::current().scene().find("homeRoot") != nullptr;
        }
        bool asked = false;
        bool seenDuringFrame = false;
    };
    auto& loader = kept.addComponent<Loader>();
    calls.clear();
    t.step();
    EXPECT_TRUE(loader.seenDuringFrame) << "the old scene lives until the end of the frame";
    EXPECT_FALSE(home);
    EXPECT_FALSE(homeChild);
    EXPECT_TRUE(Ref<SceneObject>(kept));
    EXPECT_EQ(kept.child(0), &keptChild);
    EXPECT_NE(t.scene().find("gameRoot"), nullptr);
    EXPECT_EQ(t.engine.clock().timeSinceSceneLoad(), 0.0f);
    // Only create hooks are expected: the load is applied after the step's frame hooks have run,
    // so G1 and G2 have not had a first frame yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"G1.create", "G2.create"}));
}

TEST_F(SceneManagerTest, LastRequestInAFrameWins) {
    LogCapture log;
    t.engine.scenes().load("game");
    t.engine.scenes().load("nowhere");  // unregistered: logged, does not replace the request
    t.engine.scenes().load("home");
    t.step();
    EXPECT_EQ(t.engine.scenes().activeScene(), "home");
    EXPECT_EQ(t.scene().find("gameRoot"), nullptr);
    EXPECT_EQ(log.texts(LogLevel::Error), (std::vector<std::string>{"Scene 'nowhere' is not registered"}));
}

// Runs an action from a hook, as a scene's own controller would.
struct OnHook : Component {
    std::string tag;
    std::function<void()> create, destroy;
    explicit OnHook(std::string t) : tag(std::move(t)) {}
    void onCreate() override {
        // Calling an empty std::function throws, so a hook that was given no action is skipped.
        if (create) create();
    }
    void onFrame() override { calls.push_back(tag + ".frame"); }
    void onDestroy() override {
        if (destroy) destroy();
    }
};

// A load asked for while a load is being applied is applied in the same frame end, so the scene
// in between never runs a frame nor is drawn.
TEST_F(SceneManagerTest, LoadAskedDuringALoadIsAppliedInTheSameFrame) {
    enum class From { BuilderCreate, UnloadDestroy };
    SceneManager& scenes = t.engine.scenes();
    scenes.add("between", [&scenes](Scene& s) {
        // The action is assigned after addComponent returns, so it relies on the load holding
        // onCreate back. If onCreate ran inside addComponent, create would still be empty and game
        // would not be asked for.
        s.create("betweenRoot").addComponent<OnHook>("between").create = [&scenes] { scenes.load("game"); };
    });
    scenes.add("leaving", [&scenes](Scene& s) {
        s.create("leavingRoot").addComponent<OnHook>("hook").destroy = [&scenes] { scenes.load("game"); };
    });
    scenes.add("plain", [](Scene& s) { s.create("plainRoot").addComponent<Waker>("P"); });
    // In the first case between is applied over home and its onCreate asks for game. In the
    // second, tearing down leaving for plain runs onDestroy, which asks for game. Both must end in
    // game after one step.
    for (From from : {From::BuilderCreate, From::UnloadDestroy}) {
        scenes.loadNow(from == From::BuilderCreate ? "home" : "leaving");
        scenes.load(from == From::BuilderCreate ? "between" : "plain");
        calls.clear();
        t.step();
        EXPECT_EQ(scenes.activeScene(), "game") << static_cast<int>(from);
        EXPECT_FALSE(scenes.pendingLoad().has_value()) << static_cast<int>(from);
        EXPECT_EQ(t.scene().find("betweenRoot"), nullptr);
        EXPECT_EQ(t.scene().find("plainRoot"), nullptr);
        // Gives a leftover in-between scene a chance to run a frame, which would then show up in
        // calls.
        t.step();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "between.frame"), 0) << static_cast<int>(from);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "P.first"), 0) << static_cast<int>(from);
    }
}

TEST_F(SceneManagerTest, EndlessChainOfLoadsIsCutAtTheCapAndGoesOnNextFrame) {
    LogCapture log;
    SceneManager& scenes = t.engine.scenes();
    int builds = 0;
    // ping and pong ask for each other from onCreate, so applying one load leaves the next one
    // waiting and the chain cannot end by itself.
    scenes.add("ping", [&](Scene& s) {
        ++builds;
        s.create("pingRoot").addComponent<OnHook>("hook").create = [&scenes] { scenes.load("pong"); };
    });
    scenes.add("pong", [&](Scene& s) {
        ++builds;
        s.create("pongRoot").addComponent<OnHook>("hook").create = [&scenes] { scenes.load("ping"); };
    });
    scenes.load("ping");
    t.step();
    // With a cap of N, the first step builds N scenes and leaves the next request pending. The
    // second step starts from that request and builds N more, giving 2N builds and one error for
    // each step.
    EXPECT_EQ(builds, SceneManager::maxChainedLoads);
    EXPECT_TRUE(scenes.pendingLoad().has_value()) << "the chain goes on next frame, nothing is dropped";
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    t.step();
    EXPECT_EQ(builds, 2 * SceneManager::maxChainedLoads);
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
}

TEST_F(SceneManagerTest, ThrowingBuilderIsLoggedAndWhatItBuiltStays) {
    LogCapture log;
    t.engine.scenes().add("broken", [](Scene& s) {
        s.create("half");
        // Thrown once half exists. Nothing in the test catches it, so loadNow has to log it and
        // return normally for the checks below to run.
        throw std::runtime_error("missing art");
    });
    t.engine.scenes().loadNow("broken");
    EXPECT_NE(t.scene().find("half"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Exception, "building scene 'broken': missing art"));
}

}  // namespace
