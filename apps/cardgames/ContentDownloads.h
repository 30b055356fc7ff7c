#pragma once

#include <filesystem>

#include "engine/bundle/OpenBundles.h"
#include "engine/net/DownloadCache.h"

namespace engine {
class KeyValueStore;
}

namespace cardgames {

// The downloaded content of a run: the versioned download cache in the cache folder and the
// open bundles, handed to the bundle manager for as long as this lives.
class ContentDownloads {
public:
    ContentDownloads(const std::filesystem::path& cacheFolder, engine::KeyValueStore& store);
    ~ContentDownloads();
    ContentDownloads(const ContentDownloads&) = delete;
    ContentDownloads& operator=(const ContentDownloads&) = delete;

private:
    engine::DownloadCache cache_;
    engine::OpenBundles bundles_;
};

}  // namespace cardgames
