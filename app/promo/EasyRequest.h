#pragma once

#include <functional>
#include <string>

#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/Sequence.h"

namespace app {

// Web requests as step sequences that report through callbacks.
class EasyRequest {
public:
    using Callback = std::function<void(const engine::WebRequest&)>;

    // Posts the form to `action` as given. A network error (no answer) logs "Got Error: " and
    // goes to onError; any HTTP answer, an error status too, goes to onDone: telling the two
    // apart is the caller's task. Either callback may be absent.
    static engine::Sequence PostHttp(std::string action, engine::WebForm formData, Callback onDone = {},
                                     Callback onError = {});
};

}  // namespace app
