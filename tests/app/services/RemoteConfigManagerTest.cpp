/*
 * Takes RemoteConfigManager from start-up to reading values: InitRemoteConfig merges the built-in
 * weights with the project's defaults, hands them to the back-end and starts a fetch, and reads
 * are answered once that fetch has completed. A value then comes from the fetch, from the defaults
 * or from neither, and a name found in neither is reported as a back-end event. Starter components
 * trigger the start through BackendInit's callbacks, so the order is check, callback, fetch. The
 * last tests repeat this with a back-end that reads its remote values from a file.
 */
#include "app/services/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/services/RemoteConfigCommon.h"
#include "app/services/RemoteConfigCribbage.h"
#include "app/services/ServicesFixture.h"
#include "platform/backend/LocalBackend.h"
#include "support/TempFolder.h"

using platform::BackendParameter;
using platform::ValueSource;

namespace app::test {
namespace {

// The catalogue's titles of the two products whose title is not their name.
std::string titleOf(std::string_view name) {
    if (name == "GolfSolitaire") return "Golf Solitaire";
    if (name == "Flenz21") return "21 Flenz";
    return std::string(name);
}

class RemoteConfigManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The built-in keys are made from these titles, so the function must be in place before
        // InitRemoteConfig runs: "21 Flenz" becomes xpromo_21_Flenz.
        RemoteConfigManager::setTitleOf(titleOf);
    }

    // The back-end's check, then a starter's callback, then the fetch: three frames.
    void startUp() {
        // The check takes the first frame; the two steps after the starter is created run its
        // callback and then complete the fetch.
        initialiseBackend();
        t.create("starter").addComponent<RemoteConfigCommon>();
        t.step(2);
        ASSERT_TRUE(RemoteConfigManager::initialized());
    }

    double doubleOf(const std::string& name) {
        // Starts at -1 so that a read which left the variable alone would not look like the 0
        // given for an unknown name.
        double v = -1;
        RemoteConfigManager::GetValue(name, v);
        return v;
    }

    // Collects the names from the unknown-parameter events in the order they were sent. Repeats
    // are kept, so a test can also count the reports.
    std::vector<std::string> unknownReports() {
        std::vector<std::string> out;
        for (const auto& e : backend->events())
            if (e.name == "RemoteConfig requested unknown parameter.") {
                // Each report is expected to carry exactly one parameter, whose text is the name
                // that was asked for.
                EXPECT_EQ(e.parameters.size(), 1u);
                EXPECT_EQ(e.parameters.at(0).name, "variable");
                out.push_back(std::get<std::string>(e.parameters.at(0).value));
            }
        return out;
    }
};

TEST_F(RemoteConfigManagerTest, InstallsTheBuiltInWeightsUnderTitleKeysWithTheProjectsDefaultsOverThem) {
    initialiseBackend();
    // Three cases in one call: xpromo_Spider replaces the built-in weight with 0.5, xpromo_spider
    // is a separate key because case counts, and extra is simply added.
    RemoteConfigManager::InitRemoteConfig({{"xpromo_Spider", 0.5}, {"xpromo_spider", true}, {"extra", "x"}});

    // The two smallest weights are floats widened to double, so double(0.01f) is needed, as a
    // plain 0.01 would not be equal. 0.125, 0.5 and 1.0 are exact in both types.
    platform::ConfigValues expected = {{"xpromo_Klondike", double(0.01f)},
                                       {"xpromo_Spider", 0.5},
                                       {"xpromo_Pyramid", 1.0},
                                       {"xpromo_Freecell", 1.0},
                                       {"xpromo_Golf_Solitaire", 0.125},
                                       {"xpromo_21_Flenz", double(0.01f)},
                                       {"xpromo_Poker", 1.0},
                                       {"xpromo_Cribbage", 0.125},
                                       {"xpromo_Tandrel", 0.125},
                                       {"xpromo_spider", true},
                                       {"extra", "x"}};
    EXPECT_EQ(RemoteConfigManager::defaults, expected);
    EXPECT_EQ(backend->remoteConfig().defaults(), expected) << "handed to the back-end as they are";
    EXPECT_TRUE(backend->remoteConfig().fetchPending());
    EXPECT_FALSE(RemoteConfigManager::initialized());
}

