/*
 * Drives the signal bus from binding to dispatch and checks what its listeners see. The fixture
 * registers a context of test signals, then each of its tests creates components, binds them
 * through their listener tables and fires signals through GlobalContext. Listeners append to one
 * shared log, so a single joined string shows both who was called and in what order. Failures are
 * compared as text through errorOf, while bindingsOf and isInvoking show the state the manager is
 * left in. A last test runs without the fixture, on a manager that gets no context.
 */
#include "foundation/signals/SignalManager.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "foundation/signals/GlobalContext.h"
#include "foundation/signals/TimerCountdownSignal.h"
#include "tests/foundation/signals/SignalTestSupport.h"

using namespace foundation;
using SimpleSignals::ArgumentList;
using SimpleSignals::ListenerTable;
using SimpleSignals::ListenerType;
using SimpleSignals::ListenTo;
using SimpleSignals::SignalManager;
using namespace signaltest;

namespace signaltest {

// A listener that fails with a cast error of its own.
class CastingDialog : public engine::Component, public SimpleSignals::IListenerObject {
public:
    // The signature fits CountSignal, so binding succeeds and the error first appears during a
    // dispatch. It is thrown inside the listener, which is why the manager's report names this
    // class and not the signal.
    void OnCount(int) { throw SimpleSignals::CastError(); }
    const ListenerTable& GetListenerTable() const override {
        // A function-local static is built at the first call and then shared by all objects of the
        // class, so it holds member pointers and markers but nothing that belongs to one object.
        static const ListenerTable table =
            ListenerTable().method("OnCount", &CastingDialog::OnCount,
                                   {ListenTo::declare<SignalTests::CountSignal>(ListenerType::Every)});
        return table;
    }
};

}  // namespace signaltest

namespace {

// Listens to PingSignal with a method that takes an int.
class MisfitDialog : public engine::Component, public SimpleSignals::IListenerObject {
public:
    // PingSignal passes no values, so this int can't be supplied. Building the table still works;
    // the mismatch comes out as an argument error when the object is bound.
    void OnPing(int) {}
    const ListenerTable& GetListenerTable() const override {
        static const ListenerTable table =
            ListenerTable().method("OnPing", &MisfitDialog::OnPing,
                                   {ListenTo::declare<SignalTests::PingSignal>(ListenerType::Every)});
        return table;
    }
};

// Its marker names a class that is not a signal.
class ConfusedDialog : public engine::Component, public SimpleSignals::IListenerObject {
public:
    void OnPing() {}
    const ListenerTable& GetListenerTable() const override {
        // The method itself would fit a signal without parameters, which leaves the marker as the
        // only cause of the error. Building the table with declare does not throw for NotASignal;
        // the bind does.
        static const ListenerTable table =
            ListenerTable().method("OnPing", &ConfusedDialog::OnPing,
                                   {ListenTo::declare<SignalTests::NotASignal>(ListenerType::Every)});
        return table;
    }
};

// A valid marker, then a method with a valid marker and one that names no signal, then a
// valid method after it.
class HalfConfusedDialog : public engine::Component, public SimpleSignals::IListenerObject {
public:
    // The methods below use this pointer without a check, so a test has to set it before it fires
    // a signal.
    std::vector<std::string>* log = nullptr;
    void OnPing() { log->push_back("ping"); }
    void OnOdd() { log->push_back("odd"); }
    void OnCount(int) { log->push_back("count"); }
    const ListenerTable& GetListenerTable() const override {
        // The order of entries is what the test relies on. Binding walks from top to bottom, so
        // PingSignal and PongSignal are bound before NotASignal stops it, and OnCount is not
        // reached although its own marker is valid.
        static const ListenerTable table =
            ListenerTable()
                .method("OnPing", &HalfConfusedDialog::OnPing,
                        {ListenTo::declare<SignalTests::PingSignal>(ListenerType::Every)})
                .method("OnOdd", &HalfConfusedDialog::OnOdd,
                        {ListenTo::declare<SignalTests::PongSignal>(ListenerType::Every),
                         ListenTo::declare<SignalTests::NotASignal>(ListenerType::Every)})
                .method("OnCount", &HalfConfusedDialog::OnCount,
                        {ListenTo::declare<SignalTests::CountSignal>(ListenerType::Every)});
        return table;
    }
};

class SignalManagerTest : public ::testing::Test {
protected:
    // The body runs after the members are constructed, so the engine and the log capture already
    // exist when the context is registered. The manager is fetched last, once there are signals to
    // bind to.
    SignalManagerTest() {
        GlobalContext::RegisterSignals(std::make_unique<TestContext>());
        manager = GlobalContext::getSignalManager();
    }

