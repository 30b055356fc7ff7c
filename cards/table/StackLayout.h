#pragma once

#include <cstdint>
#include <span>

#include "engine/math/Vec3.h"

namespace cards {

// How a pile spreads its cards.
enum class StackStyle : int32_t { Flat = 0, Horizontal = 1, Vertical = 2, Fan = 3, Diagonal = 4 };

// Where a pile stands in the world, read once per layout so that laying out a whole pile walks
// the transform hierarchy once.
struct LayoutFrame {
    // The card anchor's local point baseOffset, in world space.
    engine::Vec3 anchor;
    // The card anchor's world directions (a fan spreads and drops along them).
    engine::Vec3 anchorRight = engine::Vec3::right();
    engine::Vec3 anchorUp = engine::Vec3::up();
    engine::Vec3 anchorAngles;
    // The pile's own world Euler angles.
    engine::Vec3 pileAngles;
    // The bottom card's world width.
    float cardWidth = 0.0f;
};

struct SlotPose {
    engine::Vec3 pos;
    // Euler angles in degrees.
    engine::Vec3 rot;
};

// The slot geometry of a pile: the settings and offsets in use, and the arithmetic that turns
// them into a slot's place, its offsets and their fitting. Pure, so it is tested and measured
// without a scene.
struct StackLayout {
    StackStyle style = StackStyle::Flat;
    bool stackReverse = false;
    bool reverseIndices = false;
    bool useCustomAngle = false;
    int maxVisibleCards = 0;
    float stackAngle = 0.0f;
    float stackRadius = 20.0f;
    float gapSize = 0.5f;
    // The offsets in use, world units.
    float offsetUpH = 10.0f;
    float offsetDownH = 5.0f;
    float offsetUpV = 30.0f;
    float offsetDownV = 5.0f;

    // Slot n of a pile whose cards' face-up flags are faceUp (bottom first) and whose gap list is
    // gaps (card indexes, any order). A slot past the top card continues the run as if the cards
    // up to it were face up, so it is where the next cards would go.
    SlotPose slot(int n, std::span<const char> faceUp, std::span<const int> gaps,
                  const LayoutFrame& frame) const;

    // percent of size, the percentage held to -100..100 so an offset never passes one card.
    static float percentOffset(float percent, float size);
    // The face-up offset of a vertical pile of count cards, faceUpCount of them face up: the full
    // offset up to freeCards face-up cards, then shrunk so the run keeps within sizeMax.
    static float compressedOffsetV(float upV, float downV, float sizeMax, int freeCards, int count,
                                   int faceUpCount);
    // The horizontal offset that lets fitCards cards of cardWidth fill width: offset itself when
    // they fit, plus cardSpace either way. Meant for fitCards above 0.
    static float fittedOffsetH(float offset, float width, float cardWidth, int fitCards, float cardSpace);
};

}  // namespace cards
