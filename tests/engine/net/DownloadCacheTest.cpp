/*
 * Tests DownloadCache against a local HTTP server and a temporary folder. A fetch names a URL and
 * a version hash, the engine is stepped until the callback delivers a result, and the server's
 * request count tells whether the bytes came from the network or from disk. The tests cover
 * storing, checking and removing versions, the two kinds of error, owners that go away, and
 * turning URLs into file names. The last one awaits fetches from a sequence instead of passing
 * callbacks.
 */
#include "engine/net/DownloadCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "support/LoopbackServer.h"
#include "support/NetTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

using namespace std::chrono_literals;

namespace engine {
namespace {

// Adds nothing to Component: the tests need it only for its lifetime, since a callback is skipped
// once its owner is destroyed.
struct Owner : Component {};

class DownloadCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler reads content at each request, so a test can change that member to put a new
        // version on the server.
        server.handle("GET", "/bundles/promounits",
                      [this](const test::HttpRequest&, test::HttpResponse& res) { res.body = content; });
        server.handle("GET", "/missing",
                      [](const test::HttpRequest&, test::HttpResponse& res) { res.status = 404; });
        server.start();
        cache.setTimeouts(1s, 2s);
        owner = &e.create("owner").addComponent<Owner>();
    }

    // Makes the asynchronous fetch look like a plain call by stepping the engine until the
    // callback has run. If no result arrives, the test is marked as failed and a default Result is
    // returned.
    DownloadCache::Result fetch(const std::string& path, Hash128 hash,
                                DownloadCache::Check check = DownloadCache::Check::Content) {
        std::optional<DownloadCache::Result> result;
        cache.fetch(
            server.url(path), hash, owner, [&](const DownloadCache::Result& r) { result = r; }, check);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns one.
        EXPECT_TRUE(test::stepUntil(e, [&] { return result.has_value(); })) << path;
        return result.value_or(DownloadCache::Result{});
    }

    testing_support::TestEngine e;
    test::LoopbackServer server;
    test::TempFolder folder;
    // Initialised from folder, so it must be declared after it. Members are destroyed in reverse
    // order, so the cache goes before the folder, the server and the engine.
    DownloadCache cache{folder / "cache"};
    Owner* owner = nullptr;
    std::string content = "bundle version one";
};

TEST_F(DownloadCacheTest, SecondFetchOfAVersionComesFromDisk) {
    const Hash128 hash = Hash128::ofContent(content);
    DownloadCache::Result first = fetch("/bundles/promounits", hash);
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_FALSE(first.fromCache);
    EXPECT_EQ(first.bytes, content);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(test::readBytes(cache.fileFor("promounits", hash)), content);

    DownloadCache::Result second = fetch("/bundles/promounits", hash);
    ASSERT_TRUE(second.ok()) << second.error;
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.bytes, content);
    // The count is still 1, so the second result was answered without asking the server.
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(DownloadCacheTest, ContentNotMatchingTheHashIsDiscarded) {
    // The hash of a text the server does not send, so the download itself succeeds but the content
    // check rejects it.
    const Hash128 expected = Hash128::ofContent("some other version");
    DownloadCache::Result r = fetch("/bundles/promounits", expected);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("does not match"), std::string::npos) << r.error;
    EXPECT_TRUE(r.bytes.empty());
    EXPECT_TRUE(cache.versions("promounits").empty());
}

TEST_F(DownloadCacheTest, HttpErrorIsReportedAndNothingStored) {
    DownloadCache::Result r = fetch("/missing", Hash128::ofContent(content));
    EXPECT_FALSE(r.ok());
    // The server did answer, so this counts as an HTTP error with a status code and not as a
    // network error.
    EXPECT_TRUE(r.httpError);
    EXPECT_FALSE(r.networkError);
    EXPECT_EQ(r.responseCode, 404);
    EXPECT_TRUE(cache.versions("missing").empty());
}

TEST_F(DownloadCacheTest, RefusedConnectionIsANetworkError) {
    std::optional<DownloadCache::Result> result;
    cache.fetch(test::LoopbackServer::refusedUrl("/x"), Hash128::zero(), owner,
                [&](const DownloadCache::Result& r) { result = r; });
    ASSERT_TRUE(test::stepUntil(e, [&] { return result.has_value(); }));
    EXPECT_TRUE(result->networkError);
    EXPECT_FALSE(result->ok());
}

