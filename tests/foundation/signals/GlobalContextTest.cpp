/*
 * Covers the process-wide entry point to signals: binding listeners, registering a set of signals,
 * and firing them. Listeners bound before registration wait in a queue and are attached when it
 * happens, while firing before it is an error. The global object is created on demand or taken
 * from a scene, survives scene loads and removes later duplicates. The tests read the outcome from
 * a shared text log that the listeners write to, and from the scene itself.
 */
#include "foundation/signals/GlobalContext.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Engine.h"
#include "foundation/signals/TandrelSignals.h"
#include "foundation/signals/TimerCountdownSignal.h"
#include "tests/foundation/signals/SignalTestSupport.h"

using namespace foundation;
using namespace signaltest;

namespace {

class GlobalContextTest : public ::testing::Test {
protected:
    // Looks at root objects only, which is where both the scene builders and the first
    // registration put the global object.
    int globalContexts() {
        int n = 0;
        for (auto* root : t.scene().roots())
            if (root->getComponent<GlobalContext>()) ++n;
        return n;
    }

    testing_support::TestEngine t;
    engine::LogCapture capture;
    std::vector<std::string> log;
};

TEST_F(GlobalContextTest, FiringBeforeRegistrationIsAnApplicationError) {
    auto& d = dialog(t, log, "d");
    // Binding this early is allowed and merely queues the dialog. Only the firing fails, and the
    // empty log shows that the queued listener was not called directly.
    GlobalContext::BindSignals(d);
    EXPECT_FALSE(GlobalContext::IsSignalsRegistered());
    EXPECT_EQ(errorOf([] { GlobalContext::Invoke<SignalTests::PingSignal>(); }),
              "application: Attempted to invoke a signal with no SignalManager initialized");
    EXPECT_TRUE(log.empty());
}

// Two of four queued dialogs must be gone by registration, one through an explicit unbind and one
// because its object was destroyed while waiting. The remaining two answer in the order in which
// they asked.
TEST_F(GlobalContextTest, ObjectsQueuedBeforeRegistrationAreBoundAtItInRequestOrder) {
    auto& first = dialog(t, log, "first");
    auto& dropped = dialog(t, log, "dropped");
    auto& second = dialog(t, log, "second");
    auto& destroyed = dialog(t, log, "destroyed");
    GlobalContext::BindSignals(first);
    GlobalContext::BindSignals(dropped);
    GlobalContext::BindSignals(second);
    GlobalContext::BindSignals(destroyed);
    GlobalContext::UnbindSignals(dropped);
    t.scene().destroyNow(destroyed.sceneObject());

    GlobalContext::RegisterSignals(std::make_unique<TestContext>());
    EXPECT_TRUE(GlobalContext::IsSignalsRegistered());
    GlobalContext::Invoke<SignalTests::PingSignal>();
    EXPECT_EQ(joined(log), "first.ping second.ping");
}

TEST_F(GlobalContextTest, RegistrationMakesTheManagerUnderAGlobalContextMadeOnFirstUse) {
    // The rest of the test means something only if no global object exists yet, so this is a fatal
    // check.
    ASSERT_FALSE(GlobalContext::theInstance);
    GlobalContext::RegisterSignals(std::make_unique<TestContext>());
    GlobalContext* global = GlobalContext::theInstance.get();
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(global->sceneObject().keptAcrossLoads());
    // The manager lives on a child object, so it is kept across loads along with its parent.
    auto* child = global->sceneObject().find("SignalManager");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getComponent<SimpleSignals::SignalManager>(), GlobalContext::getSignalManager());
    EXPECT_EQ(capture.texts(engine::LogLevel::Info), std::vector<std::string>{"Create SignalManager"});
    EXPECT_EQ(globalContexts(), 1);
}

TEST_F(GlobalContextTest, TheFirstGlobalContextIsKeptAcrossLoadsAndLaterOnesRemoveThemselves) {
    auto& scenes = t.engine.scenes();
    auto build = [&](const char* listenerName) {
        // The scene builder runs later, after the outer lambda has returned, so it captures the
        // name pointer by value. That pointer stays valid because the names passed in are string
        // literals.
        return [this, listenerName](engine::Scene& scene) {
            scene.create("GlobalContext").addComponent<GlobalContext>();
            auto& d = scene.create(listenerName).addComponent<Dialog>();
            d.log = &log;
            // The same line takes two paths: in the first scene nothing is registered yet and the
            // dialog is queued, in the second it is bound against the existing manager.
            GlobalContext::BindSignals(d);
        };
    };
    scenes.add("first", build("inFirst"));
    scenes.add("second", build("inSecond"));
    scenes.loadNow("first");
    GlobalContext* kept = GlobalContext::theInstance.get();
    ASSERT_NE(kept, nullptr);
    GlobalContext::RegisterSignals(std::make_unique<TestContext>());
    GlobalContext::Invoke<SignalTests::PingSignal>();

    scenes.load("second");
    // An ordinary load takes effect during a step, unlike the immediate one used for the first
    // scene.
    t.step();
    // The second scene brings its own global object, yet the pointer is unchanged and the count
    // stays at one: the newcomer gave way, and the registered signals survived with the original.
    EXPECT_EQ(GlobalContext::theInstance.get(), kept);
    EXPECT_EQ(globalContexts(), 1);
    EXPECT_TRUE(GlobalContext::IsSignalsRegistered());
    GlobalContext::Invoke<SignalTests::PingSignal>();
    EXPECT_EQ(joined(log), "inFirst.ping inSecond.ping");
    // The first scene's listener went with its scene and was dropped by that dispatch.
    EXPECT_EQ(GlobalContext::getSignalManager()->GetSignal<SignalTests::PingSignal>()->listenerItems().size(),
              1u);
}

TEST_F(GlobalContextTest, TheCountdownSignalCarriesItsValueAndRejectsText) {
    GlobalContext::RegisterSignals(std::make_unique<Tandrel::TandrelSignals>());
    auto& r = recorder(t, log, "r");
    auto& s = recorder(t, log, "s");
    auto* countdown = GlobalContext::getSignalManager()->GetSignal<Tandrel::TimerCountdownSignal>();
    ASSERT_NE(countdown, nullptr);
    using SimpleSignals::Listener;
    countdown->AddListener(Listener::of(r, &Recorder::onCount, "onCount"),
                           SimpleSignals::ListenerType::Every);
    countdown->AddListener(Listener::of(s, &Recorder::onCount, "onCount"),
                           SimpleSignals::ListenerType::Every);
    GlobalContext::Invoke<Tandrel::TimerCountdownSignal>(3);
    EXPECT_EQ(joined(log), "r:3 s:3");
    // A string is passed where the signal carries an int. The mismatch surfaces as a cast error at
    // run time, before either listener is called, so the log still holds only the two entries for
    // 3.
    EXPECT_EQ(
        errorOf([] { GlobalContext::Invoke<Tandrel::TimerCountdownSignal>("three"); }),
        "cast: The type of an Invoke() argument did not match the type defined in the Signal.\nPlease check "
        "your Invoke() argument to see that they match the ones defined by SimpleSignals.Signal<int>");
    EXPECT_EQ(joined(log), "r:3 s:3");
}

}  // namespace
