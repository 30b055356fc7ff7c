#include "engine/net/WebRequest.h"

#include <cctype>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/net/WebRequestState.h"
#include "engine/net/WebWorker.h"

namespace engine {

namespace {

bool isWebAddress(const std::string& url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

void WebRequest::Completion::await_suspend(Sequence::Handle h) const {
    SequenceRunner* runner = h.promise().runner;
    runner->setLeaf(h);
    runner->waitCondition([d = done] { return *d; });
}

WebRequest::WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
WebRequest::WebRequest(WebRequest&&) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

WebRequest::~WebRequest() { cancel(); }

WebRequest WebRequest::get(std::string url) {
    auto state = std::make_shared<State>();
    state->transfer->url = std::move(url);
    return WebRequest(std::move(state));
}

WebRequest WebRequest::post(std::string url, const WebForm& form) {
    auto state = std::make_shared<State>();
    state->transfer->url = std::move(url);
    state->transfer->post = true;
    state->transfer->body = form.encoded();
    state->transfer->contentType = "application/x-www-form-urlencoded";
    return WebRequest(std::move(state));
}

void WebRequest::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    if (state_->sent) throw std::logic_error("WebRequest: timeouts are set before sending");
    state_->transfer->connectTimeoutMs = static_cast<long>(connect.count());
    state_->transfer->totalTimeoutMs = static_cast<long>(total.count());
}

void WebRequest::setMaxResponseBytes(size_t bytes) {
    if (state_->sent) throw std::logic_error("WebRequest: the size limit is set before sending");
    state_->transfer->maxResponseBytes = bytes;
}

void WebRequest::start() {
    if (!state_) throw std::logic_error("WebRequest: moved-from request");
    if (state_->sent) throw std::logic_error("WebRequest: already sent");
    if (!WebRequests::attached()) throw std::logic_error("WebRequest: no Engine to deliver the outcome");
    state_->sent = true;
    WebTransfer& t = *state_->transfer;
    if (!isWebAddress(t.url)) {
        // Never reaches curl; reported like any other failure, in a later frame.
        t.networkError = true;
        t.error = "unsupported address: only http and https are fetched";
        t.finished.store(true);
    } else {
        WebWorker::shared().submit(state_->transfer);
    }
}

WebRequest::Completion WebRequest::send() {
    start();
    WebRequests::Entry entry;
    entry.state = state_;
    WebRequests::track(std::move(entry));
    return Completion{state_->done};
}

void WebRequest::send(WebRequest request, Ref<Component> owner, Callback onComplete) {
    if (!owner) throw std::invalid_argument("WebRequest: a callback needs a live owner");
    request.start();
    WebRequests::Entry entry;
    entry.state = request.state_;
    entry.owned = true;
    entry.owner = owner;
    auto kept = std::make_shared<WebRequest>(std::move(request));
    entry.onDone = [kept, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(*kept);
    };
    WebRequests::track(std::move(entry));
}

void WebRequest::cancel() {
    if (!state_ || !state_->sent || *state_->done) return;
    state_->cancelled = true;
    state_->networkError = true;
    state_->error = "cancelled";
    *state_->done = true;
    state_->transfer->cancelled.store(true);
    WebWorker::shared().wake();
}

const std::string& WebRequest::url() const { return state_->transfer->url; }
bool WebRequest::isPost() const { return state_->transfer->post; }
bool WebRequest::isSent() const { return state_->sent; }
bool WebRequest::isDone() const { return *state_->done; }
bool WebRequest::isNetworkError() const { return state_->networkError; }
bool WebRequest::isHttpError() const { return !state_->networkError && state_->status >= 400; }
long WebRequest::responseCode() const { return state_->status; }
const std::string& WebRequest::error() const { return state_->error; }
const std::string& WebRequest::bytes() const { return state_->bytes; }

}  // namespace engine
