#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/backend/ConfigValue.h"
#include "platform/backend/RemoteConfig.h"
#include "platform/backend/RemoteValue.h"

namespace app {

// The remote configuration as the app uses it: per-product promotion weights under the keys
// "xpromo_" + product title (blanks as '_'). Installs the built-in defaults, fetches the remote
// values once per process, activates them, and answers typed reads; a key that neither the
// server nor the defaults know is reported to the back-end's analytics. Used through class-wide
// members only, on the main thread, on the installed platform::Backend.
class RemoteConfigManager {
public:
    // A product's catalogue title by its catalogue name ("GolfSolitaire" -> "Golf Solitaire").
    using TitleOf = std::function<std::string(std::string_view productName)>;

    // The defaults as last handed to the back-end (keys are case-sensitive).
    static inline platform::ConfigValues defaults;

    // A fetch has completed and its values are active (a failed fetch counts: the defaults answer).
    static bool initialized() { return initialized_; }

    // Installs the built-in defaults, then `projectDefaults` over them, and starts the one fetch.
    // Does nothing once initialised or while a fetch is running.
    static void InitRemoteConfig(const platform::ConfigValues& projectDefaults);

    // Before the first completed fetch each logs an error and gives the type's zero.
    static void GetValue(std::string_view name, double& v);
    static void GetValue(std::string_view name, bool& v);
    static void GetValue(std::string_view name, int64_t& v);
    static void GetValue(std::string_view name, std::string& v);
    static platform::RemoteValue GetValueAndReport(std::string_view name);

    // Where the built-in keys get their titles; without one a product's name stands for its
    // title. The start-up hands in the catalogue's lookup.
    static void setTitleOf(TitleOf titleOf);

    // Back to the state before first use, for tests, which make many first uses in one process.
    static void resetClassState();

private:
    static void fetchDone(platform::RemoteConfig& config);

    static inline bool initialized_ = false;
    // A fetch is running.
    static inline bool fetcher = false;
    static inline TitleOf titleOf_;
};

}  // namespace app
