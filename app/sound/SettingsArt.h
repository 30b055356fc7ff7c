#pragma once

namespace engine {
class PictureRegistry;
}

namespace app {

// The settings panels' own pictures, drawn in code, white so that an image color tints them.
namespace settingsart {

inline constexpr const char* musicOn = "settings/music_on";
inline constexpr const char* musicOff = "settings/music_off";
inline constexpr const char* haptic = "settings/haptic";
// A pill for the switches' tracks and the sliders' bars; its ends keep their shape when stretched.
inline constexpr const char* pill = "settings/pill";

// Adds the pictures the registry lacks; a second call adds nothing.
void addTo(engine::PictureRegistry& pictures);

}  // namespace settingsart

}  // namespace app
