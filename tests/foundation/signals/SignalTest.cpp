/*
 * Tests single signals directly, without a manager or context. Each test puts listeners on a
 * signal, calls Invoke and compares the shared log, the remaining listener items or the error
 * text. Together the tests fix the order of calls, when Once and destroyed listeners leave the
 * list, how untyped argument lists are converted or refused, and what a signal does when a
 * listener throws or alters the list being walked. The last test covers the markers that tie a
 * method to a signal class.
 */
#include "foundation/signals/Signal.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Scene.h"
#include "foundation/signals/ListenTo.h"
#include "tests/foundation/signals/SignalTestSupport.h"

using SimpleSignals::ArgumentList;
using SimpleSignals::Listener;
using SimpleSignals::ListenerType;
using SimpleSignals::ListenTo;
using namespace signaltest;

namespace {

// Listeners made from the same object and method compare equal, so calling this again gives a
// value that can be used to remove or look up one added earlier. The text is the method name shown
// in error messages.
Listener on(Recorder& r) { return Listener::of(r, &Recorder::onSignal, "onSignal"); }

// A free function has no object to hold a log, so it writes through this pointer. It has to be set
// before the listener is called.
std::vector<std::string>* freeLog = nullptr;
void freeListener() { freeLog->push_back("free"); }

class SignalTest : public ::testing::Test {
protected:
    testing_support::TestEngine t;
    std::vector<std::string> log;
};

TEST_F(SignalTest, ListenersAreCalledInOrderAndOnceListenersOnlyAtTheFirstDispatch) {
    struct Entry {
        const char* tag;
        ListenerType type;
    };
    struct Case {
        const char* what;
        std::vector<Entry> listeners;
        int dispatches;
        const char* calls;
    };
    // In "Once between Every" the first dispatch gives "a o b" and drops o at its end, so the next
    // two give "a b" each. Removing o must not disturb the order of its neighbours.
    const Case cases[] = {
        {"no listeners", {}, 2, ""},
        {"two Every", {{"a", ListenerType::Every}, {"b", ListenerType::Every}}, 2, "a b a b"},
        {"Once then Every", {{"o", ListenerType::Once}, {"e", ListenerType::Every}}, 2, "o e e"},
        {"Once between Every",
         {{"a", ListenerType::Every}, {"o", ListenerType::Once}, {"b", ListenerType::Every}},
         3,
         "a o b a b a b"},
        {"two Once", {{"o1", ListenerType::Once}, {"o2", ListenerType::Once}}, 2, "o1 o2"},
    };
    for (const auto& c : cases) {
        log.clear();
        // A fresh signal for each case keeps listeners of earlier cases out of the count, while
        // their components stay in the scene.
        SignalTests::PingSignal signal;
        for (const auto& e : c.listeners) signal.AddListener(on(recorder(t, log, e.tag)), e.type);
        for (int i = 0; i < c.dispatches; ++i) signal.Invoke();
        EXPECT_EQ(joined(log), c.calls) << c.what;
    }
}

TEST_F(SignalTest, DestroyedTargetsAreSkippedAndDroppedAtTheEndOfTheDispatch) {
    SignalTests::PingSignal signal;
    auto& a = recorder(t, log, "a");
    auto& b = recorder(t, log, "b");
    auto& c = recorder(t, log, "c");
    auto& d = recorder(t, log, "d");
    signal.AddListener(on(a), ListenerType::Every);
    signal.AddListener(on(b), ListenerType::Every);
    signal.AddListener(on(c), ListenerType::Every);
    // A listener that is both Once and destroyed has two reasons to be removed. The second removal
    // must not take away another item.
    signal.AddListener(on(d), ListenerType::Once);
    t.scene().destroyNow(b.sceneObject());
    t.scene().destroyNow(d.sceneObject());  // a destroyed Once item is queued twice

    signal.Invoke();
    EXPECT_EQ(joined(log), "a c");
    // Four were listed; b and d are gone, and a and c stay. Dropping happens at the end of the
    // dispatch, not when the objects are destroyed.
    EXPECT_EQ(signal.listenerItems().size(), 2u);
    signal.Invoke();
    EXPECT_EQ(joined(log), "a c a c");
}

TEST_F(SignalTest, AnObjectMadeAfterADestroyedOneIsNeverTakenForIt) {
    SignalTests::PingSignal signal;
    auto& gone = recorder(t, log, "gone");
    // This copy is kept past the life of its target, so that it can be compared with a listener on
    // a newer object.
    const Listener old = on(gone);
    signal.AddListener(old, ListenerType::Every);
    t.scene().destroyNow(gone.sceneObject());
    t.step();  // frees the destroyed objects, so the next ones may reuse their memory

    auto& fresh = recorder(t, log, "fresh");
    const Listener now = on(fresh);
    // Both name the same method, and the new object may sit at the old address, so comparing
    // addresses alone could call them equal. The add below would then be refused as a duplicate.
    EXPECT_FALSE(now == old);
    EXPECT_NO_THROW(signal.AddListener(now, ListenerType::Every));
    signal.Invoke();
    EXPECT_EQ(joined(log), "fresh");
    // The stale item is dropped by the dispatch, which leaves just the new one.
    ASSERT_EQ(signal.listenerItems().size(), 1u);
    EXPECT_TRUE(signal.listenerItems()[0].SignalDelegate == now);
}

TEST_F(SignalTest, TheSameMethodOfTheSameObjectIsRejectedUnderEitherType) {
    SignalTests::PingSignal signal;
    auto& a = recorder(t, log, "a");
    auto& b = recorder(t, log, "b");
    signal.AddListener(on(a), ListenerType::Every);
    const std::string duplicate =
        "general: Attempted to add a duplicate onSignal listener for a (signaltest.Recorder)";
    // Object and method together make a duplicate; Every or Once makes no difference. The adds
    // that follow change either the object or the method, and are accepted.
    EXPECT_EQ(errorOf([&] { signal.AddListener(on(a), ListenerType::Every); }), duplicate);
    EXPECT_EQ(errorOf([&] { signal.AddListener(on(a), ListenerType::Once); }), duplicate);
    EXPECT_NO_THROW(signal.AddListener(on(b), ListenerType::Every));
    EXPECT_NO_THROW(signal.AddListener(Listener::of(a, &Recorder::onOther, "onOther"), ListenerType::Every));

    freeLog = &log;
    signal.AddListener(Listener::of(&freeListener, "freeListener"), ListenerType::Every);
    // A free function has no target to name, so the message ends right after "for ".
    EXPECT_EQ(
        errorOf([&] { signal.AddListener(Listener::of(&freeListener, "freeListener"), ListenerType::Once); }),
        "general: Attempted to add a duplicate freeListener listener for ");
    // Each accepted listener is called once, in the order added, so the refused adds left nothing
    // behind.
    signal.Invoke();
    EXPECT_EQ(joined(log), "a b a.other free");
}

TEST_F(SignalTest, RemovingTakesTheListenerOutAndAnUnlistedOneChangesNothing) {
    SignalTests::PingSignal signal;
    auto& a = recorder(t, log, "a");
    auto& b = recorder(t, log, "b");
    auto& c = recorder(t, log, "c");
    signal.AddListener(on(a), ListenerType::Every);
    signal.AddListener(on(b), ListenerType::Once);
    // The first removal has the right method but the wrong object, and the second the reverse.
    // Both parts have to match before an item is taken out.
    signal.RemoveListener(on(c));
    signal.RemoveListener(Listener::of(a, &Recorder::onOther, "onOther"));
    EXPECT_EQ(signal.listenerItems().size(), 2u);
    signal.RemoveListener(on(b));  // the type of the listed item plays no part
    signal.Invoke();
    EXPECT_EQ(joined(log), "a");
}

TEST_F(SignalTest, ArgumentListsAreConvertedOrRejectedBeforeAnyListenerRuns) {
    auto& r = recorder(t, log, "r");
    // The recorder's tag also becomes its object's name, which is what onLink writes. The cast in
    // the table stores it as engine::Component*, the type LinkSignal declares, rather than as a
    // Recorder*.
    auto& linked = recorder(t, log, "linked");
    SignalTests::CountSignal count;
    SignalTests::PairSignal pair;
    SignalTests::TripleSignal triple;
    SignalTests::QuadSignal quad;
    SignalTests::LinkSignal link;
    SimpleSignals::Signal<> plain;
    count.AddListener(Listener::of(r, &Recorder::onCount, "onCount"), ListenerType::Every);
    pair.AddListener(Listener::of(r, &Recorder::onPair, "onPair"), ListenerType::Every);
    triple.AddListener(Listener::of(r, &Recorder::onTriple, "onTriple"), ListenerType::Every);
    quad.AddListener(Listener::of(r, &Recorder::onQuad, "onQuad"), ListenerType::Every);
    link.AddListener(Listener::of(r, &Recorder::onLink, "onLink"), ListenerType::Every);
    plain.AddListener(on(r), ListenerType::Every);

    const std::string nullPair =
        "argument: You provided a NULL argument for a prameter than cannot be null.\nCheck your "
        "Invoke<SignalTests.PairSignal>() arguments and make sure you're not passing NULL for a parameter "
        "with a "
        "value type.";
    struct Case {
        const char* what;
        // Signals of all shapes are reached through this one base type, so the same call with an
        // untyped list serves every case.
        SimpleSignals::Signal<>* signal;
        // No list and an empty list are different things: without a list the parameters take
        // default values such as 0, while an empty list is one that is too short.
        std::optional<ArgumentList> args;
        const char* calls;
        std::string error;
    };
    // A signal with one parameter reports an empty list as an index error and a missing value as a
    // null-value error. Those with two or more use argument errors that name the signal. Elements
    // are checked from the left and the length last: for three parameters {1, 2} fails on the type
    // of the second, while {1, 0.5f} passes both and is then found short.
    const Case cases[] = {
        {"no list: the default", &count, std::nullopt, "r:0", ""},
        {"one value", &count, ArgumentList{3}, "r:3", ""},
        {"later values ignored", &count, ArgumentList{4, std::string("x")}, "r:4", ""},
        {"text for an int", &count, ArgumentList{std::string("three")}, "",
         "cast: Specified cast is not valid."},
        {"empty list", &count, ArgumentList{}, "", "index: Index was outside the bounds of the array."},
        {"missing value", &count, ArgumentList{std::any()}, "",
         "null-value: Object reference not set to an instance of an object."},
        {"pair: no list", &pair, std::nullopt, "r:0,", ""},
        {"pair: two values", &pair, ArgumentList{1, std::string("x")}, "r:1,x", ""},
        {"pair: a third ignored", &pair, ArgumentList{1, std::string("x"), 9}, "r:1,x", ""},
        {"pair: one value", &pair, ArgumentList{1}, "",
         "argument: Incorrect number of arguments provided to Invoke<SignalTests.PairSignal>().\nExpected 2 "
         "arguments but 1 arguments were provided."},
        {"pair: empty", &pair, ArgumentList{}, "",
         "argument: Incorrect number of arguments provided to Invoke<SignalTests.PairSignal>().\nExpected 2 "
         "arguments but 0 arguments were provided."},
        {"pair: missing int", &pair, ArgumentList{std::any(), std::string("x")}, "", nullPair},
        {"pair: nullptr for int", &pair, ArgumentList{nullptr, std::string("x")}, "", nullPair},
        {"pair: missing text", &pair, ArgumentList{1, std::any()}, "", nullPair},
        {"pair: missing int, short list", &pair, ArgumentList{std::any()}, "", nullPair},
        {"pair: wrong second type", &pair, ArgumentList{1, 2}, "", "cast: Specified cast is not valid."},
        // Elements are checked one after another, so the first bad one decides the error.
        {"pair: a text for the int, short list", &pair, ArgumentList{std::string("one")}, "",
         "cast: Specified cast is not valid."},
        {"pair: a text for the int, then a missing text", &pair, ArgumentList{std::string("one"), std::any()},
         "", "cast: Specified cast is not valid."},
        {"triple: wrong second type, short list", &triple, ArgumentList{1, 2}, "",
         "cast: Specified cast is not valid."},
        {"triple: missing second value, short list", &triple, ArgumentList{1, std::any()}, "",
         "argument: You provided a NULL argument for a prameter than cannot be null.\nCheck your "
         "Invoke<SignalTests.TripleSignal>() arguments and make sure you're not passing NULL for a parameter "
         "with a value type."},
        {"triple", &triple, ArgumentList{1, 0.5f, true}, "r:1,0.500000,true", ""},
        {"triple: short", &triple, ArgumentList{1, 0.5f}, "",
         "argument: Incorrect number of arguments provided to Invoke<SignalTests.TripleSignal>().\nExpected "
         "3 "
         "arguments but 2 arguments were provided."},
        {"quad", &quad, ArgumentList{1, 2, 3, 4}, "r:4321", ""},
        {"quad: no list", &quad, std::nullopt, "r:0", ""},
        {"a pointer may be missing", &link, ArgumentList{5, std::any()}, "r:5,none", ""},
        {"a pointer", &link, ArgumentList{5, static_cast<engine::Component*>(&linked)}, "r:5,linked", ""},
        {"parameterless: values ignored", &plain, ArgumentList{1, std::string("x")}, "r", ""},
    };
    for (const auto& c : cases) {
        log.clear();
        EXPECT_EQ(errorOf([&] { c.signal->Invoke(c.args); }), c.error) << c.what;
        // Error cases expect an empty log, which shows that the whole list is checked before the
        // first listener is called.
        EXPECT_EQ(joined(log), c.calls) << c.what;
    }
}

TEST_F(SignalTest, TypedInvokeDispatchesItsValues) {
    auto& r = recorder(t, log, "r");
    SignalTests::CountSignal count;
    SignalTests::PairSignal pair;
    count.AddListener(Listener::of(r, &Recorder::onCount, "onCount"), ListenerType::Every);
    pair.AddListener(Listener::of(r, &Recorder::onPair, "onPair"), ListenerType::Every);
    count.Invoke(7);
    // The typed call takes the parameters as an ordinary function does, so the literal is
    // converted to std::string on the way in.
    pair.Invoke(2, "two");
    EXPECT_EQ(joined(log), "r:7 r:2,two");
    EXPECT_EQ(count.ParameterCount(), 1);
    EXPECT_EQ(pair.ParameterCount(), 2);
    EXPECT_EQ(SignalTests::QuadSignal().ParameterCount(), 4);
    EXPECT_EQ(SignalTests::PingSignal().ParameterCount(), 0);
}

TEST_F(SignalTest, AListenerOfAnotherSignatureIsACastError) {
    auto& r = recorder(t, log, "r");
    SignalTests::PingSignal ping;
    SignalTests::CountSignal count;
    // The mismatch is found when the listener is added, so it can't sit in the list and fail later
    // in a dispatch.
    EXPECT_EQ(errorOf([&] {
                  ping.AddListener(Listener::of(r, &Recorder::onCount, "onCount"), ListenerType::Every);
              }),
              "cast: Specified cast is not valid.");
    EXPECT_EQ(errorOf([&] { count.AddListener(on(r), ListenerType::Every); }),
              "cast: Specified cast is not valid.");
    EXPECT_TRUE(ping.listenerItems().empty());
    EXPECT_TRUE(count.listenerItems().empty());
    // The expected delegate type follows the signal's parameters: none for PingSignal, int for
    // CountSignal.
    EXPECT_EQ(ping.GetListenerType(), std::type_index(typeid(SimpleSignals::TypedDelegate<>)));
    EXPECT_EQ(count.GetListenerType(), std::type_index(typeid(SimpleSignals::TypedDelegate<int>)));
}

TEST_F(SignalTest, AThrowingListenerStopsTheDispatchAndItsQueuedRemovalsWait) {
    SignalTests::PingSignal signal;
    auto& once = recorder(t, log, "once");
    auto& thrower = recorder(t, log, "thrower");
    auto& every = recorder(t, log, "every");
    // Captured by reference, so the same listener can fail in the first dispatch and succeed in
    // the second.
    bool fail = true;
    thrower.during = [&] {
        if (fail) throw std::runtime_error("listener failed");
    };
    signal.AddListener(on(once), ListenerType::Once);
    signal.AddListener(on(thrower), ListenerType::Every);
    signal.AddListener(on(every), ListenerType::Every);

    EXPECT_THROW(signal.Invoke(), std::runtime_error);
    EXPECT_EQ(joined(log), "once thrower");
    // The Once listener has run and its removal is queued, but removals are carried out only when
    // a dispatch reaches its end, so all three are still listed.
    EXPECT_EQ(signal.listenerItems().size(), 3u);

    fail = false;
    log.clear();
    signal.Invoke();  // the Once item is still listed, is called again, and is queued a second time
    EXPECT_EQ(joined(log), "once thrower every");
    // Although queued twice, the Once item is removed a single time, and the thrower and the last
    // listener remain.
    EXPECT_EQ(signal.listenerItems().size(), 2u);
}

TEST_F(SignalTest, ChangingASignalsOwnListDuringItsDispatchIsAnInvalidOperation) {
    struct Case {
        const char* what;
        bool changeInLastListener;
        bool add;
        const char* calls;
    };
    // The change is noticed when the loop moves on from the listener that made it. After a change
    // in a, b is not called; after a change in b, both have run, yet the step past the last item
    // still fails.
    const Case cases[] = {
        {"add in the first listener", false, true, "a"},
        {"remove in the first listener", false, false, "a"},
        {"add in the last listener", true, true, "a b"},
    };
    for (const auto& c : cases) {
        log.clear();
        SignalTests::PingSignal signal;
        auto& a = recorder(t, log, "a");
        auto& b = recorder(t, log, "b");
        auto& late = recorder(t, log, "late");
        auto& changer = c.changeInLastListener ? b : a;
        changer.during = [&, add = c.add] {
            if (add)
                signal.AddListener(on(late), ListenerType::Every);
            else
                signal.RemoveListener(on(b));
        };
        // This one is Once so that a removal is pending when the dispatch fails.
        signal.AddListener(on(a), ListenerType::Once);
        signal.AddListener(on(b), ListenerType::Every);
        EXPECT_EQ(errorOf([&] { signal.Invoke(); }),
                  "invalid-operation: Collection was modified; enumeration operation may not execute.")
            << c.what;
        EXPECT_EQ(joined(log), c.calls) << c.what;
        // The end-of-dispatch removal did not happen: the Once listener is still listed.
        EXPECT_TRUE(signal.listenerItems()[0].SignalDelegate == on(a)) << c.what;
    }
}

TEST_F(SignalTest, ChangingAnotherSignalsListDuringADispatchIsAllowed) {
    SignalTests::PingSignal ping;
    SignalTests::PongSignal pong;
    auto& a = recorder(t, log, "a");
    auto& b = recorder(t, log, "b");
    // The check for changes belongs to one signal's list, so adding to pong while ping is running
    // does not stop ping.
    a.during = [&] { pong.AddListener(on(b), ListenerType::Every); };
    ping.AddListener(on(a), ListenerType::Every);
    ping.AddListener(Listener::of(b, &Recorder::onOther, "onOther"), ListenerType::Every);
    ping.Invoke();
    pong.Invoke();
    // The first two entries come from ping, whose second listener still runs after the change; the
    // final "b" is pong's new listener.
    EXPECT_EQ(joined(log), "a b.other b");
}

TEST_F(SignalTest, ATargetThatIsNotAComponentFailsWhenTheDispatchReachesIt) {
    SignalTests::PingSignal signal;
    auto& a = recorder(t, log, "a");
    auto& object = t.create("plain object");
    signal.AddListener(on(a), ListenerType::Every);
    // The method takes no arguments, so it fits PingSignal and can be added. What kind of object
    // the target is gets checked only when its turn comes, after a has been called.
    signal.AddListener(Listener::of(object, &engine::SceneObject::setAsFirstSibling, "setAsFirstSibling"),
                       ListenerType::Every);
    EXPECT_EQ(errorOf([&] { signal.Invoke(); }), "cast: Specified cast is not valid.");
    EXPECT_EQ(joined(log), "a");
}

TEST_F(SignalTest, AMarkerMustNameASignalClass) {
    EXPECT_EQ(errorOf([] { ListenTo(std::nullopt, ListenerType::Every); }),
              "null-argument: Value cannot be null.\nParameter name: signalType");
    // errorOf returns only text, so the error is caught here by hand to read the parameter name it
    // carries.
    try {
        ListenTo(std::nullopt, ListenerType::Once);
        FAIL() << "no error";
    } catch (const SimpleSignals::ArgumentNullError& e) {
        EXPECT_EQ(e.paramName(), "signalType");
    }
    EXPECT_EQ(
        errorOf([] { ListenTo::of<SignalTests::NotASignal>(ListenerType::Every); }),
        "general: Attempted to bind to unknown signal. Did you mean to ListenTo SignalTests.NotASignal ?");
    const ListenTo marker = ListenTo::of<SignalTests::CountSignal>(ListenerType::Once);
    EXPECT_EQ(marker.SignalType, std::type_index(typeid(SignalTests::CountSignal)));
    EXPECT_EQ(marker.ListenerType, ListenerType::Once);
}

}  // namespace
