#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/Sequence.h"

namespace app {

// Web requests as step sequences that report through callbacks.
class EasyRequest {
public:
    using Callback = std::function<void(const engine::WebRequest&)>;
    // The answer when it is a JSON object, nothing otherwise.
    using JsonCallback = std::function<void(const std::optional<nlohmann::json>& dictionary)>;
    using ImageCallback = std::function<void(const engine::WebRequest&, const std::string& name)>;
    using ImageErrorCallback = std::function<void(const std::string& error, const std::string& name)>;

    // Posts the form to `action` as given. A network error (no answer) logs "Got Error: " and
    // goes to onError; any HTTP answer, an error status too, goes to onDone: telling the two
    // apart is the caller's task. Either callback may be absent.
    static engine::Sequence PostHttp(std::string action, engine::WebForm formData, Callback onDone = {},
                                     Callback onError = {});

    // Posts the form to the API's endpoint `action` (NetworkModel) and hands the answer on as JSON,
    // after the app model has seen it. A network error goes to onError as with PostHttp.
    static engine::Sequence Post(std::string action, engine::WebForm formData, JsonCallback onDone = {},
                                 Callback onError = {});
    // Fetches the image `name` from the image host. Any error, an HTTP error status included (its
    // body is no picture), goes to onError with the error text.
    static engine::Sequence GetImage(std::string name, ImageCallback onDone = {},
                                     ImageErrorCallback onError = {});

    // The two above with the address already made.
    static engine::Sequence postTo(std::string url, engine::WebForm formData, JsonCallback onDone,
                                   Callback onError);
    static engine::Sequence getImageFrom(std::string url, std::string name, ImageCallback onDone,
                                         ImageErrorCallback onError);
};

}  // namespace app
