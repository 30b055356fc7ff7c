#pragma once

#include <functional>
#include <memory>

namespace platform {

// The social SDK, as far as the home screen uses it. Main thread only.
class Social {
public:
    using InitDone = std::function<void()>;

    virtual ~Social() = default;

    // Completes on a later frame, on the main thread, whether or not the SDK came up: the
    // callback asks isInitialised() to tell.
    virtual void init(InitDone done) = 0;
    virtual bool isInitialised() const = 0;
    // Reports that the app was opened. Ignored before initialisation.
    virtual void activateApp() = 0;

    // The SDK the system uses; install() replaces it (nullptr removes it).
    static void install(std::shared_ptr<Social> social);
    // Throws std::logic_error when none is installed.
    static Social& current();
    static bool installed();
};

}  // namespace platform
