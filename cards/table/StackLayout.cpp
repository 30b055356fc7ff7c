/*
 * Turns a slot number into a position and rotation for one card of a pile. The slot method first
 * settles the effective index, then counts the gaps at or below it and sums the offsets of the
 * cards beneath, and last lets the style decide which of these apply. It keeps no state between
 * calls, so slots may be asked for in any order. The static helpers compute offsets from sizes and
 * card counts and do not read the layout's fields.
 */
#include "cards/table/StackLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace cards {

using engine::Mathf;
using engine::Vec3;

namespace {

// An index outside the pile counts as face up, which lets the loop in slot run past the top card
// without a bounds check of its own.
bool isFaceUp(std::span<const char> faceUp, int index) {
    return index < 0 || index >= static_cast<int>(faceUp.size()) || faceUp[static_cast<size_t>(index)] != 0;
}

}  // namespace

SlotPose StackLayout::slot(int n, std::span<const char> faceUp, std::span<const int> gaps,
                           const LayoutFrame& frame) const {
    const int count = static_cast<int>(faceUp.size());
    // Cards below the visible run share the anchor position: with 10 cards and a limit of 3,
    // hidden is 7, so cards 0 to 7 get no offset, card 8 gets one and card 9 two. A limit of 0 or
    // less hides none.
    const int hidden = maxVisibleCards > 0 && maxVisibleCards < count ? count - maxVisibleCards : 0;
    SlotPose pose{frame.anchor, Vec3::zero()};
    // Must come before the gap count and the sums, which both use the flipped index. In a pile of
    // 5, slot 0 becomes 4, and slot 5 becomes -1 and takes the early return at the anchor.
    if (reverseIndices) n = count - 1 - n;
    if (n < 0) {
        if (useCustomAngle) pose.rot = frame.pileAngles;
        return pose;
    }
    const int g =
        static_cast<int>(std::count_if(gaps.begin(), gaps.end(), [n](int gap) { return gap <= n; }));
    float sumH = 0.0f;
    float sumV = 0.0f;
    // Each step is sized by the card underneath, k - 1, not by the card being placed. With offsets
    // 5 down and 30 up, card 2 above one face-down and one face-up card sits at 35.
    for (int k = hidden + 1; k <= n; ++k) {
        const bool up = isFaceUp(faceUp, k - 1);
        sumH += up ? offsetUpH : offsetDownH;
        sumV += up ? offsetUpV : offsetDownV;
    }
    const bool slotFaceUp = isFaceUp(faceUp, n);
    const Vec3 gapShift = Vec3::right() * (offsetUpH * gapSize * static_cast<float>(g));
    const float reverse = stackReverse ? -1.0f : 1.0f;
    switch (style) {
        case StackStyle::Horizontal:
            if (slotFaceUp) pose.rot = {0.0f, -stackAngle, 0.0f};
            if (g > 0) pose.pos += gapShift;
            pose.pos += Vec3::right() * (sumH * reverse);
            break;
        case StackStyle::Vertical:
            pose.pos += Vec3::down() * (sumV * reverse);
            if (slotFaceUp) pose.rot = {-stackAngle, 0.0f, 0.0f};
            break;
        case StackStyle::Diagonal:
            if (slotFaceUp) pose.rot = {0.0f, -stackAngle, 0.0f};
            if (g > 0) pose.pos += gapShift;
            pose.pos += Vec3{sumH, sumV, 0.0f} * reverse;
            break;
        case StackStyle::Fan: {
            // Gaps widen the fan as if they were cards, but g counts only those at or below n, so
            // m can differ between slots of the same pile.
            const int m = count + g;
            const float slots = static_cast<float>(m);
            if (m > 0 && !Mathf::approximately(stackAngle, 0.0f)) {
                const float centre = (slots - 1.0f) * 0.5f;
                // Angles are symmetric about the middle: 5 cards at 10 degrees run from -20 to 20.
                // The cosine term then lowers the outer cards along a circle of stackRadius, about
                // 1.2 units at 20 degrees and radius 20.
                const float theta = stackAngle * (static_cast<float>(n) - centre);
                pose.rot = {0.0f, 0.0f, theta};
                pose.pos -= frame.anchorUp * ((1.0f - std::cos(theta * Mathf::Deg2Rad)) * stackRadius);
            }
            const float width = offsetUpH * slots - (m > 0 ? frame.cardWidth : 0.0f);
            // Share runs from -0.5 at the first slot to 0.5 at the last. A fan of one slot is
            // handled apart because slots - 1 would be a zero divisor.
            const float share = m <= 1 ? -0.5f : static_cast<float>(n) / (slots - 1.0f) - 0.5f;
            pose.pos += frame.anchorRight * (width * share);
            if (g > 0) pose.pos += gapShift;
            break;
        }
        case StackStyle::Flat:
        default:
            pose.rot = frame.anchorAngles;
            break;
    }
    // Replaces only the z angle, after the switch, so it overrides the fan's own tilt while the x
    // and y set by the style remain.
    if (useCustomAngle) pose.rot.z = stackAngle;
    return pose;
}

float StackLayout::percentOffset(float percent, float size) {
    return std::clamp(percent / 100.0f, -1.0f, 1.0f) * size;
}

float StackLayout::compressedOffsetV(float upV, float downV, float sizeMax, int freeCards, int count,
                                     int faceUpCount) {
    // The first test also keeps the division below away from zero. For example, 12 cards with 8
    // face up, downV 5 and sizeMax 200 leave 180 for the face-up run, so the offset is at most
    // 22.5.
    if (faceUpCount <= 0 || faceUpCount <= freeCards) return upV;
    const float faceDown = static_cast<float>(count - faceUpCount);
    return std::min(upV, (sizeMax - downV * faceDown) / static_cast<float>(faceUpCount));
}

// With width 100 and cardWidth 8, 7 cards need 56 and keep the given offset, while 20 cards need
// 160 and get 100 / 20 = 5, before cardSpace is added.
float StackLayout::fittedOffsetH(float offset, float width, float cardWidth, int fitCards, float cardSpace) {
    const float cards = static_cast<float>(fitCards);
    return (width > cardWidth * cards ? offset : width / cards) + cardSpace;
}

}  // namespace cards
