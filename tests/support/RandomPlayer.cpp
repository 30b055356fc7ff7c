/*
 * Turns a seeded random stream into touches and keys on a running game scene. Each call to act
 * draws one weighted action; the action asks the scene where a card, pile or button lies on the
 * screen, notes what it is about to do, then sends pointer events and runs frames. Frames started
 * here go through frame(), which lifts a held finger as soon as the step callback says stop, so
 * callers only have to return. held_ must follow each touch down, up and cancel for that to work.
 * A replay depends on the random draws being made in the same order.
 */
#include "tests/support/RandomPlayer.h"

#include <cmath>
#include <utility>
#include <vector>

#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandlers.h"

namespace testing_support {

namespace {

// How many actions a failure's message shows.
constexpr size_t trailLength = 40;

// Gathered afresh for each choice and used before the next frame runs, since a frame may destroy
// the objects behind these pointers.
template <class T>
std::vector<T*> everyActive(engine::Scene& scene) {
    std::vector<T*> found;
    for (engine::SceneObject* root : scene.roots())
        for (T* c : root->getComponentsInChildren<T>()) found.push_back(c);
    return found;
}

// False without a main camera, or when the point is not in front of it (depth zero or less); `at`
// is then left unchanged.
bool worldPoint(engine::Vec3 world, engine::Vec2& at) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vec3 p = camera->worldToScreenPoint(world);
    if (p.z <= 0.0f) return false;
    at = {p.x, p.y};
    return true;
}

// Rounds to whole pixels for the message only: (12.6, 3.2) reads "(13, 3)", while the touch keeps
// its fractions.
std::string point(engine::Vec2 at) {
    return "(" + std::to_string(static_cast<int>(std::lround(at.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(at.y))) + ")";
}

}  // namespace

RandomPlayer::RandomPlayer(TestEngine& t, uint64_t seed, std::function<bool()> step)
    : t_(t), random_(seed), step_(std::move(step)), patient_(seed % 2 == 0) {
    // The XOR gives the engine's shared generator a different seed from random_, yet one still
    // fixed by `seed`.
    engine::Random::seedShared(seed ^ 0x9E3779B97F4A7C15ULL);
}

std::string RandomPlayer::trail() const {
    std::string out;
    for (const auto& line : trail_) out += "  " + line + "\n";
    return out;
}

void RandomPlayer::note(std::string action) {
    // Seven characters of the time are kept, so 12.345678 is noted as 12.3456.
    trail_.push_back("t=" + std::to_string(t_.engine.clock().unscaledTimeAsDouble()).substr(0, 7) + " " +
                     std::move(action));
    if (trail_.size() > trailLength) trail_.pop_front();
}

// In the background no step is run, and the answer is still to go on. When the step says stop, the
// finger is lifted before false is returned.
bool RandomPlayer::frame() {
    if (t_.backend.inBackground()) return true;
    if (step_()) return true;
    release();
    return false;
}

bool RandomPlayer::frames(int count) {
    for (int i = 0; i < count; ++i)
        if (!frame()) return false;
    return true;
}

bool RandomPlayer::seconds(float time) {
    // Measured on the unscaled clock, so a game that sets its time scale to zero does not hold up
    // the wait.
    const double end = t_.engine.clock().unscaledTimeAsDouble() + time;
    while (t_.engine.clock().unscaledTimeAsDouble() < end)
        if (!frame()) return false;
    return true;
}

void RandomPlayer::act() {
    struct Choice {
        void (RandomPlayer::*action)();
        // Weights of a restless player, who soon finds the way to end a game, and of a patient
        // one, whose games mostly run to their time-up.
        int restless;
        int patient;
    };
    static constexpr Choice choices[] = {
        {&RandomPlayer::tapCard, 24, 30},   {&RandomPlayer::doubleTap, 7, 8},  {&RandomPlayer::dragCard, 24, 30},
        {&RandomPlayer::tapButton, 16, 3},  {&RandomPlayer::tapAnywhere, 5, 2}, {&RandomPlayer::backKey, 6, 1},
        {&RandomPlayer::trip, 4, 2},        {&RandomPlayer::wait, 14, 14},
    };
    // The restless weights add up to 100, the patient ones to 90. For a restless roll of 50: less
    // 24 for tapCard is 26, less 7 for doubleTap is 19, which is below 24, so dragCard runs.
    auto weight = [this](const Choice& c) { return patient_ ? c.patient : c.restless; };
    int total = 0;
    for (const auto& c : choices) total += weight(c);
    int roll = pick(total);
    for (const auto& c : choices) {
        if (roll < weight(c)) {
            (this->*c.action)();
            return;
        }
        roll -= weight(c);
    }
}

// --- the actions ---

void RandomPlayer::tapCard() {
    engine::Vec2 at;
    // With no card to aim at, the turn becomes a wait, so game time still passes.
    if (!cardPoint(at)) return wait();
    note("tap card at " + point(at));
    tapAt(at);
}

void RandomPlayer::doubleTap() {
    engine::Vec2 at;
    if (!cardPoint(at)) return wait();
    note("double tap card at " + point(at));
    // The second tap lands up to 3 off on each axis, and is left out if the first was stopped.
    if (tapAt(at)) tapAt(jitter(at, 3.0f));
}

void RandomPlayer::dragCard() {
    engine::Vec2 from;
    if (!cardPoint(from)) return wait();
    engine::Vec2 to;
    // Four in ten drags aim at a card, four at a pile and two anywhere. The target card is drawn
    // independently, so it can be the dragged card itself.
    const int where = pick(10);
    if (where < 4) {
        if (!cardPoint(to)) to = anywhere();
    } else if (where < 8) {
        if (!pilePoint(to)) to = anywhere();
    } else {
        to = anywhere();
    }
    // From a flick of two frames to a slow, careful move.
    const int steps = chance(0.3f) ? 2 + pick(3) : 5 + pick(8);
    drag(from, to, steps);
}

void RandomPlayer::tapButton() {
    engine::Vec2 at;
    if (!buttonPoint(at)) return wait();
    note("tap button at " + point(at));
    tapAt(at);
}

void RandomPlayer::tapAnywhere() {
    const engine::Vec2 at = anywhere();
    note("tap at " + point(at));
    tapAt(at);
}

void RandomPlayer::backKey() {
    note("back key");
    t_.pointer.key(engine::Key::Back);
    frame();
}

void RandomPlayer::trip() {
    note("trip to the background");
    tripNow();
    // One trip in five is followed by a second with just one frame between them.
    if (chance(0.2f)) {
        note("and another at once");
        frame();
        tripNow();
    }
    frames(1 + pick(20));
}

void RandomPlayer::wait() {
    // Seven waits in ten last 0.05 to 0.55 s, the others 0.5 to 3.5 s.
    const float time = chance(0.7f) ? 0.05f + random_.value() * 0.5f : 0.5f + random_.value() * 3.0f;
    note("wait " + std::to_string(time).substr(0, 4) + " s");
    seconds(time);
}

// --- the hands ---

bool RandomPlayer::tapAt(engine::Vec2 at) {
    t_.pointer.touchDown(at);
    held_ = true;
    // Usually down for one frame; one tap in five draws 1 to 6 frames instead.
    if (!frames(1 + (chance(0.2f) ? pick(6) : 0))) return false;
    t_.pointer.touchUp();
    held_ = false;
    return frame();
}

void RandomPlayer::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    // What comes between while the card is held, at which step.
    enum class Between { Nothing, BackKey, Trip, Hold, Cancel };
    // Of 20 rolls, 14 leave the drag alone, 2 press the back key, 2 make a trip, 1 holds still and
    // 1 cancels.
    const int roll = pick(20);
    const Between between = roll < 14   ? Between::Nothing
                            : roll < 16 ? Between::BackKey
                            : roll < 18 ? Between::Trip
                            : roll < 19 ? Between::Hold
                                        : Between::Cancel;
    const int at = 1 + pick(steps);
    // Indexed by the value of Between, so the order here must match the enum.
    static const char* const names[] = {"", ", back key while held", ", trip while held", ", held 0.7 s",
                                        ", cancelled"};
    // Noted before the finger goes down, so a failure in the middle of the drag already shows it
    // in the trail.
    note("drag " + point(from) + " to " + point(to) + " in " + std::to_string(steps) + " steps" +
         names[static_cast<int>(between)]);
    t_.pointer.touchDown(from);
    held_ = true;
    // The press gets a frame of its own before the first move.
    if (!frame()) return;
    for (int i = 1; i <= steps; ++i) {
        // Evenly spaced along the line: with 4 steps the first move covers a quarter of the way
        // and the fourth reaches `to`.
        t_.pointer.touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        if (!frame()) return;
        if (i != at) continue;
        switch (between) {
            case Between::Nothing:
                break;
            case Between::BackKey:
                t_.pointer.key(engine::Key::Back);
                if (!frame()) return;
                break;
            case Between::Trip:
                tripNow();
                if (!frame()) return;
                break;
            case Between::Hold:
                if (!seconds(0.7f)) return;
                break;
            case Between::Cancel:
                t_.pointer.touchCancel();
                // Cleared before the frame, so that release() does not send a touch up for a
                // gesture already cancelled.
                held_ = false;
                frame();
                return;
        }
    }
    t_.pointer.touchUp();
    held_ = false;
    frame();
}

