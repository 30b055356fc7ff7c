/*
 * Keeps downloads in one folder, each file named after its URL and its hash, so several versions
 * of a name can lie side by side. A fetch first tries the file for that name and hash; a usable
 * copy goes out through WebRequests::deliverLater, otherwise a request is sent and a good answer
 * is stored before the callback runs. The coroutine form wraps the callback form and waits on a
 * shared result. Fetching leaves other versions alone; they go only through removeOtherVersions or
 * clear.
 */
#include "engine/net/DownloadCache.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "engine/routine/SequenceScheduler.h"
#include "engine/store/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// safeName replaces this character, so it cannot occur in the name part, and a prefix ending in it
// matches one name only.
constexpr char separator = '@';

// Empty text passes, so callers check the length first.
bool isLowerHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

DownloadCache::DownloadCache(fs::path folder)
    : folder_(std::move(folder)),
      connectTimeout_(WebRequest::defaultConnectTimeout),
      totalTimeout_(WebRequest::defaultTotalTimeout) {}

void DownloadCache::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    connectTimeout_ = connect;
    totalTimeout_ = total;
}

// Works byte by byte: "a b@c" becomes "a_b_c", and a two-byte UTF-8 letter becomes two
// underscores. Different names can therefore meet in one safe name, and then only the hash tells
// their files apart. fetch sends a name through here twice, by nameForUrl and by fileFor, so a
// safe name has to come out unchanged.
std::string DownloadCache::safeName(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (out.size() == maxNameLength) break;
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '-' || c == '_';
        out.push_back(plain ? c : '_');
    }
    // No "." or "..", and no hidden files.
    if (!out.empty() && out[0] == '.') out[0] = '_';
    return out.empty() ? "download" : out;
}

std::string DownloadCache::nameForUrl(std::string_view url) {
    // find gives npos when there is no match, and min turns that into the full length. Fragment
    // and query go first so that a slash inside them is not taken for part of the path.
    url = url.substr(0, std::min(url.find('#'), url.size()));
    url = url.substr(0, std::min(url.find('?'), url.size()));
    size_t scheme = url.find("://");
    if (scheme != std::string_view::npos) {
        size_t pathStart = url.find('/', scheme + 3);
        // A URL with a host but no path becomes empty here and ends up as "download"; otherwise
        // the host would serve as the file name. A path ending in a slash also gives "download".
        url = pathStart == std::string_view::npos ? std::string_view{} : url.substr(pathStart);
    }
    size_t slash = url.find_last_of("/\\");
    if (slash != std::string_view::npos) url = url.substr(slash + 1);
    return safeName(url);
}

fs::path DownloadCache::fileFor(std::string_view name, Hash128 hash) const {
    return folder_ / (safeName(name) + separator + hash.toHex());
}

std::vector<Hash128> DownloadCache::versions(std::string_view name) const {
    std::vector<Hash128> out;
    const std::string prefix = safeName(name) + separator;
    std::error_code ec;
    // A folder that does not exist yet only sets ec, and the loop then has nothing to visit.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        std::string file = entry.path().filename().string();
        // 128 bits make 32 hex digits. The exact length keeps out files that merely start like a
        // version, such as ones with a further suffix.
        if (file.size() != prefix.size() + 32 || file.compare(0, prefix.size(), prefix) != 0) continue;
        std::string_view hex = std::string_view(file).substr(prefix.size());
        if (!isLowerHex(hex)) continue;
        if (auto hash = Hash128::fromHex(hex)) out.push_back(*hash);
    }
    // Directory order is unspecified; sorting gives callers a stable list.
    std::sort(out.begin(), out.end());
    return out;
}

void DownloadCache::removeOtherVersions(std::string_view name, Hash128 keep) {
    // versions returns a finished list, so files are not deleted while the folder is being read.
    // If keep is not stored, all versions of the name go.
    for (Hash128 hash : versions(name)) {
        if (hash == keep) continue;
        std::error_code ec;
        fs::remove(fileFor(name, hash), ec);
        if (ec)
            Log::warning("download cache: could not remove " + fileFor(name, hash).string() + ": " +
                         ec.message());
    }
}

