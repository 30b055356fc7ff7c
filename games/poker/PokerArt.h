#pragma once

namespace engine {
class PictureRegistry;
}  // namespace engine

namespace poker {

// The poker table's own pictures, drawn in code: the hint arrow that points down at its stack
// and the chip of the home intro and the summary's pips.
struct PokerArt {
    static constexpr const char* arrow = "poker/arrow";
    static constexpr const char* chip = "poker/chip";

    // Once per registry.
    static void registerPictures(engine::PictureRegistry& pictures);
};

}  // namespace poker
