/*
 * Holds the one bridge of the process, which install sets and current hands out by reference.
 */
#include "platform/android/AndroidBridge.h"

namespace platform {

namespace {
std::shared_ptr<AndroidBridge>& slot() {
    // Created on first use, so it exists however early install is called.
    static std::shared_ptr<AndroidBridge> bridge;
    return bridge;
}
}  // namespace

void AndroidBridge::install(std::shared_ptr<AndroidBridge> bridge) { slot() = std::move(bridge); }

AndroidBridge& AndroidBridge::current() {
    if (!slot()) throw std::logic_error("No Android bridge is installed");
    return *slot();
}

bool AndroidBridge::installed() { return static_cast<bool>(slot()); }

}  // namespace platform
