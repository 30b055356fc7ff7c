#pragma once

namespace engine {

// Where text or laid-out children sit inside a rectangle.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0, 0.5 or 1 along x (left to right) and y (bottom to top).
inline float alignmentX(Alignment a) { return static_cast<int>(a) % 3 * 0.5f; }
inline float alignmentY(Alignment a) { return 1.0f - static_cast<int>(a) / 3 * 0.5f; }

}  // namespace engine
