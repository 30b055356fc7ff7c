#pragma once

#include <string>

#include "engine/math/Color.h"

namespace app {

// A product's splash settings, as the build configuration keeps them.
struct SplashScreenConfig {
    engine::Color color = engine::Color::white();
    std::string nameSplashPhone = "white";
    std::string nameSplashTablet = "white";
};

}  // namespace app
