#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "platform/backend/BackendParameter.h"

namespace app {

// Starts the mobile back-end when its scene is created: sets the SDK's log level, runs the
// dependency check (quitting the app when a dependency is missing) and, once the back-end is
// ready, runs the callbacks other components registered, once, on the next frame. Its state is
// class-wide, so it outlives the scene: a later scene with a BackendInit checks again and runs
// the callbacks registered since.
//
// The back-end is the installed platform::Backend; the quit request goes to the installed
// platform::OsService (or, without one, to the engine).
class BackendInit : public engine::Component {
public:
    using DoAfterBackendInit = std::function<void()>;

    // The dependency check has completed, whatever its outcome; never cleared.
    static inline bool initialized = false;
    // Run in the order added. Anyone may append; the list is emptied when it runs.
    static inline std::vector<DoAfterBackendInit> postInitCallbacks;

    // Sent to the back-end once it is initialised; before that dropped with a warning.
    static void Track(std::string_view evt, std::vector<platform::BackendParameter> plist);
    static void SetUserProperty(std::string_view name, std::string_view value);

    // Back to the state before first use, for tests, which make many first uses in one process.
    static void resetClassState();

protected:
    void onCreate() override;
    void onFrame() override;
};

}  // namespace app
