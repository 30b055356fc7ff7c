#include "app/promo/EasyRequest.h"

#include "engine/base/Log.h"

namespace app {

engine::Sequence EasyRequest::PostHttp(std::string action, engine::WebForm formData, Callback onDone,
                                       Callback onError) {
    engine::WebRequest request = engine::WebRequest::post(std::move(action), formData);
    co_await request.send();
    if (request.isNetworkError()) {
        engine::Log::info("Got Error: " + request.error());
        if (onError) onError(request);
        co_return;
    }
    if (onDone) onDone(request);
}

}  // namespace app
