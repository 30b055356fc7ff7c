#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"

namespace engine {
class Transform;
}  // namespace engine

namespace cribbage {

// Two pairs of pegs, red and blue, race along their own tracks of holes on the home screen,
// taking turns: each move takes the peg behind a few holes past the one in front, as on a
// board, and both colors start again once a lead peg stands on the last hole.
class CribbageHomePegAnimator : public engine::Component {
public:
    using Modes = foundation::Anims::Modes;
    using Pegs = std::array<engine::Transform*, 2>;

    // Set by the scene; the blue track has at least as many holes as the red one.
    Pegs pegsR{};
    Pegs pegsB{};
    std::vector<engine::Transform*> pathR;
    std::vector<engine::Transform*> pathB;

    // A move's length is drawn from [x, y).
    std::array<int, 2> moveRange{5, 10};
    float pegScaleRest = 1.0f;
    float pegScaleMove = 1.333f;
    float pegScaleTime = 0.2f;
    Modes pegScaleMode = Modes::EaseInOut;
    engine::Vec2 pegMoveSpeedRange{0.5f, 2.0f};
    std::array<int, 2> pegMoveDistRange{3, 10};
    int leadPegR = 0;
    int leadPegB = 0;
    int maxPegs = 0;
    std::array<int, 2> posR{1, 0};
    std::array<int, 2> posB{1, 0};

    // Seconds a move over `dist` holes takes.
    float moveDuration(int dist) const;
    // Where a peg stands at share p of a move between the two holes of `path`.
    engine::Vec3 pathPoint(const std::vector<engine::Transform*>& path, int fromHole, int toHole,
                           float p) const;

protected:
    void onFirstFrame() override;

private:
    void resetPegs();
    engine::Sequence pegLoop();
    engine::Sequence movePegs(bool red, int length);
    engine::Sequence moveAlongPath(engine::Transform* peg, const std::vector<engine::Transform*>* path,
                                   int fromHole, int toHole);
};

}  // namespace cribbage