    testing_support::TestEngine t;
    engine::LogCapture capture;
    std::vector<std::string> log;
    SignalManager* manager = nullptr;
};

TEST_F(SignalManagerTest, MarkedMethodsAreBoundThroughTheTable) {
    auto& d = dialog(t, log, "d");
    GlobalContext::BindSignals(d);
    GlobalContext::Invoke<SignalTests::PingSignal>();
    GlobalContext::Invoke<SignalTests::PongSignal>();
    GlobalContext::Invoke<SignalTests::PongSignal>();  // OnPong was marked Once
    // OnPong is spent by the first PongSignal, so four dispatches leave three log entries.
    GlobalContext::Invoke<SignalTests::CountSignal>(3);
    EXPECT_EQ(joined(log), "d.ping d.pong d.count:3");
    // The table has four markers, but the one for ExtraSignal finds no signal in TestContext. The
    // Once binding of OnPong still counts here after its only call: unbinding, not dispatching,
    // shortens this list.
    EXPECT_EQ(manager->bindingsOf(d).size(), 3u);
}

TEST_F(SignalManagerTest, ADerivedClassInheritsItsBaseEntriesButNotTheMarkersOfWhatItOverrides) {
    auto& q = dialog<QuietDialog>(t, log, "q");
    GlobalContext::BindSignals(q);
    // Only OnLate answers PingSignal. If the base's marker still held for the override,
    // "q.quiet-ping" would show up in the log.
    GlobalContext::Invoke<SignalTests::PingSignal>();
    GlobalContext::Invoke<SignalTests::PongSignal>();
    GlobalContext::Invoke<SignalTests::CountSignal>(8);
    // OnPong keeps its base position, before OnLate, so it is called first.
    EXPECT_EQ(joined(log), "q.late q.pong q.late q.count:8");
    // There is one binding per marker that found its signal, so OnLate appears twice, for
    // PingSignal and PongSignal. OnPing has no marker left, and OnExtra's signal is not in the
    // context.
    const auto& bindings = manager->bindingsOf(q);
    ASSERT_EQ(bindings.size(), 4u);
    EXPECT_EQ(bindings[0].Listener.methodName(), "OnPong");
    EXPECT_EQ(bindings[1].Listener.methodName(), "OnCount");
    EXPECT_EQ(bindings[2].Listener.methodName(), "OnLate");
    EXPECT_EQ(bindings[3].Listener.methodName(), "OnLate");
}

TEST_F(SignalManagerTest, AMarkerForASignalTheContextLacksIsLoggedAndSkipped) {
    auto& d = dialog(t, log, "d");
    GlobalContext::BindSignals(d);
    // The whole list of error texts is compared, so a second logged error would fail the test too.
    // The missing signal is logged rather than thrown, and the other three markers are bound as
    // usual.
    EXPECT_EQ(capture.texts(engine::LogLevel::Error),
              std::vector<std::string>{"Could not map SignalTests.ExtraSignal from signaltest.Dialog to any "
                                       "Signal in the SignalContext"});
    EXPECT_EQ(manager->bindingsOf(d).size(), 3u);
}

TEST_F(SignalManagerTest, AWrongMarkerLeavesTheMarkersBeforeItBoundAtEveryBind) {
    // Two objects of one class are needed: the second bind meets a table that is already built,
    // and it must fail in the same way as the first.
    auto& first = t.create("first").addComponent<HalfConfusedDialog>();
    auto& second = t.create("second").addComponent<HalfConfusedDialog>();
    first.log = second.log = &log;
    const std::string unknown =
        "general: Attempted to bind to unknown signal. Did you mean to ListenTo SignalTests.NotASignal ?";
    EXPECT_EQ(errorOf([&] { GlobalContext::BindSignals(first); }), unknown);
    EXPECT_EQ(errorOf([&] { GlobalContext::BindSignals(second); }), unknown) << "the class's later bind";
    for (auto* d : {&first, &second}) {
        const auto& bindings = manager->bindingsOf(*d);
        // The two bindings are OnPing to PingSignal and OnOdd to PongSignal. An error on the third
        // marker does not roll back the earlier ones.
        ASSERT_EQ(bindings.size(), 2u);
        EXPECT_EQ(bindings[0].Listener.methodName(), "OnPing");
        EXPECT_EQ(bindings[1].Listener.methodName(), "OnOdd");
    }
    GlobalContext::Invoke<SignalTests::PingSignal>();
    GlobalContext::Invoke<SignalTests::PongSignal>();
    GlobalContext::Invoke<SignalTests::CountSignal>(1);
    // Both objects answer PingSignal, then both answer PongSignal. CountSignal adds nothing,
    // because OnCount stands after the wrong marker in the table.
    EXPECT_EQ(joined(log), "ping ping odd odd");
}

TEST_F(SignalManagerTest, BindingErrors) {
    auto& d = dialog(t, log, "d");
    // This first bind has to succeed, since the "bound twice" case needs listeners that are
    // already there.
    GlobalContext::BindSignals(d);
    auto& misfit = t.create("misfit").addComponent<MisfitDialog>();
    auto& confused = t.create("confused").addComponent<ConfusedDialog>();
    struct Case {
        const char* what;
        std::function<void()> bind;
        std::string error;
    };
    const Case cases[] = {
        {"bound twice", [&] { GlobalContext::BindSignals(d); },
         "general: Attempted to add a duplicate OnPing listener for d (signaltest.Dialog)"},
        {"parameters that do not fit", [&] { GlobalContext::BindSignals(misfit); },
         "argument: Cannot bind to the target method because its signature is not compatible with that of "
         "the "
         "delegate type."},
        {"a marker that names no signal", [&] { GlobalContext::BindSignals(confused); },
         "general: Attempted to bind to unknown signal. Did you mean to ListenTo SignalTests.NotASignal ?"},
        {"no manager", [&] { SignalManager::BindSignals(nullptr, d); },
         "argument: Attempting to bind signals to a null signalManager"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.bind), c.error) << c.what;

    // The second bind failed at the first marked method and bound nothing more.
    EXPECT_EQ(manager->bindingsOf(d).size(), 3u);
    // A listener that had been added twice would write "d.count:1" two times.
    GlobalContext::Invoke<SignalTests::CountSignal>(1);
    EXPECT_EQ(joined(log), "d.count:1");
}

TEST_F(SignalManagerTest, AnUnbindInsideAListenerWaitsForTheDispatchToEnd) {
    auto& d = dialog(t, log, "d");
    auto& other = dialog(t, log, "other");
    GlobalContext::BindSignals(d);
    GlobalContext::BindSignals(other);
    // OnPing runs this hook after writing its entry, so the request arrives while PingSignal is
    // still walking its listeners. Removing d at that moment would change the list being walked,
    // which a signal rejects as an invalid operation.
    d.during = [&] { GlobalContext::UnbindSignals(d); };

    GlobalContext::Invoke<SignalTests::PingSignal>();
    EXPECT_EQ(joined(log), "d.ping other.ping");
    // The queued unbind has been carried out by the time Invoke returns, so the next dispatches
    // reach only the other dialog.
    EXPECT_TRUE(manager->bindingsOf(d).empty());
    log.clear();
    GlobalContext::Invoke<SignalTests::PingSignal>();
    GlobalContext::Invoke<SignalTests::CountSignal>(2);
    EXPECT_EQ(joined(log), "other.ping other.count:2");
}

TEST_F(SignalManagerTest, AnUnbindInsideANestedDispatchWaitsForTheOutermostOne) {
    auto& d = dialog(t, log, "d");
    auto& target = dialog(t, log, "target");
    GlobalContext::BindSignals(d);
    GlobalContext::BindSignals(target);
    // Ping reaches d first, which fires Count; target's Count listener asks for its own unbind.
    d.during = [&] {
        // OnCount runs the same hook as OnPing. Without this test of the last entry, d's own count
        // listener would fire CountSignal again, without end.
        if (log.back() == "d.ping") GlobalContext::Invoke<SignalTests::CountSignal>(5);
    };
    target.during = [&] {
        if (log.back() == "target.count:5") {
            GlobalContext::UnbindSignals(target);
            // The bindings must still be there: two dispatches are running, and the request is
            // only queued.
            EXPECT_FALSE(manager->bindingsOf(target).empty());
        }
    };
    GlobalContext::Invoke<SignalTests::PingSignal>();
    // The closing "target.ping" is the proof. The inner dispatch has ended by then, yet target is
    // still bound when the outer one gets to it.
    EXPECT_EQ(joined(log), "d.ping d.count:5 target.count:5 target.ping");
    EXPECT_TRUE(manager->bindingsOf(target).empty());
    EXPECT_FALSE(manager->isInvoking());
}

TEST_F(SignalManagerTest, UnbindsQueuedByAFailedDispatchWaitForTheNextOneThatEnds) {
    auto& d = dialog(t, log, "d");
    GlobalContext::BindSignals(d);
    d.during = [&] {
        GlobalContext::UnbindSignals(d);
        throw std::runtime_error("listener failed");
    };
    // The exception skips the step that carries out queued unbinds but still takes back the
    // running count. So isInvoking is false while all three bindings remain.
    EXPECT_THROW(GlobalContext::Invoke<SignalTests::PingSignal>(), std::runtime_error);
    EXPECT_FALSE(manager->isInvoking());
    EXPECT_EQ(manager->bindingsOf(d).size(), 3u);
    d.during = {};
    // A different signal is fired on purpose: the queue belongs to the manager, so a completed
    // dispatch of another signal settles it as well.
    GlobalContext::Invoke<SignalTests::PongSignal>();
    EXPECT_TRUE(manager->bindingsOf(d).empty());
}

TEST_F(SignalManagerTest, CastErrorsAreReportedInTheManagersWordsAndOthersPassThrough) {
    auto& d = dialog(t, log, "d");
    auto& casting = t.create("casting").addComponent<CastingDialog>();
    GlobalContext::BindSignals(d);
    // The class name that follows this prefix tells where the cast failed: a signal's base class
    // for a bad argument, or the listener's class for an error thrown inside it.
    const std::string prefix =
        "cast: The type of an Invoke() argument did not match the type defined in the Signal.\nPlease check "
        "your "
        "Invoke() argument to see that they match the ones defined by ";
    EXPECT_EQ(errorOf([] { GlobalContext::Invoke<SignalTests::CountSignal>(std::string("three")); }),
              prefix + "SimpleSignals.Signal<int>");
    EXPECT_FALSE(manager->isInvoking());
    // One value for a signal of two is an argument error, and the manager passes its text on
    // unchanged.
    EXPECT_EQ(
        errorOf([] { GlobalContext::Invoke<SignalTests::PairSignal>(1); }),
        "argument: Incorrect number of arguments provided to Invoke<SignalTests.PairSignal>().\nExpected 2 "
        "arguments but 1 arguments were provided.");
    EXPECT_FALSE(manager->isInvoking());
    // The text is wrong for the first parameter before the list is found short.
    EXPECT_EQ(errorOf([] { GlobalContext::Invoke<SignalTests::PairSignal>(std::string("one")); }),
              prefix + "SimpleSignals.Signal<int, std.string>");
    EXPECT_FALSE(manager->isInvoking());

    // CastingDialog is bound after d, so d writes "d.count:4" before the error stops the dispatch.
    // The three rejected calls above wrote nothing, because their arguments failed before a
    // listener ran.
    GlobalContext::BindSignals(casting);
    EXPECT_EQ(errorOf([] { GlobalContext::Invoke<SignalTests::CountSignal>(4); }),
              prefix + "signaltest.CastingDialog");
    EXPECT_FALSE(manager->isInvoking());
    EXPECT_EQ(joined(log), "d.count:4");
}

TEST_F(SignalManagerTest, ACastErrorOfANestedDispatchIsReportedAgainOnlyByAnOuterOneWithParameters) {
    auto& d = dialog(t, log, "d");
    GlobalContext::BindSignals(d);
    // The second value is an int where PairSignal takes a string, so the nested call fails in the
    // signal itself. OnCount and OnPing both run this hook, which lets one dialog serve both outer
    // signals.
    d.during = [] { GlobalContext::Invoke<SignalTests::PairSignal>(1, 2); };
    const std::string prefix =
        "cast: The type of an Invoke() argument did not match the type defined in the Signal.\nPlease check "
        "your "
        "Invoke() argument to see that they match the ones defined by ";
    // The nested Invoke has already reworded the error and thrown it anew. CountSignal has a
    // parameter, so its own Invoke rewords it once more and names the manager as the place of the
    // throw.
    EXPECT_EQ(errorOf([] { GlobalContext::Invoke<SignalTests::CountSignal>(1); }),
              prefix + "SimpleSignals.SignalManager");
    // PingSignal has no parameters, so the nested message comes through as it was, still naming
    // the signal that refused the value.
    EXPECT_EQ(errorOf([] { GlobalContext::Invoke<SignalTests::PingSignal>(); }),
              prefix + "SimpleSignals.Signal<int, std.string>");
    EXPECT_FALSE(manager->isInvoking());
}

TEST_F(SignalManagerTest, FiringASignalTheContextDoesNotHoldCallsNobodyAndCountsNothing) {
    auto& d = dialog(t, log, "d");
    GlobalContext::BindSignals(d);
    GlobalContext::Invoke<SignalTests::ExtraSignal>();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(manager->isInvoking());
    EXPECT_TRUE(capture.contains(engine::LogLevel::Error, "Attempted to invoke SignalTests.ExtraSignal"));
    // Nothing is left counted as running: an unbind now takes effect at once.
    GlobalContext::UnbindSignals(d);
    EXPECT_TRUE(manager->bindingsOf(d).empty());
}

TEST_F(SignalManagerTest, BindingFromInsideADispatchOfASignalItListensToIsAnInvalidOperation) {
    auto& d = dialog(t, log, "d");
    auto& late = dialog(t, log, "late");
    GlobalContext::BindSignals(d);
    // The first entry in the new dialog's table is for PingSignal, the very signal being
    // dispatched, so its listener list changes under the running loop.
    d.during = [&] { GlobalContext::BindSignals(late); };
    EXPECT_EQ(errorOf([] { GlobalContext::Invoke<SignalTests::PingSignal>(); }),
              "invalid-operation: Collection was modified; enumeration operation may not execute.");
    EXPECT_FALSE(manager->isInvoking());
}

TEST_F(SignalManagerTest, AListenerDestroyedWithItsObjectIsDroppedAtTheNextDispatch) {
    auto& gone = dialog(t, log, "gone");
    auto& stays = dialog(t, log, "stays");
    GlobalContext::BindSignals(gone);
    GlobalContext::BindSignals(stays);
    // The object goes away without an unbind, so PingSignal still lists its listener until the
    // dispatch below drops it.
    t.scene().destroyNow(gone.sceneObject());
    GlobalContext::Invoke<SignalTests::PingSignal>();
    EXPECT_EQ(joined(log), "stays.ping");
    EXPECT_EQ(manager->GetSignal<SignalTests::PingSignal>()->listenerItems().size(), 1u);
}

TEST(SignalManagerWithoutContextTest, RegistersEveryProgramSignalOutsideTheBusNamespace) {
    testing_support::TestEngine t;
    auto& manager = t.create("manager").addComponent<SignalManager>();
    EXPECT_EQ(manager.GetSignal<SignalTests::PingSignal>(), nullptr);
    // The registry is filled by hand before the manager reads it; the test then expects to find
    // this signal.
    SimpleSignals::SignalRegistry::add<SignalTests::PingSignal>();
    // With no context given, the manager builds one from the registered signal types, leaving out
    // those in the bus's own namespace.
    manager.RegisterSignalTypes(nullptr);
    const auto& signals = manager.getSignalContext()->signalByType();
    for (const auto& [type, signal] : signals)
        EXPECT_NE(SimpleSignals::SignalRegistry::namespaceOf(type), "SimpleSignals")
            << SimpleSignals::SignalRegistry::nameOf(type);
    EXPECT_NE(manager.GetSignal<SignalTests::PingSignal>(), nullptr);
    EXPECT_NE(manager.GetSignal<Tandrel::TimerCountdownSignal>(), nullptr);
}

}  // namespace