TEST_F(RemoteConfigManagerTest, FetchesOncePerProcessEvenWithTwoStartersAndLaterCalls) {
    backend->setFetchValues({{"xpromo_Poker", 0.25}});
    initialiseBackend();
    t.create("starters").addComponent<RemoteConfigCommon>();
    t.create("starters").addComponent<RemoteConfigCribbage>();
    t.step();  // both callbacks: the second finds the fetch pending
    EXPECT_TRUE(backend->remoteConfig().fetchPending());
    EXPECT_FALSE(RemoteConfigManager::initialized());

    t.step();
    EXPECT_TRUE(RemoteConfigManager::initialized());
    EXPECT_EQ(doubleOf("xpromo_Poker"), 0.25);
    // A call after the fetch changes nothing: the default stays 1.0 instead of 9.0, the fetched
    // 0.25 still answers, and the server is asked once in all.
    RemoteConfigManager::InitRemoteConfig({{"xpromo_Poker", 9.0}});
    t.step(2);
    EXPECT_EQ(backend->remoteConfig().serverRequests(), 1);
    EXPECT_EQ(doubleOf("xpromo_Poker"), 0.25);
    EXPECT_EQ(RemoteConfigManager::defaults.at("xpromo_Poker"), platform::ConfigValue(1.0));

    auto done = log.texts(engine::LogLevel::Info);
    std::regex line(
        R"(Backend\.RemoteConfig fetch completed\.  LastFetchTime=\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
    // regex_match has to cover the whole line, so the count of 1 checks both the format of the
    // time and that completion is logged once.
    EXPECT_EQ(
        std::count_if(done.begin(), done.end(), [&](auto& text) { return std::regex_match(text, line); }), 1);
}

TEST_F(RemoteConfigManagerTest, ReadsBeforeTheFirstCompletedFetchLogAndGiveZero) {
    backend->setFetchValues({{"xpromo_Poker", 0.25}, {"flag", true}, {"count", int64_t{7}}, {"name", "x"}});
    initialiseBackend();
    // Starts the fetch but steps no frame, so the values set above exist on the server side and
    // are not yet readable.
    RemoteConfigManager::InitRemoteConfig({});
    // All four start with something other than the zero value, which proves that an early read
    // overwrites the variable instead of leaving it as it was.
    double d = 5;
    bool b = true;
    int64_t i = 5;
    std::string s = "left over";
    RemoteConfigManager::GetValue("xpromo_Poker", d);
    RemoteConfigManager::GetValue("flag", b);
    RemoteConfigManager::GetValue("count", i);
    RemoteConfigManager::GetValue("name", s);
    EXPECT_EQ(d, 0.0);
    EXPECT_FALSE(b);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(s, "");
    // One error for each of the four reads; the message is not limited to the first.
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              std::vector<std::string>(4, "Accessing RemoteConfigManager before initialization."));
    EXPECT_TRUE(unknownReports().empty()) << "nothing is looked up before initialisation";
}

TEST_F(RemoteConfigManagerTest, ValuesComeFromTheFetchTheDefaultsOrNeitherAndUnknownKeysAreReported) {
    // flag and count are given in other types than they are read in below, to exercise the
    // conversions.
    backend->setFetchValues({{"xpromo_Golf_Solitaire", 0.75}, {"flag", "yes"}, {"count", 12.9}});
    startUp();

    struct Row {
        const char* name;
        ValueSource source;
        double asDouble;
    };
    // The first two rows reach the same fetched value, since the blank is turned into an
    // underscore. The last three are in neither the fetch nor the defaults, so they read as 0.
    for (const Row& row :
         {Row{"xpromo_Golf Solitaire", ValueSource::Remote, 0.75},
          Row{"xpromo_Golf_Solitaire", ValueSource::Remote, 0.75},
          Row{"xpromo_Spider", ValueSource::Default, 1.0},
          Row{"xpromo_21 Flenz", ValueSource::Default, double(0.01f)},
          Row{"xpromo_TriPeaks", ValueSource::Static, 0.0}, Row{"xpromo_Hi Lo", ValueSource::Static, 0.0},
          Row{"xpromo_klondike", ValueSource::Static, 0.0}}) {
        // Each row is looked up here and again by doubleOf, which is why every unknown name
        // appears twice in the reports below.
        EXPECT_EQ(RemoteConfigManager::GetValueAndReport(row.name).source(), row.source) << row.name;
        EXPECT_EQ(doubleOf(row.name), row.asDouble) << row.name;
    }
    EXPECT_EQ(unknownReports(),
              (std::vector<std::string>{"xpromo_TriPeaks", "xpromo_TriPeaks", "xpromo_Hi_Lo", "xpromo_Hi_Lo",
                                        "xpromo_klondike", "xpromo_klondike"}))
        << "blanks are read and reported as underscores; keys are case-sensitive";

    bool flag = false;
    int64_t count = 0;
    std::string text;
    // The text "yes" reads as true, 12.9 is cut to 12 rather than rounded to 13, and the default
    // weight 1.0 reads as the text "1".
    RemoteConfigManager::GetValue("flag", flag);
    RemoteConfigManager::GetValue("count", count);
    RemoteConfigManager::GetValue("xpromo_Spider", text);
    EXPECT_TRUE(flag);
    EXPECT_EQ(count, 12);
    EXPECT_EQ(text, "1");
}

