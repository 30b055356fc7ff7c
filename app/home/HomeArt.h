#pragma once

namespace engine {
class PictureRegistry;
}

namespace app {

// The home screens' own pictures, drawn in code.
namespace homeart {

// The four suits side by side, in their card colors.
inline constexpr const char* suits = "home/suits";
// A soft round light for the table's middle, white so that an image color tints it.
inline constexpr const char* tableLight = "home/table_light";

// Adds the pictures the registry lacks; a second call adds nothing.
void addTo(engine::PictureRegistry& pictures);

}  // namespace homeart

}  // namespace app
