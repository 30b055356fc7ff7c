#include "app/promo/AssetBundleManager.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/bundle/AssetBundleError.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/OpenBundles.h"
#include "engine/net/DownloadCache.h"
#include "engine/net/WebRequest.h"
#include "engine/store/KeyValueStore.h"
#include "platform/os/ServiceSettings.h"

namespace app {

namespace {

constexpr auto checkInterval = std::chrono::hours(24);

std::string checkedKey(const std::string& name) {
    return "Assetbundle_" + name + "_last_checked_for_updates";
}
std::string hashKey(const std::string& name) { return "Assetbundle_cache_hash_" + name; }

// The configured base with exactly one slash before the platform folder.
std::string joined(std::string base, const std::string& path) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}

}  // namespace

AssetBundleManager::UrlMethod AssetBundleManager::selectedUrlMethod = AssetBundleManager::BundleUrlCloudFront;
std::string AssetBundleManager::currentBaseUrl;

namespace {
AssetBundleManager::Services& installedServices() {
    static AssetBundleManager::Services installed;
    return installed;
}
}  // namespace

AssetBundleManager::Services& AssetBundleManager::services() {
    Services& s = installedServices();
    // Before the start-up installs them there is nothing to read or write: an error the
    // calling frame or sequence logs, never a null store.
    if (!s.store || !s.cache || !s.bundles)
        throw std::logic_error("AssetBundleManager: used before its store, cache and bundles are installed");
    return s;
}

void AssetBundleManager::install(Services s) {
    if (!s.store || !s.cache || !s.bundles)
        throw std::invalid_argument(
            "AssetBundleManager: the store, the download cache and the open bundles are needed");
    installedServices() = std::move(s);
    currentBaseUrl = selectedUrlMethod("");
}

void AssetBundleManager::uninstall() { installedServices() = {}; }

std::string AssetBundleManager::BundleUrlCloudFront(const std::string& bundleName) {
    return joined(platform::ServiceSettings::current().contentBaseUrl,
                  std::string("/") + platform + "/" + bundleName);
}

std::string AssetBundleManager::BundleUrlLocal(const std::string& bundleName) {
    return joined(services().localFolder, std::string("/AssetBundles/") + platform + "/" + bundleName);
}

std::string AssetBundleManager::BundleUrlDevelopment(const std::string& bundleName) {
    return joined(services().developmentUrl, std::string("/AssetBundles/") + platform + "/" + bundleName);
}

std::string AssetBundleManager::BundleUrl(const std::string& bundleName) {
    return selectedUrlMethod(bundleName);
}

std::string AssetBundleManager::formatCheckTime(engine::WallClock::TimePoint utc) {
    std::time_t t = std::chrono::system_clock::to_time_t(utc);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

engine::WallClock::TimePoint AssetBundleManager::parseCheckTime(const std::string& text) {
    const auto refuse = [&text] {
        return std::invalid_argument("String '" + text + "' was not recognized as a valid DateTime.");
    };
    // Exactly the written form: digits where digits go, so sscanf's tolerance of blanks and
    // signs lets nothing else through.
    static constexpr const char* shape = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != std::char_traits<char>::length(shape)) throw refuse();
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) throw refuse();
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ", &year, &month, &day, &hour, &minute, &second);
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 ||
        year < 1970)
        throw refuse();
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    std::time_t t = timegm(&tm);
    std::tm back{};
    gmtime_r(&t, &back);
    if (back.tm_mday != day) throw refuse();
    return std::chrono::system_clock::from_time_t(t);
}

bool AssetBundleManager::ItIsTimeToCheckForUpdates(const std::string& bundlename) {
    const std::string stored = services().store->getString(checkedKey(bundlename));
    try {
        const auto since = engine::WallClock::utcNow() - parseCheckTime(stored);
        // A check "in the future" comes from a clock that was wrong or a store written by hand;
        // waiting for it could hold old content back for years, so it counts as no check.
        return since < std::chrono::seconds(0) || since > checkInterval;
    } catch (const std::invalid_argument& e) {
        engine::Log::info(e.what());
        return true;
    }
}

void AssetBundleManager::SetUpdatedNow(const std::string& bundlename) {
    services().store->setString(checkedKey(bundlename), formatCheckTime(engine::WallClock::utcNow()));
}

void AssetBundleManager::SetUpdatedLastWeek(const std::string& bundlename) {
    services().store->setString(checkedKey(bundlename),
                                formatCheckTime(engine::WallClock::utcNow() - std::chrono::hours(24 * 7)));
}

engine::Hash128 AssetBundleManager::GetCachedBundleHash(const std::string& bundlename) {
    return engine::Hash128::fromHex(services().store->getString(hashKey(bundlename)))
        .value_or(engine::Hash128::zero());
}

void AssetBundleManager::SetCachedBundleHash(const std::string& bundlename, engine::Hash128 hash) {
    services().store->setString(hashKey(bundlename), hash.toHex());
}

// The opened manifest bundle carries no name of its own.
static std::string openName(const std::string& bundleName) {
    return bundleName == AssetBundleManager::platform ? std::string() : bundleName;
}

bool AssetBundleManager::BundleIsLoaded(const std::string& bundleName) {
    return services().bundles->isOpen(openName(bundleName));
}

AssetBundleManager::Bundle AssetBundleManager::GetLoadedBundle(const std::string& bundleName) {
    return services().bundles->find(openName(bundleName));
}

void AssetBundleManager::UnloadBundle(const std::string& bundleName, bool unloadObjects) {
    services().bundles->close(openName(bundleName), unloadObjects);
}

