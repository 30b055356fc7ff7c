#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/WebTransfer.h"

namespace engine {

// The one thread that runs every web transfer, through a libcurl multi handle, so that many
// requests run at once without a thread each. It touches nothing of the engine: it only reads
// the request part of a WebTransfer and writes its outcome.
class WebWorker {
public:
    // Started on first use and stopped (every running transfer aborted) at process exit.
    static WebWorker& shared();

    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    void submit(std::shared_ptr<WebTransfer> transfer);
    // Makes the worker look at the cancel flags now rather than at its next poll.
    void wake();

private:
    WebWorker();
    ~WebWorker();
    void run();

    struct Shared;
    std::unique_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace engine
