/*
 * Checks how a context collects its signal classes, by explicit registration or by searching the
 * registry of known classes, and how those classes are named. Contexts are compared through the
 * registered names of the types they hold, so the tests depend on the registry knowing each class.
 * A context holds one object per type, and types that are not signals are refused with a cast
 * error.
 */
#include "foundation/signals/SignalContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "foundation/signals/PauseGameSignal.h"
#include "foundation/signals/SignalContextCommon.h"
#include "foundation/signals/SignalRegistry.h"
#include "foundation/signals/TandrelSignals.h"
#include "foundation/signals/TimerCountdownSignal.h"
#include "tests/foundation/signals/SignalTestSupport.h"

using namespace foundation;
using SimpleSignals::SignalContext;
using SimpleSignals::SignalRegistry;

namespace {

// A product context that adds nothing to the common one.
class OneGameSignals : public SignalContextCommon {};

// Turns the map keyed by type into a set of names, so that the map's own order has no influence on
// the comparison.
std::set<std::string> namesIn(const SignalContext& context) {
    std::set<std::string> out;
    for (const auto& [type, signal] : context.signalByType()) out.insert(SignalRegistry::nameOf(type));
    return out;
}

const std::set<std::string> common = {
    "PauseGameSignal",        "ResumeGameSignal",        "RequestEndGameSignal", "EndGameSignal",
    "SubmitScoreSignal",      "ExitGameSignal",          "NewGameSignal",        "RequestSettingsSignal",
    "RequestHelpStepsSignal", "HelpStepsCompleteSignal",
};

// Takes the set by value, so the shared common set is copied and stays unchanged for the other
// rows.
std::set<std::string> plus(std::set<std::string> names, const std::string& more) {
    names.insert(more);
    return names;
}

TEST(SignalContextTest, EachContextRegistersItsSignalClasses) {
    struct Case {
        const char* what;
        // A factory rather than an object, as the table is const and each row needs its own
        // context; it also lets derived contexts be handled through the base pointer.
        std::function<std::unique_ptr<SignalContext>()> make;
        std::set<std::string> names;
    };
    const Case cases[] = {
        {"common", [] { return std::make_unique<SignalContextCommon>(); }, common},
        {"a product adding nothing", [] { return std::make_unique<OneGameSignals>(); }, common},
        {"Tandrel", [] { return std::make_unique<Tandrel::TandrelSignals>(); },
         plus(common, "Tandrel.TimerCountdownSignal")},
        {"base", [] { return std::make_unique<SignalContext>(); }, {}},
    };
    for (const auto& c : cases) {
        auto context = c.make();
        // Nothing is registered by construction alone; this virtual step fills the context, and in
        // the plain base class it adds nothing.
        context->OnRegister();
        EXPECT_EQ(namesIn(*context), c.names) << c.what;
        // Compares the count as well, because two types sharing one name would fold into a single
        // entry in the set above.
        EXPECT_EQ(context->signalByType().size(), c.names.size()) << c.what;
    }
}

TEST(SignalContextTest, RegisterFindsEveryProgramSignalAndSkipsTheGenericForms) {
    SignalContext context;
    // Searches for signal classes instead of relying on an override, so even the plain base
    // context ends up with them. The checks ask for membership, not equality, which leaves room
    // for further signal classes in the program.
    context.Register();
    const auto names = namesIn(context);
    for (const auto& name : plus(common, "Tandrel.TimerCountdownSignal"))
        EXPECT_TRUE(names.count(name)) << name;
    EXPECT_FALSE(names.count("SimpleSignals.Signal<int>"));
    EXPECT_FALSE(names.count("SimpleSignals.Signal"));
}

TEST(SignalContextTest, ASecondRegistrationKeepsTheFirstObjectAndANonSignalIsACastError) {
    SignalContext context;
    context.RegisterSignal<PauseGameSignal>();
    auto* first = context.GetSignal<PauseGameSignal>();
    // The same type arrives by the other route, as a run-time type instead of a template argument.
    // Both share one entry, so pointers handed out earlier, and the listeners on that object, stay
    // valid.
    context.RegisterSignal(typeid(PauseGameSignal));
    EXPECT_EQ(context.GetSignal<PauseGameSignal>(), first);
    EXPECT_EQ(signaltest::errorOf([&] { context.RegisterSignal(typeid(SignalTests::NotASignal)); }),
              "cast: Specified cast is not valid.");
    EXPECT_EQ(signaltest::errorOf([&] { context.RegisterSignal<SignalTests::NotASignal>(); }),
              "cast: Specified cast is not valid.");
    // Asking for a type that was not registered gives null rather than an error. The size of 1
    // below then shows that neither the repeat nor the two refused types left an entry.
    EXPECT_EQ(context.GetSignal(typeid(Tandrel::TimerCountdownSignal)), nullptr);
    EXPECT_EQ(context.signalByType().size(), 1u);
}

TEST(SignalContextTest, ClassesAreKnownByTheirQualifiedNamesAndTheirBases) {
    struct Case {
        // A type_index is used because the type_info that typeid yields cannot be copied into a
        // struct.
        std::type_index type;
        const char* name;
        const char* ns;
    };
    // The namespace is the part before the dot and is empty for a class outside a namespace, as
    // with the pause signal. A template argument belongs to the name, so Signal<int> and the plain
    // Signal differ.
    const Case cases[] = {
        {typeid(SimpleSignals::Signal<>), "SimpleSignals.Signal", "SimpleSignals"},
        {typeid(SimpleSignals::Signal<int>), "SimpleSignals.Signal<int>", "SimpleSignals"},
        {typeid(Tandrel::TimerCountdownSignal), "Tandrel.TimerCountdownSignal", "Tandrel"},
        {typeid(PauseGameSignal), "PauseGameSignal", ""},
        {typeid(SignalTests::PairSignal), "SignalTests.PairSignal", "SignalTests"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SignalRegistry::nameOf(c.type), c.name);
        EXPECT_EQ(SignalRegistry::namespaceOf(c.type), c.ns) << c.name;
    }
    // Adds the generic int form to the registry before its subclasses are asked for.
    SignalRegistry::add<SimpleSignals::Signal<int>>();
    const auto ofInt = SignalContext::GetAllSubclassesOf(typeid(SimpleSignals::Signal<int>));
    EXPECT_NE(std::find(ofInt.begin(), ofInt.end(), std::type_index(typeid(Tandrel::TimerCountdownSignal))),
              ofInt.end());
    // The pause signal carries no int and so must not appear, which shows that the search follows
    // the base class rather than returning each known signal.
    EXPECT_EQ(std::find(ofInt.begin(), ofInt.end(), std::type_index(typeid(PauseGameSignal))), ofInt.end());
}

}  // namespace