TEST_F(RemoteConfigManagerTest, AFailedFetchStillInitialisesQuietlyWithTheDefaultsAnswering) {
    backend->setFetchFailure("offline");
    // startUp() itself asserts that the manager is initialised, so the failed fetch has to count
    // as completed for the test to go on.
    startUp();
    EXPECT_EQ(doubleOf("xpromo_Cribbage"), 0.125);
    EXPECT_EQ(RemoteConfigManager::GetValueAndReport("xpromo_Cribbage").source(), ValueSource::Default);
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Info, "Backend.RemoteConfig fetch completed.  LastFetchTime=never"));
    EXPECT_FALSE(log.contains("offline")) << "a failed fetch is not reported";
    EXPECT_EQ(log.count(engine::LogLevel::Error) + log.count(engine::LogLevel::Warning), 0u);
}

// The desktop back-end reads the remote values from a file; a bad file is a failed fetch.
class RemoteConfigFetchedFileTest : public RemoteConfigManagerTest,
                                    public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        RemoteConfigManagerTest::SetUp();
        // Installed after the base SetUp, so this back-end is the one in place when startUp()
        // runs. It is given just the path here: the tests write the file afterwards, and it is
        // read at the fetch.
        auto local = std::make_shared<platform::LocalBackend>(
            platform::LocalBackend::Options{{}, dir / "remote.json", platform::DependencyStatus::Available});
        platform::Backend::install(local);
        localBackend = local;
    }

    engine::test::TempFolder dir;
    std::shared_ptr<platform::LocalBackend> localBackend;
};

// A plain TEST_F on a fixture that also takes parameters; it must not call GetParam(), which has
// no value here.
TEST_F(RemoteConfigFetchedFileTest, AGoodFileIsFetchedAndActivated) {
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before startUp() fetches it.
    std::ofstream(dir / "remote.json") << R"({"xpromo_Spider": 0.5, "xpromo_Poker": 2})";
    startUp();
    EXPECT_EQ(doubleOf("xpromo_Spider"), 0.5);
    EXPECT_EQ(doubleOf("xpromo_Poker"), 2.0);
    EXPECT_EQ(RemoteConfigManager::GetValueAndReport("xpromo_Tandrel").source(), ValueSource::Default);
}

TEST_P(RemoteConfigFetchedFileTest, ABadFileLeavesTheDefaultsAnswering) {
    // "<missing>" is a marker for writing no file at all, which differs from the empty string,
    // where an empty file is created.
    if (std::string(GetParam()) != "<missing>") std::ofstream(dir / "remote.json") << GetParam();
    startUp();
    // 1.0 is the built-in weight. Several of the files contain 0.5 for this key, so reading 0.5
    // would mean that part of a bad file had been used.
    EXPECT_EQ(doubleOf("xpromo_Spider"), 1.0);
    EXPECT_EQ(RemoteConfigManager::GetValueAndReport("xpromo_Spider").source(), ValueSource::Default);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

// The files fail in different ways: absent, empty, cut off, or not an object at the top level. In
// the one with "xpromo_Poker": [1] the Spider entry is fine by itself, yet one unusable value
// makes the whole file count as failed.
INSTANTIATE_TEST_SUITE_P(BadFiles, RemoteConfigFetchedFileTest,
                         ::testing::Values("<missing>", "", "{\"xpromo_Spider\": 0.5", "[0.5]",
                                           "\"xpromo_Spider\"",
                                           R"({"xpromo_Spider": 0.5, "xpromo_Poker": [1]})",
                                           R"({"xpromo_Spider": {"v": 0.5}})", "\xff\xfe{}"));

}  // namespace
}  // namespace app::test
