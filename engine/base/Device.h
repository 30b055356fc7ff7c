#pragma once

#include <algorithm>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

enum class Platform { Linux, Android };
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// What the game may ask of the device and its screen. The window backend keeps it up to date;
// the headless backend leaves it where tests set it.
struct Device {
    int screenWidth = 540;
    int screenHeight = 960;
    float dpi = 160.0f;
    // In pixels, origin bottom-left; the whole screen unless the backend knows better.
    Rect safeArea{0.0f, 0.0f, 540.0f, 960.0f};
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    Vec3 acceleration{0.0f, -1.0f, 0.0f};
    Platform platform = Platform::Linux;
    std::string model = "Linux desktop";

    // Never zero, so callers may divide by it.
    Vec2 screenPixels() const {
        return Vec2{static_cast<float>(std::max(screenWidth, 1)),
                    static_cast<float>(std::max(screenHeight, 1))};
    }

    void setScreenSize(int width, int height) {
        screenWidth = width;
        screenHeight = height;
        safeArea = Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    }
};

}  // namespace engine
