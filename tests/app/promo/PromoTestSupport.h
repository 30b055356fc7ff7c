/*
 * Gives the promotion tests a complete local environment: recording services, a chosen active
 * product, a frozen clock and a loopback server in place of the content host. A test puts a bundle
 * on the server with serve, lets the bundle manager fetch the manifest and the bundle, and reads
 * the request counter or the recorded events. TearDown undoes the global installs, because the
 * manager holds pointers to members of the fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "app/config/AppModel.h"
#include "app/promo/AssetBundleManager.h"
#include "app/services/ServicesFixture.h"
#include "engine/base/Clock.h"
#include "engine/bundle/AssetBundleWriter.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/OpenBundles.h"
#include "engine/net/DownloadCache.h"
#include "engine/store/KeyValueStore.h"
#include "platform/android/RecordingAndroidBridge.h"
#include "support/LoopbackServer.h"
#include "support/NetTestSupport.h"
#include "support/TempFolder.h"

namespace app::test {

// An analytics event as `name {label=value, ...}`, text values quoted.
inline std::string describe(const platform::RecordingMetrics::Event& event) {
    std::string out = event.name + " {";
    for (const auto& p : platform::toJson(event.properties)) {
        // The text ends in an opening brace just before the first property, so this puts commas
        // between properties and none in front. One event reads: view App {App="Spider", slot=3}.
        if (out.back() != '{') out += ", ";
        out += p["name"].get<std::string>() + "=" + p["value"].dump();
    }
    return out + "}";
}

// A loopback sign-up endpoint: it keeps the last form body it received and answers `status`.
class SignupServer {
public:
    // The route is registered before the server starts, so no request can find it missing. The
    // lock and the atomic status allow the handler to run on another thread than the test.
    SignupServer() {
        server_.handle("POST", "/emailsignup",
                       [this](const engine::test::HttpRequest& q, engine::test::HttpResponse& r) {
                           std::lock_guard lock(mutex_);
                           body_ = q.body;
                           r.status = status;
                       });
        server_.start();
    }
    std::string url() const { return server_.url("/emailsignup"); }
    std::string received() {
        std::lock_guard lock(mutex_);
        return body_;
    }
    std::atomic<int> status = 200;

private:
    engine::test::LoopbackServer server_;
    std::mutex mutex_;
    std::string body_;
};

// The recording services, the active product Klondike, and the bundle manager on a loopback
// content server that serves `bundleBytes` as the promotion bundle with a matching manifest.
class PromoFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The active product is global state, so the old one is kept for TearDown to put back.
        previousConfig_ = AppModel::ActiveConfig();
        AppModel::setActiveConfig(AppModel::GameConfig::Klondike);
        platform::AndroidBridge::install(android);
        server.handle("GET", "/Android/Android",
                      [this](const engine::test::HttpRequest&, engine::test::HttpResponse& r) {
                          ++manifestRequests;
                          r.status = manifestStatus;
                          r.body = manifestBytes;
                      });
        server.handle("GET", "/Android/promounits",
                      [this](const engine::test::HttpRequest&, engine::test::HttpResponse& r) {
                          r.body = bundleBytes;
                      });
        server.start();
        // The server's address is asked for after start. The two routes above fix the paths that
        // the manager must request under this base.
        settings.contentBaseUrl = server.url("/");
        platform::ServiceSettings::install(settings);
        // Short limits make a stalled download fail within seconds instead of holding up the test
        // run.
        cache.setTimeouts(std::chrono::seconds(1), std::chrono::seconds(2));
        AssetBundleManager::UseCDN();
        AssetBundleManager::install({&store, &cache, &bundles, folder.path().string(), ""});
        // With the wall clock fixed, code that reads it gets the same instant on each run.
        engine::WallClock::setFixed(std::chrono::system_clock::from_time_t(1767225600));
    }
    void TearDown() override {
        // Bundles are closed while the manager is still installed, and the manager goes before the
        // store, cache and bundle list it points to are destroyed with the fixture.
        bundles.closeAll(false);
        AssetBundleManager::uninstall();
        engine::WallClock::reset();
        platform::AndroidBridge::install(nullptr);
        AppModel::setActiveConfig(previousConfig_);
        ServicesFixture::TearDown();
    }

    // The hash is taken from the very bytes served, so manifest and bundle agree. Call this before
    // anything is requested: until then both routes answer with empty bodies, and the two strings
    // have no lock.
    void serve(const engine::AssetBundleWriter& bundle) {
        bundleBytes = bundle.bytes();
        engine::BundleManifest manifest;
        manifest.set("promounits", engine::Hash128::ofContent(bundleBytes));
        manifestBytes = manifest.bundleBytes();
    }

    // Remote configuration fetched and active, with these values.
    void remoteConfigReady(platform::ConfigValues values) {
        backend->setFetchValues(std::move(values));
        initialiseBackend();
        RemoteConfigManager::InitRemoteConfig({});
        // A failed ASSERT_TRUE returns from this helper alone; the calling test runs on unless it
        // checks HasFatalFailure.
        ASSERT_TRUE(engine::test::stepUntil(t, [] { return RemoteConfigManager::initialized(); }));
    }

    std::shared_ptr<platform::RecordingAndroidBridge> android =
        std::make_shared<platform::RecordingAndroidBridge>();
    engine::test::LoopbackServer server;
    // Declared before cache, whose path is built from it, and so destroyed after it.
    engine::test::TempFolder folder;
    platform::ServiceSettings settings;
    engine::KeyValueStore store{""};
    engine::DownloadCache cache{folder / "cache"};
    engine::OpenBundles bundles;
    std::string manifestBytes, bundleBytes;
    std::atomic<int> manifestRequests = 0;
    // Set another status to make the manifest request fail.
    std::atomic<int> manifestStatus = 200;

private:
    AppModel::GameConfig previousConfig_{};
};

}  // namespace app::test