void DownloadCache::clear() {
    std::error_code ec;
    // Removes whatever lies in the folder, subfolders and foreign files included, but not the
    // folder itself. One failure is logged and the rest are still tried.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        std::error_code removeError;
        fs::remove_all(entry.path(), removeError);
        if (removeError)
            Log::warning("download cache: could not remove " + entry.path().string() + ": " +
                         removeError.message());
    }
}

void DownloadCache::fetch(const std::string& url, Hash128 hash, Ref<Component> owner, Callback onDone,
                          Check check) {
    const std::string name = nameForUrl(url);
    const fs::path file = fileFor(name, hash);

    std::optional<std::string> cached;
    try {
        cached = AtomicFile::read(file);
    } catch (const std::exception& e) {
        // An unreadable file counts as a miss, and the download goes ahead.
        Log::warning(std::string("download cache: ") + e.what());
    }
    // A cached copy damaged on disk is fetched again rather than served.
    if (cached && check == Check::Content && Hash128::ofContent(*cached) != hash) {
        Log::warning("download cache: " + file.string() + " does not match its hash; fetching it again");
        std::error_code ec;
        fs::remove(file, ec);
        // Done even if the removal failed, so the damaged bytes cannot reach the caller.
        cached.reset();
    }
    if (cached) {
        // Shared, so that copying the callback does not copy the downloaded bytes.
        auto result = std::make_shared<Result>();
        result->fromCache = true;
        result->bytes = std::move(*cached);
        result->hash = hash;
        WebRequests::deliverLater(owner, [result, onDone = std::move(onDone)] {
            if (onDone) onDone(*result);
        });
        return;
    }

    WebRequest request = WebRequest::get(url);
    request.setTimeouts(connectTimeout_, totalTimeout_);
    WebRequest::send(
        std::move(request), owner,
        [folder = folder_, file, hash, check, onDone = std::move(onDone)](const WebRequest& r) {
            Result result;
            result.hash = hash;
            result.networkError = r.isNetworkError();
            result.httpError = r.isHttpError();
            result.responseCode = r.responseCode();
            result.error = r.error();
            // The error set here has to make the next ok() false; that is what keeps mismatched
            // bytes from being stored and handed over.
            if (result.ok() && check == Check::Content && Hash128::ofContent(r.bytes()) != hash) {
                result.error = "download does not match its content hash " + hash.toHex() + " (got " +
                               Hash128::ofContent(r.bytes()).toHex() + ")";
            }
            if (result.ok()) {
                result.bytes = r.bytes();
                try {
                    fs::create_directories(folder);
                    AtomicFile::write(file, result.bytes);
                } catch (const std::exception& e) {
                    // A full disk or similar costs only the cached copy: the result keeps its
                    // bytes and still counts as a success.
                    Log::warning(std::string("download cache: could not store a download: ") + e.what());
                }
            }
            if (onDone) onDone(result);
        });
}

// The fetch starts at once, not at the co_await. The optional stays empty until the callback fills
// it, which a failed download does too, so the awaiting code must check the result.
DownloadCache::Fetching DownloadCache::fetch(const std::string& url, Hash128 hash, Ref<Component> owner,
                                             Check check) {
    auto result = std::make_shared<std::optional<Result>>();
    fetch(
        url, hash, owner, [result](const Result& r) { *result = r; }, check);
    return Fetching{result};
}

void DownloadCache::Fetching::await_suspend(Sequence::Handle h) const {
    SequenceRunner* runner = h.promise().runner;
    runner->setLeaf(h);
    // The condition holds its own reference to the result. If the answer came before the wait
    // began, it is true at the first check.
    runner->waitCondition([r = result] { return r->has_value(); });
}

}  // namespace engine