// Both calls come without a frame between them, so the next frame() finds the app in the
// foreground again.
void RandomPlayer::tripNow() {
    t_.backend.sendToBackground();
    t_.backend.bringToForeground();
}

void RandomPlayer::release() {
    if (!held_) return;
    t_.pointer.touchUp();
    held_ = false;
}

// --- where things are ---

engine::Vec2 RandomPlayer::jitter(engine::Vec2 at, float radius) {
    // Each axis is shifted on its own, within a square rather than a circle. Braces evaluate left
    // to right, so x draws before y and a seed replays alike.
    return {at.x + random_.range(-radius, radius), at.y + random_.range(-radius, radius)};
}

engine::Vec2 RandomPlayer::anywhere() {
    const engine::Device& device = t_.engine.device();
    return {random_.value() * static_cast<float>(device.screenWidth),
            random_.value() * static_cast<float>(device.screenHeight)};
}

bool RandomPlayer::cardPoint(engine::Vec2& at) {
    auto cards = everyActive<cards::PlayingCard>(t_.scene());
    if (cards.empty()) return false;
    // Face-up cards are the ones a player reaches for, most of the time.
    if (chance(0.8f)) {
        std::vector<cards::PlayingCard*> up;
        for (auto* c : cards)
            if (c->faceUp) up.push_back(c);
        // When all cards are face down, the choice stays among all of them.
        if (!up.empty()) cards = std::move(up);
    }
    // One card is drawn; if it has no screen point the search fails rather than trying another.
    if (!worldPoint(cards[static_cast<size_t>(pick(static_cast<int>(cards.size())))]->getPosition(), at))
        return false;
    at = jitter(at, 14.0f);
    return true;
}

