#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "engine/net/WebTransfer.h"

namespace engine {

class Scene;

// The main-thread view of a request. The outcome is copied out of the transfer when it is
// handed over, so the request never reads what the worker may still be writing.
struct WebRequest::State {
    std::shared_ptr<WebTransfer> transfer = std::make_shared<WebTransfer>();
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    bool sent = false;
    bool cancelled = false;
    long status = 0;
    bool networkError = false;
    std::string error;
    std::string bytes;
};

struct WebRequests::Entry {
    std::shared_ptr<WebRequest::State> state;  // none for deliverLater
    bool owned = false;
    Ref<Component> owner;
    std::function<void()> onDone;
    int64_t sentFrame = 0;
    const Scene* scene = nullptr;
};

}  // namespace engine
