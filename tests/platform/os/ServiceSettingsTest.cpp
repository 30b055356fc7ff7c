/*
 * Parses service settings from a known good text and from edited copies of it, then checks the
 * resulting fields or the error message. Relative paths are resolved against the folder handed to
 * parse, or the settings file's own folder in the case of load. The later tests guard
 * confidentiality: an error may name the file and the field but not quote the content, and loaded
 * keys and ids must stay out of the log and the event files.
 */
#include "platform/os/ServiceSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "platform/backend/LocalBackend.h"
#include "platform/metrics/LocalEngineAnalytics.h"
#include "platform/metrics/LocalMetrics.h"
#include "platform/os/RecordingOs.h"
#include "platform/social/LocalSocial.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

using platform::ServiceSettings;
using platform::ServiceSettingsError;

namespace {

// Three levels up from this source file's folder is the repository root, so the shipped settings
// are found through the path the compiler saw, not through a search.
const std::filesystem::path repoRoot = std::filesystem::path(__FILE__).parent_path() / "../../..";

// Tests derive their variants from this text by exact substring search, so its spacing, line
// breaks and field order matter. Changing them means changing the patterns that look for them.
const char* goodSettings = R"({
  "metrics": {"keys": {"Klondike": "0123456789abcdef0123456789abcdef", "TriPeaks": ""}},
  "social": {"appIds": {"Klondike": "4455667788", "TriPeaks": ""}},
  "newsletter": {"endpoint": "https://news.example.invalid/emailsignup", "mailingListId": "list-42"},
  "content": {"baseUrl": "https://content.example.invalid/"},
  "api": {"host": "api.example.invalid", "imageHost": "img.example.invalid:8443", "websiteHost": "www.example.invalid"},
  "remoteConfig": {"file": "remote.json"}
})";

