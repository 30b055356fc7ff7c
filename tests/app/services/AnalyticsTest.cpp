/*
 * Sends events and user properties through the static Analytics class and compares what its three
 * receivers record: the metrics client, the engine's analytics and the back-end. One track() call
 * fans out to all of them, but the back-end takes narrower types and drops events until its
 * start-up check is done. The metrics client needs a key, which Init asks for during track() until
 * it gets one. Most tests therefore call initialiseBackend() first, and that already leaves an
 * app_open event in the back-end's list.
 */
#include "app/services/Analytics.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/services/ServicesFixture.h"

using platform::BackendParameter;
using platform::MetricProperties;

namespace app::test {
namespace {

const std::string key = "0123456789abcdef0123456789abcdef";

class AnalyticsTest : public ServicesFixture {
protected:
    // Looks at the end of the list because app_open comes before the tracked events, so index 0 is
    // not the event a test has just sent.
    const platform::RecordingBackend::Event& lastBackendEvent() {
        EXPECT_FALSE(backend->events().empty());
        return backend->events().back();
    }
};

TEST_F(AnalyticsTest, AnEndOfGameEventReachesEachBackEndWithTheTypesItTakes) {
    initialiseBackend();
    Analytics::track("game Done", "score", 1200, "isCash", true, "entryFee", std::string("150"));

    // The int score is expected widened to 64 bits, and the bool stays a bool here. The back-end's
    // list below has no isCash at all, since bools are left out for it.
    MetricProperties all = {{"score", int64_t{1200}}, {"isCash", true}, {"entryFee", std::string("150")}};
    ASSERT_EQ(metrics->events().size(), 1u);
    EXPECT_EQ(metrics->events()[0].name, "game Done");
    EXPECT_EQ(metrics->events()[0].properties, all);
    ASSERT_EQ(engineAnalytics->events().size(), 1u);
    EXPECT_EQ(engineAnalytics->events()[0].parameters, all);

    const auto& event = lastBackendEvent();
    EXPECT_EQ(event.name, "game Done");
    EXPECT_TRUE(event.delivered);
    EXPECT_EQ(event.parameters, (std::vector<BackendParameter>{BackendParameter::integer("score", 1200),
                                                               BackendParameter::text("entryFee", "150")}));
}

TEST_F(AnalyticsTest, EachValueTypeIsWidenedOrLeftOutForTheBackEndAndKeptForTheOthers) {
    initialiseBackend();
    // One value and what becomes of it: backendGets is empty when the back-end is to receive no
    // parameter, while othersGet is what both other receivers record.
    struct Row {
        AnalyticsValue value;
        std::optional<BackendParameter> backendGets;
        platform::MetricValue othersGet;
    };
    // 1 << 40 does not fit in 32 bits, so any narrowing on the way would show. The float row
    // expects 0.1f widened to double, about 0.1000000015, which is not equal to the double 0.1 in
    // the row after it.
    const Row rows[] = {
        {int32_t{-7}, BackendParameter::integer("v", -7), int64_t{-7}},
        {int64_t{1} << 40, BackendParameter::integer("v", int64_t{1} << 40), int64_t{1} << 40},
        {0.1f, BackendParameter::real("v", static_cast<double>(0.1f)), static_cast<double>(0.1f)},
        {0.1, BackendParameter::real("v", 0.1), 0.1},
        {std::string("text"), BackendParameter::text("v", "text"), std::string("text")},
        {false, std::nullopt, false},
    };
    for (const auto& row : rows) {
        Analytics::track("typed", "v", row.value);
        std::vector<BackendParameter> expected;
        // For the bool row expected stays empty: the event itself still arrives, just without the
        // parameter.
        if (row.backendGets) expected.push_back(*row.backendGets);
        EXPECT_EQ(lastBackendEvent().parameters, expected) << "value index " << row.value.index();
        EXPECT_EQ(metrics->events().back().properties, (MetricProperties{{"v", row.othersGet}}));
        EXPECT_EQ(engineAnalytics->events().back().parameters, (MetricProperties{{"v", row.othersGet}}));
    }
}

TEST_F(AnalyticsTest, EveryFormKeepsItsPropertiesInOrderAndTheBareFormSendsNone) {
    initialiseBackend();
    Analytics::track("view Home");
    EXPECT_TRUE(lastBackendEvent().parameters.empty());
    EXPECT_TRUE(metrics->events().back().properties.empty());

    Analytics::track("game Start", "mode", "klondike");
    EXPECT_EQ(lastBackendEvent().parameters,
              std::vector<BackendParameter>{BackendParameter::text("mode", "klondike")});

    // The label b is passed before a, and the expected list keeps that order.
    Analytics::track("two", "b", 2, "a", 1);
    EXPECT_EQ(metrics->events().back().properties, (MetricProperties{{"b", int64_t{2}}, {"a", int64_t{1}}}));

    Analytics::track("game Done",
                     AnalyticsProperties{{"multiplayer", 0}, {"score", 40}, {"reason", "Timeout"}});
    // A vector compares element by element, so this also checks that the dictionary form keeps the
    // order in which the entries were written.
    EXPECT_EQ(lastBackendEvent().parameters,
              (std::vector<BackendParameter>{BackendParameter::integer("multiplayer", 0),
                                             BackendParameter::integer("score", 40),
                                             BackendParameter::text("reason", "Timeout")}));
    EXPECT_EQ(metrics->eventNames(),
              (std::vector<std::string>{"view Home", "game Start", "two", "game Done"}));
}

TEST_F(AnalyticsTest, ALabelGivenTwiceIsRefusedBeforeAnythingIsSent) {
    initialiseBackend();
    // The back-end already holds app_open, so its list is compared with its earlier size, while
    // the other two must be completely empty.
    size_t backendEvents = backend->events().size();
    EXPECT_THROW(Analytics::track("dup", "a", 1, "a", 2), std::invalid_argument);
    // The repeat sits in the second and third pairs here, and in the next line both entries even
    // carry the same value; each is refused all the same.
    EXPECT_THROW(Analytics::track("dup", "a", 1, "b", 2, "b", 3), std::invalid_argument);
    EXPECT_THROW(Analytics::track("dup", AnalyticsProperties{{"x", 1}, {"x", 1}}), std::invalid_argument);
    EXPECT_TRUE(metrics->events().empty());
    EXPECT_TRUE(engineAnalytics->events().empty());
    EXPECT_EQ(backend->events().size(), backendEvents);
}

TEST_F(AnalyticsTest, EventsBeforeTheBackEndIsReadyReachOnlyTheOtherTwo) {
    // Creates the component without stepping a frame, so the dependency check is still pending
    // when "early" is tracked.
    addBackendInit();
    Analytics::track("early", "n", 1);
    EXPECT_EQ(metrics->eventNames(), std::vector<std::string>{"early"});
    EXPECT_EQ(engineAnalytics->events().size(), 1u);
    EXPECT_TRUE(backend->events().empty());
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Warning, "Backend not initialized yet, cannot track event [early]"));

