/*
 * Owns the download cache and the open bundles, and lends them to the bundle manager from
 * construction to destruction.
 */
#include "apps/cardgames/ContentDownloads.h"

#include "app/promo/AssetBundleManager.h"
#include "engine/base/Resources.h"

namespace cardgames {

namespace {
// Where the development builds of the content are served (tools/promo-bundle-serve's default).
constexpr const char* developmentHost = "http://127.0.0.1:8765";
}  // namespace

ContentDownloads::ContentDownloads(const std::filesystem::path& cacheFolder, engine::KeyValueStore& store)
    : cache_(cacheFolder) {
    app::AssetBundleManager::install({&store, &cache_, &bundles_,
                                      engine::Resources::find("assets").value_or("assets").string(),
                                      developmentHost});
}

ContentDownloads::~ContentDownloads() {
    // The members outlive this body, so the manager still has a valid cache and bundle set until
    // it is uninstalled.
    bundles_.closeAll(false);
    app::AssetBundleManager::uninstall();
}

}  // namespace cardgames
