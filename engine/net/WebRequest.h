#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/net/WebForm.h"
#include "engine/routine/Sequence.h"

namespace engine {

class Component;

// One HTTP GET or form POST, run by libcurl on the web worker thread. Its outcome is handed over
// on the main thread, in a frame after the one that sent it (WebRequests::deliverCompleted).
//
//   WebRequest request = WebRequest::post(url, form);
//   co_await request.send();                  // in a step sequence
//   if (request.isNetworkError()) ...
//
// or, without a sequence, WebRequest::send(std::move(request), this, callback).
//
// Destroying a request that is still running cancels it: the worker aborts the transfer. Only
// http and https addresses are fetched (redirects too), TLS certificates are always verified.
class WebRequest {
public:
    using Callback = std::function<void(const WebRequest&)>;

    static constexpr std::chrono::milliseconds defaultConnectTimeout{10000};
    static constexpr std::chrono::milliseconds defaultTotalTimeout{30000};
    static constexpr size_t defaultMaxResponseBytes = 64u << 20;

    static WebRequest get(std::string url);
    static WebRequest post(std::string url, const WebForm& form);

    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    ~WebRequest();

    // Before send().
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
    // A longer answer fails as a network error instead of filling memory.
    void setMaxResponseBytes(size_t bytes);

    // co_await-able: resumes the sequence in the frame the outcome arrives. The transfer starts at
    // this call, awaited or not. Throws std::logic_error when already sent or when no Engine exists.
    struct Completion {
        std::shared_ptr<const bool> done;
        bool await_ready() const noexcept { return *done; }
        void await_suspend(Sequence::Handle h) const;
        void await_resume() const noexcept {}
    };
    Completion send();

    // Sends `request` and keeps it until done; `onComplete` then runs on the main thread unless
    // `owner` has been destroyed in the meantime, which cancels the transfer instead.
    // Throws std::invalid_argument for an empty owner.
    static void send(WebRequest request, Ref<Component> owner, Callback onComplete);

    // Stops the transfer; the request then counts as done with a network error, and no callback
    // runs for it.
    void cancel();

    const std::string& url() const;
    bool isPost() const;
    bool isSent() const;
    bool isDone() const;
    // No HTTP answer arrived (refused, timed out, bad address, TLS failure, cancelled).
    bool isNetworkError() const;
    // An answer with status 400 or above.
    bool isHttpError() const;
    // 0 when no answer arrived.
    long responseCode() const;
    // Empty on success; the reason otherwise ("HTTP 404" for an error status).
    const std::string& error() const;
    // The answer's body.
    const std::string& bytes() const;

    struct State;

private:
    explicit WebRequest(std::shared_ptr<State> state);
    void start();
    std::shared_ptr<State> state_;
};

}  // namespace engine
