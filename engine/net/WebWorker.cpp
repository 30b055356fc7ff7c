/*
 * Runs transfers on one thread through a libcurl multi handle. submit() queues a transfer under
 * the mutex and wakes the thread; run() takes the queue, turns each transfer into a Running with
 * begin(), lets curl drive them together, and ends a completed one with finish() and release().
 * While the thread runs, other threads touch curl only through curl_multi_wakeup. The finished
 * flag is stored last, since the main thread may read the outcome from then on.
 */
#include "engine/net/WebWorker.h"

#include <curl/curl.h>

#include <array>
#include <map>
#include <stdexcept>

namespace engine {

// The mutex guards incoming and stop; multi is set before the thread starts and stays the same
// until it has joined.
struct WebWorker::Shared {
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::vector<std::shared_ptr<WebTransfer>> incoming;
    bool stop = false;
};

namespace {

// Curl keeps raw pointers to this object and its error buffer, so it lives on the heap at a fixed
// address and must outlast the transfer.
struct Running {
    std::shared_ptr<WebTransfer> transfer;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::array<char, CURL_ERROR_SIZE> errorText{};
    bool tooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto& running = *static_cast<Running*>(user);
    const size_t n = size * count;
    WebTransfer& t = *running.transfer;
    // Returning fewer bytes than were offered makes curl abort the transfer with a write error.
    if (t.cancelled.load(std::memory_order_relaxed)) return 0;
    // With a limit of 100 and 90 bytes stored, a chunk of 10 still fits and one of 11 aborts;
    // tooLarge lets finish() name the reason.
    if (t.bytes.size() + n > t.maxResponseBytes) {
        running.tooLarge = true;
        return 0;
    }
    t.bytes.append(data, n);
    return n;
}

// Called often during a transfer, also while it waits for data, so a cancel takes effect
// within moments even on a stalled connection.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Running*>(user)->transfer->cancelled.load(std::memory_order_relaxed) ? 1 : 0;
}

void finish(Running& running, CURLcode code) {
    WebTransfer& t = *running.transfer;
    long status = 0;
    curl_easy_getinfo(running.easy, CURLINFO_RESPONSE_CODE, &status);
    t.status = status;
    // A transfer that broke off midway loses its partial body but keeps the status already
    // received. A completed 404 is no network error and keeps its body.
    if (code != CURLE_OK) {
        t.networkError = true;
        t.bytes.clear();
        if (running.tooLarge)
            t.error = "response larger than " + std::to_string(t.maxResponseBytes) + " bytes";
        else if (running.errorText[0])
            t.error = running.errorText.data();
        else
            t.error = curl_easy_strerror(code);
    } else if (status >= 400) {
        t.error = "HTTP " + std::to_string(status);
    }
    t.finished.store(true, std::memory_order_release);
}

void fail(WebTransfer& t, std::string error) {
    t.networkError = true;
    t.error = std::move(error);
    t.finished.store(true, std::memory_order_release);
}

std::unique_ptr<Running> begin(CURLM* multi, std::shared_ptr<WebTransfer> transfer) {
    auto running = std::make_unique<Running>();
    running->transfer = std::move(transfer);
    WebTransfer& t = *running->transfer;
    CURL* easy = curl_easy_init();
    if (!easy) {
        fail(t, "could not start a transfer");
        return nullptr;
    }
    running->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, running.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, running->errorText.data());
    // Keeps curl from using signals for timeouts, as a program with several threads needs.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Only web addresses: no file://, no other protocol curl knows, neither asked for nor
    // reached through a redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, t.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t.totalTimeoutMs);
    // Lets curl refuse an answer by its announced length; onBody() counts what arrives, which
    // covers answers that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, running.get());
    // Without this curl would not call onProgress.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, running.get());
    if (t.post) {
        // The size goes first: COPYPOSTFIELDS then copies that many bytes, where otherwise the
        // copy would end at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, t.body.c_str());
        if (!t.contentType.empty()) {
            // Curl does not copy this list, so Running keeps it until the transfer is over.
            running->headers = curl_slist_append(nullptr, ("Content-Type: " + t.contentType).c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, running->headers);
        }
    }
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        fail(t, "could not start a transfer");
        curl_slist_free_all(running->headers);
        curl_easy_cleanup(easy);
        return nullptr;
    }
    return running;
}

void release(CURLM* multi, Running& running) {
    curl_multi_remove_handle(multi, running.easy);
    curl_easy_cleanup(running.easy);
    curl_slist_free_all(running.headers);
}

}  // namespace

WebWorker& WebWorker::shared() {
    static WebWorker worker;
    return worker;
}

WebWorker::WebWorker() : shared_(std::make_unique<Shared>()) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        throw std::runtime_error("libcurl could not start");
    shared_->multi = curl_multi_init();
    if (!shared_->multi) throw std::runtime_error("libcurl could not start");
    thread_ = std::thread([this] { run(); });
}

WebWorker::~WebWorker() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
    }
    curl_multi_wakeup(shared_->multi);
    thread_.join();
    // run() has removed its easy handles by now, as curl wants before the multi handle goes.
    curl_multi_cleanup(shared_->multi);
    curl_global_cleanup();
}

void WebWorker::submit(std::shared_ptr<WebTransfer> transfer) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->incoming.push_back(std::move(transfer));
    }
    curl_multi_wakeup(shared_->multi);
}

void WebWorker::wake() { curl_multi_wakeup(shared_->multi); }

void WebWorker::run() {
    CURLM* multi = shared_->multi;
    std::map<CURL*, std::unique_ptr<Running>> running;
    for (;;) {
        std::vector<std::shared_ptr<WebTransfer>> incoming;
        {
            std::lock_guard lock(shared_->mutex);
            if (shared_->stop) break;
            // Swapping keeps the lock short, so submit() does not wait while transfers are set up.
            incoming.swap(shared_->incoming);
        }
        for (auto& transfer : incoming) {
            if (transfer->cancelled.load()) continue;
            if (auto r = begin(multi, std::move(transfer))) {
                CURL* easy = r->easy;
                running.emplace(easy, std::move(r));
            }
        }
        for (auto it = running.begin(); it != running.end();) {
            // A cancelled transfer is dropped without an outcome, and finished may stay false;
            // deliverCompleted() skips cancelled requests before it looks at that flag.
            if (it->second->transfer->cancelled.load()) {
                release(multi, *it->second);
                it = running.erase(it);
            } else {
                ++it;
            }
        }
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running.find(msg->easy_handle);
            if (it == running.end()) continue;
            // Copied before release(), because removing the easy handle invalidates msg.
            CURLcode code = msg->data.result;
            finish(*it->second, code);
            release(multi, *it->second);
            running.erase(it);
        }
        // The wait ends early on socket activity or a wakeup (a new or cancelled request).
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    for (auto& [easy, r] : running) release(multi, *r);
}

}  // namespace engine