TEST_F(DownloadCacheTest, VersionOnlyTakesContentAsItComesUnderItsLabel) {
    // With VersionOnly the hash is just a label and the content is not compared with it, so even
    // the zero hash works.
    DownloadCache::Result r =
        fetch("/bundles/promounits", Hash128::zero(), DownloadCache::Check::VersionOnly);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(cache.versions("promounits"), std::vector<Hash128>{Hash128::zero()});
    content = "changed on the server";
    // The label is unchanged, so the stored bytes are returned although the server now has others.
    // New content needs a new label.
    EXPECT_EQ(fetch("/bundles/promounits", Hash128::zero(), DownloadCache::Check::VersionOnly).bytes,
              "bundle version one");
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(DownloadCacheTest, DamagedCachedCopyIsFetchedAgain) {
    const Hash128 hash = Hash128::ofContent(content);
    ASSERT_TRUE(fetch("/bundles/promounits", hash).ok());
    // Overwrites the stored file, so its bytes no longer match the hash. The next fetch notices
    // this on reading and asks the server again, which makes two requests.
    test::writeBytes(cache.fileFor("promounits", hash), "bit rot");
    DownloadCache::Result r = fetch("/bundles/promounits", hash);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FALSE(r.fromCache);
    EXPECT_EQ(r.bytes, content);
    EXPECT_EQ(server.requests(), 2);
}

TEST_F(DownloadCacheTest, ListsRemovesAndClearsVersions) {
    const std::string versions[] = {"v1", "v2", "v3"};
    for (const auto& v : versions) {
        // The served text has to change along with the hash, or the content check would reject the
        // download.
        content = v;
        ASSERT_TRUE(fetch("/bundles/promounits", Hash128::ofContent(v)).ok());
    }
    EXPECT_EQ(server.requests(), 3);
    EXPECT_EQ(cache.versions("promounits").size(), 3u);
    // "promo" is only the beginning of a stored name, so listing must match the whole name.
    EXPECT_TRUE(cache.versions("promo").empty());

    cache.removeOtherVersions("promounits", Hash128::ofContent("v2"));
    EXPECT_EQ(cache.versions("promounits"), std::vector<Hash128>{Hash128::ofContent("v2")});
    // This file belongs to no version, yet clear has to remove it as well.
    test::writeBytes(folder / "cache" / "stray.tmp-1-2", "left by a crash");
    cache.clear();
    EXPECT_TRUE(cache.versions("promounits").empty());
    // is_empty throws for a path that does not exist, so this also requires clear to keep the
    // folder itself.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "cache"));
}

TEST_F(DownloadCacheTest, CachedFetchSkipsCallbackOnceOwnerIsGone) {
    const Hash128 hash = Hash128::ofContent(content);
    // Stores the version first, so the fetch below can be answered from disk.
    ASSERT_TRUE(fetch("/bundles/promounits", hash).ok());
    SceneObject& object = e.create("short-lived");
    bool called = false;
    cache.fetch(server.url("/bundles/promounits"), hash, &object.addComponent<Owner>(),
                [&](const DownloadCache::Result&) { called = true; });
    // Destroys the owner before the engine is stepped. The callback must not have run inside
    // fetch, and the steps that follow must not run it either.
    e.scene().destroyNow(object);
    e.step(3);
    EXPECT_FALSE(called);
}

TEST(DownloadCacheNameTest, NamesAreSafeFileNames) {
    struct Case {
        const char* url;
        const char* name;
    };
    // The name is the last path segment, split at either slash, without query or fragment. A
    // leading dot and characters outside the allowed set become underscores, so ".." turns into
    // "_.". Percent escapes are not decoded: "%2e" becomes "_2e". Replacement goes byte by byte,
    // so "ü", two bytes in UTF-8, gives two underscores. An empty segment falls back to
    // "download".
    const Case cases[] = {
        {"https://cdn.example.com/Android/promounits", "promounits"},
        {"https://cdn.example.com/Android/promounits?v=3#top", "promounits"},
        {"https://cdn.example.com/a/..", "_."},
        {"https://cdn.example.com/a/.hidden", "_hidden"},
        {"https://cdn.example.com/a/%2e%2e%2fetc", "_2e_2e_2fetc"},
        {"https://cdn.example.com/a/..%5c..%5cx", "_._5c.._5cx"},
        {"https://cdn.example.com/a\\b", "b"},
        {"https://cdn.example.com/", "download"},
        {"https://cdn.example.com", "download"},
        {"https://cdn.example.com/x y;rm -rf", "x_y_rm_-rf"},
        {"https://cdn.example.com/ü.bin", "__.bin"},
    };
    for (const auto& c : cases) EXPECT_EQ(DownloadCache::nameForUrl(c.url), c.name) << c.url;
    // A segment of 200 characters is cut to the limit.
    EXPECT_EQ(DownloadCache::nameForUrl("https://h/" + std::string(200, 'n')).size(),
              DownloadCache::maxNameLength);

    DownloadCache cache("/cache");
    // A name passed in directly is cleaned too, so the slashes and dots cannot lead out of the
    // cache folder.
    EXPECT_EQ(cache.fileFor("../../etc/passwd", Hash128::zero()).parent_path(),
              std::filesystem::path("/cache"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Fetches twice in one sequence, so the second fetch finds the first one's stored copy.
struct Fetcher : Component {
    std::vector<DownloadCache::Result> results;
    // The url and hash are taken by value because a coroutine keeps its own copies of such
    // parameters; a reference to the caller's temporary string would dangle after the first
    // suspension. The cache is a reference and must outlive the sequence.
    Sequence twice(DownloadCache& cache, std::string url, Hash128 hash) {
        results.push_back(co_await cache.fetch(url, hash, this));
        results.push_back(co_await cache.fetch(url, hash, this));
    }
};

TEST_F(DownloadCacheTest, SequenceWaitsForEachFetch) {
    auto& fetcher = e.create("fetcher").addComponent<Fetcher>();
    fetcher.startSequence(
        fetcher.twice(cache, server.url("/bundles/promounits"), Hash128::ofContent(content)));
    // The second result is added only after the first fetch has finished, so two entries mean that
    // the sequence ran to its end.
    ASSERT_TRUE(test::stepUntil(e, [&] { return fetcher.results.size() == 2; }));
    EXPECT_FALSE(fetcher.results[0].fromCache);
    EXPECT_TRUE(fetcher.results[1].fromCache);
    EXPECT_EQ(fetcher.results[1].bytes, content);
    EXPECT_EQ(server.requests(), 1);

    // Without this the two old results would satisfy the wait below at once.
    fetcher.results.clear();
    fetcher.startSequence(fetcher.twice(cache, server.url("/missing"), Hash128::zero()));
    // A failed fetch resumes the sequence as well, so two results arrive here too.
    ASSERT_TRUE(test::stepUntil(e, [&] { return fetcher.results.size() == 2; }));
    EXPECT_TRUE(fetcher.results[0].httpError);
    EXPECT_FALSE(fetcher.results[0].ok());
}

}  // namespace
}  // namespace engine
