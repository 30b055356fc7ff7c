#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Clock.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/net/Hash128.h"
#include "engine/routine/Sequence.h"

namespace engine {
class DownloadCache;
class KeyValueStore;
class OpenBundles;
}  // namespace engine

namespace app {

// Fetches named content bundles through the versioned download cache, checking the platform's
// manifest bundle for a bundle's current content hash at most once a day and reusing the stored
// hash in between, so an unchanged bundle is served without any download.
class AssetBundleManager : public engine::Component {
public:
    using Bundle = std::shared_ptr<const engine::AssetBundle>;
    using SuccessCallback = std::function<void(Bundle)>;
    using FailureCallback = std::function<void(const std::string& error)>;
    using UrlMethod = std::function<std::string(const std::string& bundleName)>;

    // What the class-wide operations work on; installed once by the app's start-up.
    struct Services {
        engine::KeyValueStore* store = nullptr;
        engine::DownloadCache* cache = nullptr;
        engine::OpenBundles* bundles = nullptr;
        // The folder of read-only files packed with the app.
        std::string localFolder;
        // Plain web address of the development host.
        std::string developmentUrl;
    };
    static void install(Services services);
    // Forgets them (before the store and cache they point to go); later calls are errors.
    static void uninstall();

    static constexpr const char* platform = "Android";

    static UrlMethod selectedUrlMethod;
    static std::string currentBaseUrl;

    static std::string BundleUrlCloudFront(const std::string& bundleName);
    static std::string BundleUrlLocal(const std::string& bundleName);
    static std::string BundleUrlDevelopment(const std::string& bundleName);
    static std::string BundleUrl(const std::string& bundleName);

    // `owner` runs the downloads: nothing is reported once it is gone.
    static engine::Sequence CheckForeignManifestAndLoadBundle(engine::Ref<engine::Component> owner,
                                                              std::string bundleName, bool unloadObjects,
                                                              SuccessCallback successCallback,
                                                              FailureCallback failureCallback = {});

    static bool ItIsTimeToCheckForUpdates(const std::string& bundlename);
    static void SetUpdatedNow(const std::string& bundlename);
    static void SetUpdatedLastWeek(const std::string& bundlename);
    static engine::Hash128 GetCachedBundleHash(const std::string& bundlename);
    static void SetCachedBundleHash(const std::string& bundlename, engine::Hash128 hash);

    static bool BundleIsLoaded(const std::string& bundleName);
    static Bundle GetLoadedBundle(const std::string& bundleName);
    static void UnloadBundle(const std::string& bundleName, bool unloadObjects);
    // Null, with the reason in the log, when the packed copy cannot be read.
    static Bundle GetBundleFromDisk(const std::string& bundleName);
    // The manifest of the manifest bundle packed with the app; none, with the reason in the log,
    // when that copy cannot be read or holds no manifest.
    static std::optional<engine::BundleManifest> GetManifest();

    // Authoring.
    static void ClearCache();
    static void ShowCachedVersions();
    static void UseCDN();
    static void UseLocal();
    static void UseDevelopment();
    static void UnloadAllBundles();
    static void LoadBundleDebug() {}
    static void TestCache() {}

    // The stored check time's text form: ISO-8601 UTC to the second ("2026-01-01T00:00:00Z"),
    // the same on every device whatever its culture.
    static std::string formatCheckTime(engine::WallClock::TimePoint utc);
    // Throws std::invalid_argument with the reason when the text is not such a time.
    static engine::WallClock::TimePoint parseCheckTime(const std::string& text);

private:
    static Services& services();
    static void use(const UrlMethod& method);
};

}  // namespace app
