#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace platform {
class AndroidBridge;
}

namespace foundation {

// The Android window's flags, the system-UI visibility of its decor view and the colors of the
// status and navigation bars. Every change to the window is posted to Android's UI thread. The
// first use of the class applies black bars and the default flags before that use takes effect.
class AndroidApplicationSettings {
public:
    enum class States {
        Unknown = 0,
        Visible = 1,
        VisibleOverContent = 2,
        TranslucentOverContent = 3,
        Hidden = 4
    };

    // Android's own flag values.
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_VISIBLE = 0;
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_LOW_PROFILE = 1;
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_HIDE_NAVIGATION = 2;
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_FULLSCREEN = 4;
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_LAYOUT_STABLE = 0x100;
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION = 0x200;
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN = 0x400;
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_IMMERSIVE = 0x800;
    static constexpr int32_t VIEW_SYSTEM_UI_FLAG_IMMERSIVE_STICKY = 0x1000;
    static constexpr int32_t WINDOW_FLAG_FULLSCREEN = 0x400;
    static constexpr int32_t WINDOW_FLAG_FORCE_NOT_FULLSCREEN = 0x800;
    static constexpr int32_t WINDOW_FLAG_LAYOUT_IN_SCREEN = 0x100;
    static constexpr int32_t WINDOW_FLAG_TRANSLUCENT_STATUS = 0x4000000;
    static constexpr int32_t WINDOW_FLAG_TRANSLUCENT_NAVIGATION = 0x8000000;
    static constexpr int32_t WINDOW_FLAG_DRAWS_SYSTEM_BAR_BACKGROUNDS = static_cast<int32_t>(0x80000000u);
    static constexpr uint32_t DEFAULT_BACKGROUND_COLOR = 0xFF000000u;
    // The tournament SDK's game activity, whose static "currentActivity" is the running activity.
    static constexpr const char* sPlayerName = "com.cardgames.tourney.TourneyGameActivity";

    // Writing a value that differs from the current one stores it and re-applies the states;
    // writing the current value does nothing. What is applied does not depend on them.
    static States statusBarState();
    static void setStatusBarState(States state);
    static States navigationBarState();
    static void setNavigationBarState(States state);
    static bool dimmed();
    static void setDimmed(bool dimmed);

    // ARGB. Stored only; nothing changes on screen until applyColors.
    static uint32_t statusBarColor();
    static void setStatusBarColor(uint32_t argb);
    static uint32_t navigationBarColor();
    static void setNavigationBarColor(uint32_t argb);

    static void applyStates();
    static void applyColors();
    static void applyUIStates();
    static void applyUIColors();
    static void applyUIStatesAndroid();
    // Posts the colors every time, changed or not.
    static void applyUIColorsAndroid();

    // The window flags and system-UI visibility last requested; each is posted only when it
    // changes. The posted step replaces every flag bit of the window.
    static int32_t flagsValue();
    static void setFlags(int32_t value);
    static int32_t systemUiVisibilityValue();
    static void setSystemUiVisibility(int32_t value);

    // The caller does not wait. Without a running activity there is no window to change and
    // nothing is posted; the requested values stay stored.
    static void runOnAndroidUiThread(std::function<void()> action);

    // Back to the state before first use, for tests, which make many first uses in one process.
    static void resetClassState();

private:
    static void ensureInitialized();
    static void post(void (*step)(platform::AndroidBridge&));
    static void setFlagsInThread(platform::AndroidBridge& bridge);
    static void setSystemUiVisibilityInThread(platform::AndroidBridge& bridge);
    static void applyUIColorsAndroidInThread(platform::AndroidBridge& bridge);

    static inline bool initialized_ = false;
    // Written on the engine's main thread, read by the posted steps on Android's UI thread when
    // they run (so a burst of changes ends with the last values applied): atomics, no lock.
    static inline std::atomic<int32_t> flagsValue_{0};
    static inline std::atomic<int32_t> systemUiVisibilityValue_{0};
    static inline std::atomic<uint32_t> _statusBarColor{DEFAULT_BACKGROUND_COLOR};
    static inline std::atomic<uint32_t> _navigationBarColor{DEFAULT_BACKGROUND_COLOR};
    static inline States _statusBarState = States::Visible;
    static inline States _navigationBarState = States::Visible;
    static inline bool _dimmed = false;
};

}  // namespace foundation
