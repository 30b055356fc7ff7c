#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/Hash128.h"
#include "engine/routine/Sequence.h"

namespace engine {

class Component;

// Downloads kept on disk by version: one file per (name, content hash) in one folder, so a
// version already fetched is served again without the network. The name comes from the last
// path segment of the address, reduced to a safe file name; the file is "<name>@<hash>".
class DownloadCache {
public:
    // Content: the download must have the hash as its content hash (Hash128::ofContent), or it is
    // discarded with an error. VersionOnly: the hash only labels the version (a cached copy is
    // still served for it); the content is taken as it comes.
    enum class Check { Content, VersionOnly };

    struct Result {
        bool fromCache = false;
        bool networkError = false;
        bool httpError = false;
        long responseCode = 0;
        // Empty on success.
        std::string error;
        std::string bytes;
        Hash128 hash;
        bool ok() const { return error.empty(); }
    };
    using Callback = std::function<void(const Result&)>;

    static constexpr size_t maxNameLength = 64;

    explicit DownloadCache(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }

    // Reports on the main thread in a later frame, from the cache when it holds that version, else
    // after downloading and storing it. Nothing is reported once `owner` is destroyed (a running
    // download is cancelled). A download that cannot be stored is still reported, with a warning.
    void fetch(const std::string& url, Hash128 hash, Ref<Component> owner, Callback onDone,
               Check check = Check::Content);

    // The same fetch for a step sequence: `Result r = co_await cache.fetch(url, hash, owner);`
    // resumes in the frame the outcome arrives. The fetch starts at this call.
    struct [[nodiscard]] Fetching {
        std::shared_ptr<std::optional<Result>> result;
        bool await_ready() const noexcept { return result->has_value(); }
        void await_suspend(Sequence::Handle h) const;
        Result await_resume() const { return **result; }
    };
    Fetching fetch(const std::string& url, Hash128 hash, Ref<Component> owner, Check check = Check::Content);

    // The cache name of an address: its last path segment without query or fragment; characters
    // other than letters, digits, '.', '-' and '_' become '_', a leading '.' too; at most
    // maxNameLength characters; "download" when nothing is left.
    static std::string nameForUrl(std::string_view url);
    // The same reduction for a name given directly.
    static std::string safeName(std::string_view name);

    std::filesystem::path fileFor(std::string_view name, Hash128 hash) const;
    // The cached versions of a name, in hash order.
    std::vector<Hash128> versions(std::string_view name) const;
    // Deletes every cached version of the name except `keep`.
    void removeOtherVersions(std::string_view name, Hash128 keep);
    // Deletes everything in the cache folder.
    void clear();

    // For tests; the defaults are those of WebRequest.
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);

private:
    std::filesystem::path folder_;
    std::chrono::milliseconds connectTimeout_;
    std::chrono::milliseconds totalTimeout_;
};

}  // namespace engine
