#pragma once

#include <span>

#include "engine/math/Vec2.h"

// Signed distance functions for the pictures drawn in code: negative inside, positive outside,
// in the units of the point given. Unions are min(), intersections max(), cut-outs max(a, -b).
namespace engine::art {

float circle(Vec2 p, Vec2 centre, float radius);
float roundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, float radius);
// A line segment with round ends and the given half width.
float capsule(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
// Any simple polygon, convex or not, in either winding.
float polygon(Vec2 p, std::span<const Vec2> vertices);
// A ring of the given mid radius and half thickness, limited to the angles (degrees, 0 = +x,
// counting towards +y) from startDegrees to endDegrees; a full ring when they span 360.
float arc(Vec2 p, Vec2 centre, float radius, float halfWidth, float startDegrees, float endDegrees);

enum class Suit { Clubs, Diamonds, Hearts, Spades };

// A suit glyph in a box from -1 to 1 on both axes, y down (picture rows), point up as printed.
float suit(Suit s, Vec2 p);
// A five-pointed star in the same unit box.
float star(Vec2 p, float innerRatio = 0.45f);

}  // namespace engine::art
