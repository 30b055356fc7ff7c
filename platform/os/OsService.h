#pragma once

#include <memory>
#include <string_view>

namespace platform {

// What the system asks of the operating system: to end the app and to show a web page.
class OsService {
public:
    virtual ~OsService() = default;

    // Asks the engine to end the app after the current frame.
    virtual void quit() = 0;
    // Hands an http or https link to the desktop's browser. Anything else is refused and logged
    // (UrlPolicy). True when the link was handed on; the browser's own outcome is not awaited.
    virtual bool openUrl(std::string_view url) = 0;

    // The service the system uses; install() replaces it (nullptr removes it).
    static void install(std::shared_ptr<OsService> service);
    // Throws std::logic_error when none is installed.
    static OsService& current();
    static bool installed();
};

}  // namespace platform
