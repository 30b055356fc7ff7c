/*
 * Supplies what the signal tests share: small signal classes, listener components that write to a
 * log, a context and helpers to build and compare. A test makes components with dialog or
 * recorder, which point them at the test's own log, and reads the result with joined. Recorder
 * methods are wrapped into listeners one by one, while Dialog and QuietDialog offer a table for
 * the manager to bind. The log is only pointed to, so it has to be alive whenever a listener runs.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/signals/IListenerObject.h"
#include "foundation/signals/ListenTo.h"
#include "foundation/signals/ListenerTable.h"
#include "foundation/signals/Signal.h"
#include "foundation/signals/SignalContext.h"
#include "foundation/signals/SignalErrors.h"
#include "support/TestEngine.h"

// Signal classes of the tests' own, named like the program's: "SignalTests.PingSignal".
namespace SignalTests {
// The three signals without parameters let tests tell apart one that is listened to, one fired
// separately and one the context does not hold.
class PingSignal : public SimpleSignals::Signal<> {};
class PongSignal : public SimpleSignals::Signal<> {};
class ExtraSignal : public SimpleSignals::Signal<> {};
class CountSignal : public SimpleSignals::Signal<int> {};
class PairSignal : public SimpleSignals::Signal<int, std::string> {};
class TripleSignal : public SimpleSignals::Signal<int, float, bool> {};
class QuadSignal : public SimpleSignals::Signal<int, int, int, int> {};
// The pointer parameter may be left empty in an argument list, unlike the value types of the
// signals above.
class LinkSignal : public SimpleSignals::Signal<int, engine::Component*> {};
// It does not derive from Signal, so a marker that names it has to be refused.
class NotASignal {};
}  // namespace SignalTests

namespace signaltest {

// A component whose methods write what they received into a shared log; `during` runs inside
// onSignal, for listeners that act on the bus mid-dispatch.
class Recorder : public engine::Component {
public:
    // Must be set before a listener runs, since the methods use it without a check; recorder does
    // so.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    std::function<void()> during;

    void onSignal() {
        log->push_back(tag);
        // Calling an empty std::function throws, so the test makes the hook optional. The entry is
        // written first, which lets a hook that throws still leave a trace.
        if (during) during();
    }
    void onOther() { log->push_back(tag + ".other"); }
    void onCount(int v) { log->push_back(tag + ":" + std::to_string(v)); }
    void onPair(int a, const std::string& b) { log->push_back(tag + ":" + std::to_string(a) + "," + b); }
    void onTriple(int a, float b, bool c) {
        // std::to_string prints a float with six decimals, so 0.5f is logged as "0.500000".
        log->push_back(tag + ":" + std::to_string(a) + "," + std::to_string(b) + "," +
                       (c ? "true" : "false"));
    }
    void onQuad(int a, int b, int c, int d) {
        // Each value gets its own decimal place, so 1, 2, 3, 4 gives 1 + 20 + 300 + 4000 = 4321,
        // and swapped arguments would show.
        log->push_back(tag + ":" + std::to_string(a + b * 10 + c * 100 + d * 1000));
    }
    void onLink(int a, engine::Component* c) {
        log->push_back(tag + ":" + std::to_string(a) + "," + (c ? c->name() : std::string("none")));
    }
};

// A listener object bound through its table: OnPing to PingSignal, OnPong to PongSignal (Once),
// OnCount to CountSignal, and OnExtra to ExtraSignal, which the test context leaves out.
class Dialog : public engine::Component, public SimpleSignals::IListenerObject {
public:
    std::vector<std::string>* log = nullptr;
    // Run by OnPing and OnCount but not by OnPong or OnExtra. A hook that fires CountSignal itself
    // must therefore guard against being entered again.
    std::function<void()> during;

    virtual void OnPing() {
        log->push_back(name() + ".ping");
        if (during) during();
    }
    void OnPong() { log->push_back(name() + ".pong"); }
    void OnCount(int v) {
        log->push_back(name() + ".count:" + std::to_string(v));
        if (during) during();
    }
    void OnExtra() { log->push_back(name() + ".extra"); }

    const SimpleSignals::ListenerTable& GetListenerTable() const override {
        using namespace SimpleSignals;
        // Bindings follow the order of these entries, and tests compare them by index, so moving
        // one changes the expected results.
        static const ListenerTable table =
            ListenerTable()
                .method("OnPing", &Dialog::OnPing,
                        {ListenTo::declare<SignalTests::PingSignal>(ListenerType::Every)})
                .method("OnPong", &Dialog::OnPong,
                        {ListenTo::declare<SignalTests::PongSignal>(ListenerType::Once)})
                .method("OnCount", &Dialog::OnCount,
                        {ListenTo::declare<SignalTests::CountSignal>(ListenerType::Every)})
                .method("OnExtra", &Dialog::OnExtra,
                        {ListenTo::declare<SignalTests::ExtraSignal>(ListenerType::Every)});
        return table;
    }
};

// Inherits the dialog's entries; its override of OnPing is declared without a marker, so the
// base's marker no longer binds it, and OnLate listens to PingSignal and PongSignal.
class QuietDialog : public Dialog {
public:
    void OnPing() override { log->push_back(name() + ".quiet-ping"); }
    void OnLate() { log->push_back(name() + ".late"); }

    const SimpleSignals::ListenerTable& GetListenerTable() const override {
        using namespace SimpleSignals;
        // Starts from a copy of the base's table. Naming OnPing again without markers cancels the
        // base's entry, the others keep their places, and OnLate goes to the end.
        static const ListenerTable table =
            ListenerTable(Dialog::GetListenerTable())
                .method("OnPing", &QuietDialog::OnPing)
                .method("OnLate", &QuietDialog::OnLate,
                        {ListenTo::declare<SignalTests::PingSignal>(ListenerType::Every),
                         ListenTo::declare<SignalTests::PongSignal>(ListenerType::Every)});
        return table;
    }
};

// The signal context of the tests.
class TestContext : public SimpleSignals::SignalContext {
public:
    // The signals with three or four parameters and the one with a pointer are not registered, so
    // they are used only on their own, without the manager.
    void OnRegister() override {
        RegisterSignal<SignalTests::PingSignal>();
        RegisterSignal<SignalTests::PongSignal>();
        RegisterSignal<SignalTests::CountSignal>();
        RegisterSignal<SignalTests::PairSignal>();
    }
};

// T needs a public `log` pointer and must be a component. The object's name is what a dialog puts
// before each log entry.
template <class T = Dialog>
T& dialog(testing_support::TestEngine& t, std::vector<std::string>& log, std::string name) {
    auto& d = t.create(std::move(name)).addComponent<T>();
    d.log = &log;
    return d;
}

inline Recorder& recorder(testing_support::TestEngine& t, std::vector<std::string>& log, std::string tag) {
    // The tag is copied here for the object's name and moved only afterwards, so error messages
    // and log entries show the same word.
    auto& r = t.create(tag).addComponent<Recorder>();
    r.log = &log;
    r.tag = std::move(tag);
    return r;
}

inline std::string joined(const std::vector<std::string>& log) {
    std::string out;
    // The separator is left out while the result is still empty, so "a" and "b" give "a b", and an
    // empty log gives "".
    for (const auto& s : log) out += (out.empty() ? "" : " ") + s;
    return out;
}

// "<kind>: <message>" of what `fn` throws, or "" when it returns.
inline std::string errorOf(const std::function<void()>& fn) {
    // The first handler that matches wins, so a handler for a base class must stand below those
    // for its derived classes, or it would hide their prefixes. Errors of other types, such as
    // std::runtime_error, pass through to the caller.
    try {
        fn();
    } catch (const SimpleSignals::ArgumentNullError& e) {
        return std::string("null-argument: ") + e.what();
    } catch (const SimpleSignals::ArgumentError& e) {
        return std::string("argument: ") + e.what();
    } catch (const SimpleSignals::CastError& e) {
        return std::string("cast: ") + e.what();
    } catch (const SimpleSignals::IndexError& e) {
        return std::string("index: ") + e.what();
    } catch (const SimpleSignals::NullValueError& e) {
        return std::string("null-value: ") + e.what();
    } catch (const SimpleSignals::InvalidOperationError& e) {
        return std::string("invalid-operation: ") + e.what();
    } catch (const SimpleSignals::ApplicationError& e) {
        return std::string("application: ") + e.what();
    } catch (const SimpleSignals::SignalError& e) {
        return std::string("general: ") + e.what();
    }
    return "";
}

}  // namespace signaltest
