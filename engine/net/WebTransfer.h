#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace engine {

// What the main thread and the web worker share about one transfer. The main thread fills the
// request part before handing it over and never changes it afterwards; the worker fills the
// outcome and then sets `finished` (release), after which only the main thread reads it.
// `cancelled` is the one field both sides touch while the transfer runs.
struct WebTransfer {
    std::string url;
    bool post = false;
    std::string body;
    std::string contentType;
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    size_t maxResponseBytes = 64u << 20;

    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};

    long status = 0;
    bool networkError = false;
    std::string error;
    std::string bytes;
};

}  // namespace engine