// Returns the message of a refused text. A text that parses gives a marker string instead, so a
// test looking for an expected message fails and prints it. Exceptions of another type are not
// caught here and fail the calling test.
std::string errorOf(const std::string& text) {
    try {
        ServiceSettings::parse(text, "test.json", "/etc/cards");
    } catch (const ServiceSettingsError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(ServiceSettingsTest, TheShippedSettingsLoadAndPointAtTheExampleRemoteConfig) {
    auto s = ServiceSettings::load(repoRoot / "config/services.json");
    EXPECT_FALSE(s.metricsKey("Klondike").empty());
    EXPECT_EQ(s.contentBaseUrl, "https://content.example.invalid/");
    EXPECT_EQ(s.apiHost, "api.example.invalid");
    // Loading does not prove that the remote config file is there, so its resolved path is checked
    // on disk.
    EXPECT_TRUE(std::filesystem::exists(s.remoteConfigFile)) << s.remoteConfigFile;
}

TEST(ServiceSettingsTest, ReadsEveryFieldAndAnchorsRelativePathsAtTheFilesFolder) {
    auto s = ServiceSettings::parse(goodSettings, "test.json", "/etc/cards");
    EXPECT_EQ(s.metricsKey("Klondike"), "0123456789abcdef0123456789abcdef");
    // A key configured as empty and a game that is not listed both read as empty text, so a caller
    // cannot tell the two apart and no lookup throws.
    EXPECT_EQ(s.metricsKey("TriPeaks"), "");
    EXPECT_EQ(s.metricsKey("Unknown"), "");
    EXPECT_EQ(s.socialAppId("Klondike"), "4455667788");
    EXPECT_EQ(s.newsletterEndpoint, "https://news.example.invalid/emailsignup");
    EXPECT_EQ(s.mailingListId, "list-42");
    // The text says remote.json and the folder passed in is /etc/cards, which gives
    // /etc/cards/remote.json. Nothing has to exist there, since parse is given text.
    EXPECT_EQ(s.remoteConfigFile, std::filesystem::path("/etc/cards/remote.json"));
    EXPECT_EQ(s.apiHost, "api.example.invalid");
    EXPECT_EQ(s.imageHost, "img.example.invalid:8443");
    EXPECT_EQ(s.websiteHost, "www.example.invalid");
    // The good settings have no analytics section, so this pins the default: event writing is on
    // for each of the three.
    EXPECT_TRUE(s.writeBackendEvents && s.writeMetricsEvents && s.writeEngineEvents);
}

TEST(ServiceSettingsTest, AnalyticsTogglesAndAbsoluteRemotePathsAreTakenAsWritten) {
    std::string text = goodSettings;
    // 13 is the length of remote.json with its two quotes, so the quotes are replaced along with
    // the name.
    text.replace(text.find("\"remote.json\""), 13, "\"/var/remote.json\"");
    // The last closing brace ends the root object; inserting before it makes analytics the final
    // member and keeps the JSON valid.
    text.insert(text.rfind('}'), R"(, "analytics": {"backend": false, "engine": false})");
    auto s = ServiceSettings::parse(text, "test.json", "/etc/cards");
    EXPECT_EQ(s.remoteConfigFile, std::filesystem::path("/var/remote.json"));
    EXPECT_FALSE(s.writeBackendEvents);
    // The inserted section leaves metrics out, so that toggle keeps its default while its two
    // neighbours are off.
    EXPECT_TRUE(s.writeMetricsEvents);
    EXPECT_FALSE(s.writeEngineEvents);
}

TEST(ServiceSettingsTest, BadFilesAreRefusedWithTheFieldNamed) {
    // One edit of the good text: the first occurrence of from becomes to, and the error must
    // contain expected.
    struct Case {
        std::string from, to, expected;
    };
    // Some patterns carry neighbouring text to hit the right place: TriPeaks has an empty value
    // under both metrics and social, so the line break and "social" are included to pick the one
    // under metrics. The content case turns the old object into an extra member x, so the text
    // stays valid JSON and the wrong type is what gets reported.
    const Case cases[] = {
        {"{\n  \"metrics\"", "[", "not valid JSON (near byte"},
        {"\"metrics\": {\"keys\": {\"Klondike\": \"0123456789abcdef0123456789abcdef\", \"TriPeaks\": \"\"}},",
         "", "missing field 'metrics'"},
        {"\"TriPeaks\": \"\"}},\n  \"social\"", "\"TriPeaks\": 7}},\n  \"social\"",
         "field 'metrics.keys.TriPeaks' must be text"},
        {"{\"keys\":", "{\"kees\":", "missing field 'metrics.keys'"},
        {"\"appIds\":", "\"ids\":", "missing field 'social.appIds'"},
        {"\"Klondike\": \"4455667788\"", "\"Klondike\": 4455667788",
         "field 'social.appIds.Klondike' must be text"},
        {"\"mailingListId\": \"list-42\"", "\"mailingListId\": null",
         "field 'newsletter.mailingListId' must be text"},
        {"\"endpoint\": \"https://", "\"endpoint\": \"ftp://",
         "field 'newsletter.endpoint' must be an http:// or https://"},
        {"\"baseUrl\": \"https://content.example.invalid/\"", "\"baseUrl\": \"content\"",
         "field 'content.baseUrl' must be"},
        {"\"content\": {", "\"content\": 3, \"x\": {", "field 'content' must be an object"},
        {"\"api\": {", "\"apx\": {", "missing field 'api'"},
        {"\"host\": \"api.example.invalid\"", "\"host\": \"https://api.example.invalid\"",
         "field 'api.host' must be a host name"},
        {"\"host\": \"api.example.invalid\"", "\"host\": \"\"", "field 'api.host' must be a host name"},
        {"\"imageHost\": \"img.example.invalid:8443\"", "\"imageHost\": \"img.example.invalid/x\"",
         "field 'api.imageHost' must be a host name"},
        {"\"imageHost\": \"img.example.invalid:8443\"", "\"imageHost\": \"user@img.example.invalid\"",
         "field 'api.imageHost' must be a host name"},
        {"\"imageHost\": \"img.example.invalid:8443\"", "\"imageHost\": \"img.example.invalid:\"",
         "field 'api.imageHost' must be a host name"},
        {"\"websiteHost\": \"www.example.invalid\"", "\"websiteHost\": 80",
         "field 'api.websiteHost' must be text"},
        {"\"file\": \"remote.json\"", "\"file\": \"\"", "field 'remoteConfig.file' must not be empty"},
        {"\"file\": \"remote.json\"}", "\"file\": \"r\"}, \"analytics\": {\"metrics\": \"yes\"}",
         "field 'analytics.metrics' must be true or false"},
    };
    for (const auto& c : cases) {
        std::string text = goodSettings;
        auto at = text.find(c.from);
        // Stops here if the good text no longer holds the pattern; otherwise replace would throw
        // on a position past the end.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        std::string error = errorOf(text);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
        // The name passed to parse must appear in each message too, so a reader knows which file
        // to open.
        EXPECT_NE(error.find("test.json"), std::string::npos) << error;
    }
    // Valid JSON whose root is an array, so it gets past the parser and must be refused for its
    // shape.
    EXPECT_NE(errorOf("[1, 2]").find("must hold one JSON object"), std::string::npos);
}

TEST(ServiceSettingsTest, AMissingFileIsAClearError) {
    engine::test::TempFolder dir;
    try {
        ServiceSettings::load(dir / "services.json");
        // Reached only if load returns without throwing, which would otherwise let the test pass
        // unnoticed.
        FAIL() << "no error";
    } catch (const ServiceSettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("service settings file not found: "), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("services.json"), std::string::npos) << e.what();
    }
}

TEST(ServiceSettingsTest, ErrorTextsNeverQuoteTheFilesContent) {
    // The parser's own message would quote the text it stopped at, which here is a key.
    const std::string secret = "feedfacefeedfacefeedfacefeedface";
    // The first text has stray characters after the key and the second breaks off inside the
    // string, so both stop the parser next to the key. The third is valid JSON, but social is text
    // instead of an object, so it tests the message of a field check.
    const std::string texts[] = {
        R"({"metrics": {"keys": {"Klondike": ")" + secret + R"(" !! }}})",
        R"({"metrics": {"keys": {"Klondike": ")" + secret + "\n",
        R"({"metrics": {"keys": {"Klondike": ")" + secret + R"("}}, "social": ")" + secret + R"("})",
    };
    for (const auto& text : texts) {
        std::string error = errorOf(text);
        // The key is the same eight letters four times over, so searching for one group also
        // catches a message that quotes just a part of it.
        EXPECT_EQ(error.find("feedface"), std::string::npos) << error;
    }
}