AssetBundleManager::Bundle AssetBundleManager::GetBundleFromDisk(const std::string& bundleName) {
    if (Bundle open = GetLoadedBundle(bundleName)) return open;
    try {
        return services().bundles->open(
            engine::AssetBundle::load(BundleUrlLocal(bundleName), openName(bundleName)));
    } catch (const engine::AssetBundleError& e) {
        engine::Log::error(e.what());
        return nullptr;
    }
}

std::optional<engine::BundleManifest> AssetBundleManager::GetManifest() {
    Bundle bundle = GetBundleFromDisk(platform);
    if (!bundle) return std::nullopt;
    try {
        return engine::BundleManifest::fromBundle(*bundle);
    } catch (const engine::AssetBundleError& e) {
        engine::Log::error(e.what());
        return std::nullopt;
    }
}

engine::Sequence AssetBundleManager::CheckForeignManifestAndLoadBundle(engine::Ref<engine::Component> owner,
                                                                       std::string bundleName,
                                                                       bool unloadObjects,
                                                                       SuccessCallback successCallback,
                                                                       FailureCallback failureCallback) {
    Services& s = services();
    // The stored hash names the last copy that checked; it changes only when a new one checks.
    const engine::Hash128 lastGood = GetCachedBundleHash(bundleName);
    engine::Hash128 hash = lastGood;
    const bool checking = ItIsTimeToCheckForUpdates(bundleName);

    if (checking) {
        UnloadBundle(platform, true);
        engine::WebRequest request = engine::WebRequest::get(BundleUrl(platform));
        co_await request.send();
        if (request.isNetworkError() || request.isHttpError()) {
            engine::Log::info("Network error while downloading manifest");
            if (failureCallback) failureCallback(request.error());
            co_return;
        }
        try {
            engine::AssetBundle manifestBundle = engine::AssetBundle::parse(request.bytes(), "");
            engine::BundleManifest manifest = engine::BundleManifest::fromBundle(manifestBundle);
            hash = manifest.hashFor(bundleName).value_or(engine::Hash128::zero());
            s.bundles->open(std::move(manifestBundle));
        } catch (const engine::AssetBundleError& e) {
            // A damaged manifest is no check: the stored hash and time stay, so the next run checks again.
            engine::Log::warning(std::string("manifest of ") + bundleName + " refused: " + e.what());
            if (failureCallback) failureCallback(e.what());
            co_return;
        }
    }

    const std::string url = BundleUrl(bundleName);
    const std::string cacheName = engine::DownloadCache::nameForUrl(url);
    std::string error;
    // The manifest's hash is the content's digest: a copy that does not match it (damaged, cut
    // short, or not what the manifest vouches for, as with an unlisted bundle's zero hash) is
    // never opened or kept.
    const auto openable = [&](const engine::DownloadCache::Result& fetched,
                              engine::Hash128 version) -> std::optional<engine::AssetBundle> {
        if (!fetched.ok()) {
            error = fetched.error;
            return std::nullopt;
        }
        try {
            return engine::AssetBundle::parse(fetched.bytes, bundleName);
        } catch (const engine::AssetBundleError& e) {
            // A damaged copy must not be served again for the same version.
            std::error_code ec;
            std::filesystem::remove(s.cache->fileFor(cacheName, version), ec);
            engine::Log::warning("bundle " + bundleName + " refused: " + e.what());
            error = e.what();
            return std::nullopt;
        }
    };

    engine::DownloadCache::Result fetched =
        co_await s.cache->fetch(url, hash, owner, engine::DownloadCache::Check::Content);
    std::optional<engine::AssetBundle> opened = openable(fetched, hash);
    if (opened && checking) {
        SetCachedBundleHash(bundleName, hash);
        SetUpdatedNow(bundleName);
    }
    if (!opened) {
        // An update that came but did not check is the day's check: it is not fetched again on
        // every load. One that could not be fetched is looked for again on the next load.
        if (checking && !fetched.networkError && !fetched.httpError) SetUpdatedNow(bundleName);
        // Until an update checks, the last good copy serves from the cache.
        if (hash != lastGood && lastGood != engine::Hash128::zero() &&
            std::filesystem::exists(s.cache->fileFor(cacheName, lastGood))) {
            hash = lastGood;
            fetched = co_await s.cache->fetch(url, hash, owner, engine::DownloadCache::Check::Content);
            opened = openable(fetched, hash);
        }
        if (!opened) {
            if (failureCallback) failureCallback(error);
            co_return;
        }
    }
    UnloadBundle(bundleName, unloadObjects);
    Bundle bundle = s.bundles->open(std::move(*opened));
    s.cache->removeOtherVersions(cacheName, hash);
    successCallback(bundle);
}

void AssetBundleManager::ClearCache() { services().cache->clear(); }

void AssetBundleManager::ShowCachedVersions() {
    for (engine::Hash128 hash :
         services().cache->versions(engine::DownloadCache::nameForUrl(BundleUrl("promounits"))))
        engine::Log::info("cached version hash: " + hash.toHex());
}

void AssetBundleManager::use(const UrlMethod& method) {
    selectedUrlMethod = method;
    currentBaseUrl = method("");
}

void AssetBundleManager::UseCDN() { use(BundleUrlCloudFront); }
void AssetBundleManager::UseLocal() { use(BundleUrlLocal); }
void AssetBundleManager::UseDevelopment() { use(BundleUrlDevelopment); }
void AssetBundleManager::UnloadAllBundles() { services().bundles->closeAll(false); }

}  // namespace app