    // This frame completes the check. "early" was dropped rather than queued, so the delivered
    // names start with app_open and go on with "later".
    t.step();
    Analytics::track("later");
    EXPECT_EQ(backend->deliveredEventNames(), (std::vector<std::string>{"app_open", "later"}));
}

TEST_F(AnalyticsTest, InitHandsTheKeyToTheClientOnceAndRetriesWhileThereIsNone) {
    std::string given;
    // The source captures given by reference, so filling the string later is enough for the next
    // attempt to find a key.
    Analytics::setMetricsKeySource([&] { return given; });
    EXPECT_EQ(Analytics::trackingPlatform, "debug");

    // Each call runs Init because no key has been taken yet, and each attempt makes one logging
    // call, hence two entries below. The events are sent regardless.
    Analytics::track("first");
    Analytics::track("second");
    EXPECT_EQ(Analytics::trackingPlatform, "Android");
    EXPECT_FALSE(Analytics::trackingInitiated);
    EXPECT_TRUE(metrics->initKeys().empty()) << "an empty key is never handed on";
    EXPECT_EQ(metrics->loggingCalls(), (std::vector<bool>{false, false})) << "tried again at every event";
    EXPECT_EQ(metrics->eventNames(), (std::vector<std::string>{"first", "second"}));

    given = key;
    Analytics::track("third");
    Analytics::track("fourth");
    EXPECT_TRUE(Analytics::trackingInitiated);
    EXPECT_EQ(metrics->initKeys(), std::vector<std::string>{key});
    // Three calls for four events: "first", "second" and "third" each made an attempt, and
    // "fourth" made none because the key had been taken.
    EXPECT_EQ(metrics->loggingCalls().size(), 3u);
    // "third" is already marked as initialised, so the key is handed over before the event within
    // the same track() call.
    EXPECT_TRUE(metrics->events()[2].initialised);
    EXPECT_TRUE(metrics->events()[3].initialised);
}

