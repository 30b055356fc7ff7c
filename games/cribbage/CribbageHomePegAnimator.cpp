/*
 * Runs an endless race between two colors, one move at a time, red first. A move is settled in the
 * hole numbers before anything is seen: movePegs updates lead and position, then awaits the peg
 * growing, travelling and shrinking back. Hole numbers are turned into places only through holeAt,
 * which reads the hole's transform each time.
 */
#include "games/cribbage/CribbageHomePegAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/core/Transform.h"

namespace cribbage {

using engine::Vec3;
using foundation::Anims;

namespace {

// An index beyond either end gives the nearest end hole; an empty path or a missing hole gives the
// origin.
Vec3 holeAt(const std::vector<engine::Transform*>& path, int index) {
    if (path.empty()) return Vec3::zero();
    const int i = std::clamp(index, 0, static_cast<int>(path.size()) - 1);
    return path[static_cast<std::size_t>(i)] ? path[static_cast<std::size_t>(i)]->position() : Vec3::zero();
}

}  // namespace

void CribbageHomePegAnimator::onFirstFrame() {
    // Counts holes, not pegs, and must be set before pegLoop starts, which ends at once with fewer
    // than two.
    maxPegs = static_cast<int>(pathR.size());
    resetPegs();
    startSequence(pegLoop());
}

void CribbageHomePegAnimator::resetPegs() {
    for (auto [pegs, path, lead, pos] :
         {std::tuple{&pegsR, &pathR, &leadPegR, &posR}, std::tuple{&pegsB, &pathB, &leadPegB, &posB}}) {
        *lead = 0;
        *pos = {0, 1};
        for (std::size_t i = 0; i < pegs->size(); ++i)
            if ((*pegs)[i]) (*pegs)[i]->setPosition(holeAt(*path, static_cast<int>(i)));
    }
}

engine::Sequence CribbageHomePegAnimator::pegLoop() {
    if (maxPegs < 2) co_return;
    for (bool red = true;; red = !red) {
        const int length = engine::Random::shared().range(moveRange[0], moveRange[1]);
        co_await movePegs(red, length);
    }
}

engine::Sequence CribbageHomePegAnimator::movePegs(bool red, int length) {
    int& lead = red ? leadPegR : leadPegB;
    std::array<int, 2>& pos = red ? posR : posB;
    // Tested at the start of a turn, so a peg that reached the last hole rests there during the
    // other color's move. The reset takes up this turn, and the other color moves next.
    if (pos[static_cast<std::size_t>(lead)] >= maxPegs - 1) {
        resetPegs();
        co_return;
    }
    // Measured from the lead peg, so it must be worked out before lead changes hands. With the
    // lead on 12, the other peg on 5 and a length of 7, the peg goes from 5 to 19; on 40 holes a
    // lead on 36 would give 39, not 43.
    const int target = std::min(maxPegs - 1, pos[static_cast<std::size_t>(lead)] + length);
    lead = 1 - lead;
    const auto mover = static_cast<std::size_t>(lead);
    const int from = pos[mover];
    pos[mover] = target;
    engine::Transform* peg = (red ? pegsR : pegsB)[mover];
    if (!peg) co_return;
    co_await Anims::scale(peg, pegScaleRest, pegScaleMove, pegScaleTime, 0.0f, pegScaleMode);
    co_await moveAlongPath(peg, red ? &pathR : &pathB, from, target);
    co_await Anims::scale(peg, pegScaleMove, pegScaleRest, pegScaleTime, 0.0f, pegScaleMode);
}

// Gives seconds, growing with distance and held at both ends of the range. By default 3 holes or
// fewer take 0.5, 10 or more take 2, and 5 take about 0.93. An empty or reversed distance range
// gives the upper time.
float CribbageHomePegAnimator::moveDuration(int dist) const {
    const float near = static_cast<float>(pegMoveDistRange[0]);
    const float far = static_cast<float>(pegMoveDistRange[1]);
    const float u =
        far > near ? std::clamp((static_cast<float>(dist) - near) / (far - near), 0.0f, 1.0f) : 1.0f;
    return pegMoveSpeedRange.x + (pegMoveSpeedRange.y - pegMoveSpeedRange.x) * u;
}

// Follows the holes one by one instead of cutting straight across. From 5 to 19 at p = 0.25, x is
// 3.5, so the peg is halfway between holes 8 and 9. When x is whole its fraction is 0, so the
// second hole has no weight, and at the end of the track the clamp keeps it in range.
Vec3 CribbageHomePegAnimator::pathPoint(const std::vector<engine::Transform*>& path, int fromHole, int toHole,
                                        float p) const {
    const float dist = static_cast<float>(toHole - fromHole);
    const float x = dist * p;
    const float f = std::floor(x);
    const float c = std::ceil(x);
    const int last = std::max(0, maxPegs - 1);
    const int a = std::clamp(fromHole + static_cast<int>(f), 0, last);
    const int b = std::clamp(fromHole + static_cast<int>(c) + (c == f ? 1 : 0), 0, last);
    const Vec3 ha = holeAt(path, a);
    return ha + (holeAt(path, b) - ha) * (x - f);
}

engine::Sequence CribbageHomePegAnimator::moveAlongPath(engine::Transform* peg,
                                                        const std::vector<engine::Transform*>* path,
                                                        int fromHole, int toHole) {
    // Built apart from the co_await: g++ 12 may destroy a closure made inside a co_await
    // expression twice when the move is stopped.
    engine::Sequence travel = Anims::interp(moveDuration(toHole - fromHole), 0.0f, Modes::EaseInOut,
                                            [this, peg, path, fromHole, toHole](float p) {
                                                peg->setPosition(pathPoint(*path, fromHole, toHole, p));
                                            });
    co_await std::move(travel);
    // Ends exactly on the hole, whatever the last step of the tween gave.
    peg->setPosition(holeAt(*path, toHole));
}

}  // namespace cribbage