bool RandomPlayer::pilePoint(engine::Vec2& at) {
    auto piles = everyActive<cards::CardStack>(t_.scene());
    if (piles.empty()) return false;
    engine::Vec3 pos;
    engine::Vec3 rot;
    // The top of the pile is the target, where a dropped card would land on it; the rotation is
    // not used.
    piles[static_cast<size_t>(pick(static_cast<int>(piles.size())))]->topPosition(pos, rot);
    if (!worldPoint(pos, at)) return false;
    at = jitter(at, 10.0f);
    return true;
}

bool RandomPlayer::buttonPoint(engine::Vec2& at) {
    struct Target {
        engine::Button* button;
        engine::Vec2 at;
    };
    std::vector<Target> all;
    for (engine::Button* button : everyActive<engine::Button>(t_.scene())) {
        engine::Vec3 centre = button->transform().position();
        if (const auto* rect = button->sceneObject().rectTransform()) {
            const auto corners = rect->worldCorners();
            // The midpoint of two opposite corners is the middle of the button wherever its pivot
            // lies: (0, 0) and (40, 20) give (20, 10).
            centre = (corners[0] + corners[2]) * 0.5f;
        }
        engine::Vec2 point;
        // A button under a canvas is projected by its root canvas, others by the main camera.
        // Those without a screen point are skipped.
        if (auto* canvas = button->sceneObject().getComponentInParent<engine::Canvas>()) {
            const auto screen = canvas->rootCanvas()->worldToScreen(centre);
            if (!screen) continue;
            point = *screen;
        } else if (!worldPoint(centre, point)) {
            continue;
        }
        all.push_back({button, point});
    }
    if (all.empty()) return false;
    // Mostly one that would answer: live, and not under a dialog.
    if (chance(0.85f)) {
        std::vector<Target> live;
        for (const auto& target : all) {
            if (!target.button->isInteractable()) continue;
            engine::SceneObject* hit = t_.engine.events().raycast(target.at);
            // The click handler found from the hit is compared, not the hit itself, so a hit on a
            // button's child can still count for the button.
            if (hit && engine::EventSystem::handlerFor<engine::IPointerClickHandler>(hit) ==
                           &target.button->sceneObject())
                live.push_back(target);
        }
        // If no button would answer, the full list stays, so disabled or covered ones get tapped
        // too.
        if (!live.empty()) all = std::move(live);
    }
    at = jitter(all[static_cast<size_t>(pick(static_cast<int>(all.size())))].at, 4.0f);
    return true;
}

}  // namespace testing_support