TEST(ServiceSettingsTest, LoadedKeysAndIdsNeverReachTheLogOrTheEventFiles) {
    engine::LogCapture log;
    engine::test::TempFolder dir;
    testing_support::TestEngine t;
    const std::string metricsKey = "aaaabbbbccccdddd1111222233334444";
    const std::string socialId = "SOCIAL-ID-5150";
    const std::string listId = "LIST-ID-8086";
    std::string text = goodSettings;
    // 32, 10 and 7 are the lengths of the old values. The new ones are distinctive, so finding one
    // in the output later can only mean that it leaked from these settings.
    text.replace(text.find("0123456789abcdef0123456789abcdef"), 32, metricsKey);
    text.replace(text.find("4455667788"), 10, socialId);
    text.replace(text.find("list-42"), 7, listId);
    engine::test::writeBytes(dir / "services.json", text);

    auto s = ServiceSettings::load(dir / "services.json");
    platform::LocalMetrics metrics(dir / "metrics.jsonl");
    metrics.init(s.metricsKey("Klondike"));
    metrics.track("view Home", {{"list", int64_t{1}}});
    platform::LocalEngineAnalytics engineAnalytics(dir / "engine.jsonl");
    engineAnalytics.customEvent("view Home");
    platform::LocalSocial social(s.socialAppId("Klondike"));
    // The activation happens inside the completion callback of init, and the count checked further
    // down shows that the callback ran.
    social.init([&] { social.activateApp(); });
    platform::LocalBackend backend({dir / "backend.jsonl", s.remoteConfigFile});
    backend.setLogLevel(platform::BackendLogLevel::Debug);
    backend.checkDependencies({});
    backend.remoteConfig().fetch(std::chrono::seconds(0), {});
    // Gives work put off to later frames a chance to run and write before the output is gathered.
    t.step(3);
    backend.logAppOpen();
    platform::RecordingOs os;
    // The list id travels in the query of the link, so this also checks that opening a link does
    // not log its query.
    os.openUrl(s.newsletterEndpoint + "?list=" + listId);
    // These two checks make sure the key and the id were really put to use; a service that had
    // skipped its set-up would have nothing to reveal.
    ASSERT_TRUE(metrics.initialised());
    ASSERT_EQ(social.activations(), 1);

    // Log entries and the three event files are joined into one text, so a single search per value
    // covers them.
    std::string everything;
    for (const auto& e : log.entries()) everything += e.text + "\n";
    for (const char* file : {"metrics.jsonl", "engine.jsonl", "backend.jsonl"})
        everything += engine::test::readBytes(dir / file);
    // The event name has to be found first: with empty output, the searches below would succeed
    // without proving anything.
    ASSERT_NE(everything.find("view Home"), std::string::npos) << "the services wrote nothing";
    for (const auto& secret : {metricsKey, socialId, listId})
        EXPECT_EQ(everything.find(secret), std::string::npos) << secret << " in:\n" << everything;
}