TEST_F(AnalyticsTest, TrackingOffSendsNothingAnywhere) {
    initialiseBackend();
    size_t backendEvents = backend->events().size();
    // Switched off only after the back-end has started, so the unchanged count below is down to
    // this flag and not to a pending check.
    Analytics::trackingEnabled = false;
    Analytics::track("a");
    Analytics::track("b", "x", 1);
    Analytics::track("c", AnalyticsProperties{{"x", 1}});
    EXPECT_TRUE(metrics->events().empty());
    EXPECT_TRUE(engineAnalytics->events().empty());
    EXPECT_EQ(backend->events().size(), backendEvents);
    EXPECT_EQ(Analytics::trackingPlatform, "debug") << "Init does not run either";
}

TEST_F(AnalyticsTest, ThePlatformPropertyComesFirstInThePairFormsAndAfterTheCallersInTheDictionaryForm) {
    initialiseBackend();
    Analytics::trackPlatform = true;
    Analytics::track("pairs", "n", 1);
    EXPECT_EQ(metrics->events().back().properties,
              (MetricProperties{{"platform", std::string("Android")}, {"n", int64_t{1}}}));

    AnalyticsProperties props{{"n", 1}};
    Analytics::track("dict", props);
    EXPECT_EQ(lastBackendEvent().parameters,
              (std::vector<BackendParameter>{BackendParameter::integer("n", 1),
                                             BackendParameter::text("platform", "Android")}));

    // The metrics client still gets the platform property in the bare form, so the receivers
    // differ here.
    Analytics::track("bare");
    EXPECT_EQ(metrics->events().back().properties, (MetricProperties{{"platform", std::string("Android")}}));
    EXPECT_TRUE(lastBackendEvent().parameters.empty()) << "the bare form sends the back-end no parameters";
}

TEST_F(AnalyticsTest, UserPropertiesAreTypedForTheClientAndTextForTheBackEnd) {
    initialiseBackend();
    Analytics::setUserProperty("haptics", true);
    Analytics::setUserProperty("sound", false);
    Analytics::setUserProperty("games", 42);
    Analytics::setUserProperty("volume", 0.1f);
    Analytics::setUserProperty("theme", "dark");

    // The client keeps the types: bools stay bools, 42 is widened to 64 bits and 0.1f to a double.
    EXPECT_EQ(metrics->userProperties(), (MetricProperties{{"haptics", true},
                                                           {"sound", false},
                                                           {"games", int64_t{42}},
                                                           {"volume", static_cast<double>(0.1f)},
                                                           {"theme", std::string("dark")}}));
    // Name and value are copied into pairs so that the whole list can be compared at once. The
    // back-end gets text: bools are written with a capital letter, and 0.1f as "0.1" without the
    // digits that widening adds.
    std::vector<std::pair<std::string, std::string>> text;
    for (const auto& p : backend->userProperties()) text.emplace_back(p.name, p.value);
    EXPECT_EQ(
        text,
        (std::vector<std::pair<std::string, std::string>>{
            {"haptics", "True"}, {"sound", "False"}, {"games", "42"}, {"volume", "0.1"}, {"theme", "dark"}}));
}

TEST_F(AnalyticsTest, MissingBackEndsAreSkipped) {
    // With both installed pointers null, track() has to pass over these two and still reach the
    // back-end.
    platform::Metrics::install(nullptr);
    platform::EngineAnalytics::install(nullptr);
    initialiseBackend();
    // A usable key is offered, so trackingInitiated staying false is due to the absent client and
    // not to an empty key.
    Analytics::setMetricsKeySource([] { return key; });
    Analytics::track("alone", "n", 1);
    EXPECT_EQ(backend->deliveredEventNames(), (std::vector<std::string>{"app_open", "alone"}));
    EXPECT_FALSE(Analytics::trackingInitiated) << "no client took the key";
}

}  // namespace
}  // namespace app::test
