/*
 * Sends form posts and image fetches as coroutines that report through callbacks. Post and
 * GetImage turn a name into an address through NetworkModel and hand over to postTo and
 * getImageFrom, which do the waiting. After the wait a sequence takes one exit, the error callback
 * or the done callback, never both.
 */
#include "app/promo/EasyRequest.h"

#include "app/config/AppModel.h"
#include "app/promo/NetworkModel.h"
#include "engine/base/Log.h"

namespace app {

namespace {
// True, logged and reported, when no answer arrived.
bool failedWithoutAnswer(const engine::WebRequest& request, const EasyRequest::Callback& onError) {
    if (!request.isNetworkError()) return false;
    engine::Log::info("Got Error: " + request.error());
    if (onError) onError(request);
    return true;
}
}  // namespace

// Parameters come by value because the coroutine keeps them across the wait; references to a
// caller's temporaries would dangle by the time the answer arrives.
engine::Sequence EasyRequest::PostHttp(std::string action, engine::WebForm formData, Callback onDone,
                                       Callback onError) {
    engine::WebRequest request = engine::WebRequest::post(std::move(action), formData);
    co_await request.send();
    if (failedWithoutAnswer(request, onError)) co_return;
    if (onDone) onDone(request);
}

// Without a co_await this is a plain function, so the endpoint is fixed when Post is called, not
// when the returned sequence runs.
engine::Sequence EasyRequest::Post(std::string action, engine::WebForm formData, JsonCallback onDone,
                                   Callback onError) {
    return postTo(NetworkModel::Instance().getEndpoint(action, false), std::move(formData), std::move(onDone),
                  std::move(onError));
}

engine::Sequence EasyRequest::GetImage(std::string name, ImageCallback onDone, ImageErrorCallback onError) {
    // Made in its own statement because the next one moves name away.
    std::string url = NetworkModel::Instance().getImgEndpoint(name);
    return getImageFrom(std::move(url), std::move(name), std::move(onDone), std::move(onError));
}

engine::Sequence EasyRequest::postTo(std::string url, engine::WebForm formData, JsonCallback onDone,
                                     Callback onError) {
    engine::Log::info("About to post to: " + url);
    engine::WebRequest request = engine::WebRequest::post(std::move(url), formData);
    co_await request.send();
    if (failedWithoutAnswer(request, onError)) co_return;
    std::optional<nlohmann::json> dictionary;
    // With exceptions off, a malformed body gives a discarded value, which is no object, so
    // dictionary stays empty instead of the parse throwing inside the coroutine.
    nlohmann::json answer = nlohmann::json::parse(request.bytes(), nullptr, false);
    if (answer.is_object()) dictionary = std::move(answer);
    // The app model is called for non-object answers too, with a null JSON value, and before
    // onDone, so the callback runs with the model already informed.
    AppModel::Instance().loadFromJson(dictionary ? *dictionary : nlohmann::json());
    if (onDone) onDone(dictionary);
}

engine::Sequence EasyRequest::getImageFrom(std::string url, std::string name, ImageCallback onDone,
                                           ImageErrorCallback onError) {
    engine::WebRequest request = engine::WebRequest::get(std::move(url));
    co_await request.send();
    if (!request.error().empty()) {
        engine::Log::info("Got Error: " + request.error());
        if (onError) onError(request.error(), name);
        co_return;
    }
    if (onDone) onDone(request, name);
}

}  // namespace app
