/*
 * Turns layer numbers into bit masks: MaskIn sets the bit of one layer, and MaskOut clears such
 * bits from a given mask.
 */
#pragma once

#include <cstdint>

namespace foundation {

// Names for the engine's layer numbers and masks built from them.
class LayerModel {
public:
    enum class Presets {
        Default = 0,
        TransparentFX = 1,
        IgnoreRaycast = 2,
        Water = 4,
        UI = 5,
        Player = 8,
        Boundary = 9,
        Sky = 10,
        SkyGlare = 11
    };

    static constexpr int All() { return 0x0FFFFFFF; }
    static constexpr int MaskIn(Presets id) {
        // Player, 8, gives 256; the modulo keeps the shift below the 32-bit width.
        return static_cast<int>(std::uint32_t{1} << (static_cast<unsigned>(id) % 32u));
    }
    template <class... Ids>
    requires(sizeof...(Ids) >= 1 && sizeof...(Ids) <= 4) static constexpr int MaskOut(int mask, Ids... ids) {
        ((mask &= ~MaskIn(ids)), ...);
        return mask;
    }
};

}  // namespace foundation
