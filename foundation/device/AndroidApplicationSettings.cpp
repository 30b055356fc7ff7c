/*
 * Keeps the requested window settings in static fields and passes changes to Android's UI thread
 * as small steps. Apart from resetClassState, the public calls run ensureInitialized first. The
 * state and color paths then lead to setFlags, setSystemUiVisibility or the color step, and post
 * ties that step to the current bridge. A step reads the stored value when it runs, not when it
 * was queued. Because the window flags are computed from the colors, new colors must be stored
 * before applyStates for the flags to reflect them.
 */
#include "foundation/device/AndroidApplicationSettings.h"

#include <string>

#include "engine/base/Log.h"
#include "platform/android/AndroidBridge.h"

namespace foundation {

using States = AndroidApplicationSettings::States;

void AndroidApplicationSettings::ensureInitialized() {
    if (initialized_) return;
    // Set first: the applies below are uses of the class too.
    initialized_ = true;
    _statusBarState = States::Visible;
    _navigationBarState = States::Visible;
    _statusBarColor = DEFAULT_BACKGROUND_COLOR;
    _navigationBarColor = DEFAULT_BACKGROUND_COLOR;
    _dimmed = false;
    // Both stored values are still 0 on first use, while this requests 0x800 and 0x100, so the
    // equality checks in setFlags and setSystemUiVisibility let both through.
    applyUIStates();
    applyUIColors();
}

// Writes the fields directly and posts nothing. Clearing initialized_ and zeroing the two
// requested values makes the next use apply the defaults again.
void AndroidApplicationSettings::resetClassState() {
    initialized_ = false;
    flagsValue_ = 0;
    systemUiVisibilityValue_ = 0;
    _statusBarState = States::Visible;
    _navigationBarState = States::Visible;
    _statusBarColor = DEFAULT_BACKGROUND_COLOR;
    _navigationBarColor = DEFAULT_BACKGROUND_COLOR;
    _dimmed = false;
}

States AndroidApplicationSettings::statusBarState() {
    ensureInitialized();
    return _statusBarState;
}

void AndroidApplicationSettings::setStatusBarState(States state) {
    ensureInitialized();
    if (state == _statusBarState) return;
    _statusBarState = state;
    // The flags are computed from the colors, not from this state, so a step is posted only when
    // the last requested flags or visibility differ from that result, for instance after a color
    // was stored.
    applyUIStates();
}

States AndroidApplicationSettings::navigationBarState() {
    ensureInitialized();
    return _navigationBarState;
}

void AndroidApplicationSettings::setNavigationBarState(States state) {
    ensureInitialized();
    if (state == _navigationBarState) return;
    _navigationBarState = state;
    applyUIStates();
}

bool AndroidApplicationSettings::dimmed() {
    ensureInitialized();
    return _dimmed;
}

void AndroidApplicationSettings::setDimmed(bool dimmed) {
    ensureInitialized();
    if (dimmed == _dimmed) return;
    _dimmed = dimmed;
    applyUIStates();
}

uint32_t AndroidApplicationSettings::statusBarColor() {
    ensureInitialized();
    return _statusBarColor;
}

void AndroidApplicationSettings::setStatusBarColor(uint32_t argb) {
    ensureInitialized();
    _statusBarColor = argb;
}

uint32_t AndroidApplicationSettings::navigationBarColor() {
    ensureInitialized();
    return _navigationBarColor;
}

void AndroidApplicationSettings::setNavigationBarColor(uint32_t argb) {
    ensureInitialized();
    _navigationBarColor = argb;
}

void AndroidApplicationSettings::applyStates() {
    ensureInitialized();
    applyUIStates();
}

void AndroidApplicationSettings::applyColors() {
    ensureInitialized();
    applyUIColors();
}

void AndroidApplicationSettings::applyUIStates() {
    ensureInitialized();
    applyUIStatesAndroid();
}

void AndroidApplicationSettings::applyUIColors() {
    ensureInitialized();
    applyUIColorsAndroid();
}

void AndroidApplicationSettings::applyUIStatesAndroid() {
    ensureInitialized();
    // One bar with a color other than the default is enough, since Android paints custom bar
    // colors only with the draws-backgrounds flag. Two default bars give 0x800, logged as 2048; a
    // grey one gives 0x80000800, logged as -2147481600 because the type is signed.
    const bool colored =
        _navigationBarColor != DEFAULT_BACKGROUND_COLOR || _statusBarColor != DEFAULT_BACKGROUND_COLOR;
    const int32_t flags =
        (colored ? WINDOW_FLAG_DRAWS_SYSTEM_BAR_BACKGROUNDS : 0) | WINDOW_FLAG_FORCE_NOT_FULLSCREEN;
    // Full-screen mode would be switched off here; the engine has none to switch.
    setFlags(flags);
    setSystemUiVisibility(VIEW_SYSTEM_UI_FLAG_LAYOUT_STABLE);
}

void AndroidApplicationSettings::applyUIColorsAndroid() {
    ensureInitialized();
    post(&AndroidApplicationSettings::applyUIColorsAndroidInThread);
}

int32_t AndroidApplicationSettings::flagsValue() {
    ensureInitialized();
    return flagsValue_;
}

void AndroidApplicationSettings::setFlags(int32_t value) {
    ensureInitialized();
    if (value == flagsValue_) return;
    // Stored before posting, so that the step finds the new value even if it runs at once on the
    // other thread.
    flagsValue_ = value;
    post(&AndroidApplicationSettings::setFlagsInThread);
}

int32_t AndroidApplicationSettings::systemUiVisibilityValue() {
    ensureInitialized();
    return systemUiVisibilityValue_;
}

void AndroidApplicationSettings::setSystemUiVisibility(int32_t value) {
    ensureInitialized();
    if (value == systemUiVisibilityValue_) return;
    systemUiVisibilityValue_ = value;
    post(&AndroidApplicationSettings::setSystemUiVisibilityInThread);
}

void AndroidApplicationSettings::runOnAndroidUiThread(std::function<void()> action) {
    ensureInitialized();
    // An empty action is dropped here, since calling an empty std::function throws.
    if (!action || !platform::AndroidBridge::installed()) return;
    platform::AndroidBridge& bridge = platform::AndroidBridge::current();
    if (!bridge.hasCurrentActivity()) return;
    bridge.runOnUiThread(std::move(action));
}

void AndroidApplicationSettings::post(void (*step)(platform::AndroidBridge&)) {
    // Checked here too, because current() is called below before runOnAndroidUiThread makes its
    // own check.
    if (!platform::AndroidBridge::installed()) return;
    // The step gets the bridge that posted it (which holds it until it runs) rather than
    // looking the bridge up again from the UI thread, where the main thread may be replacing it.
    platform::AndroidBridge* bridge = &platform::AndroidBridge::current();
    runOnAndroidUiThread([bridge, step] { step(*bridge); });
}

// The steps below run on Android's UI thread: they read only the atomics and their bridge.

void AndroidApplicationSettings::setFlagsInThread(platform::AndroidBridge& bridge) {
    // Loaded once, so the logged number is the one applied even if the main thread stores another
    // in between.
    const int32_t flags = flagsValue_;
    engine::Log::info("FLAGS: " + std::to_string(flags));
    bridge.setWindowFlags(flags, -1);
}

void AndroidApplicationSettings::setSystemUiVisibilityInThread(platform::AndroidBridge& bridge) {
    const int32_t visibility = systemUiVisibilityValue_;
    engine::Log::info("SYSTEM FLAGS: " + std::to_string(visibility));
    bridge.setSystemUiVisibility(visibility);
}

void AndroidApplicationSettings::applyUIColorsAndroidInThread(platform::AndroidBridge& bridge) {
    const uint32_t status = _statusBarColor;
    const uint32_t navigation = _navigationBarColor;
    engine::Log::info("Colors SET: " + std::to_string(status));
    // The cast keeps the bits and changes only the sign: 0xFF000000 is logged as 4278190080 and
    // passed as -16777216.
    bridge.setStatusBarColor(static_cast<int32_t>(status));
    bridge.setNavigationBarColor(static_cast<int32_t>(navigation));
}

}  // namespace foundation
