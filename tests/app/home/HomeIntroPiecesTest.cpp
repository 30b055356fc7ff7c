/*
 * Runs the coroutine pieces of the home intro one at a time: cards spinning in, letters popping, a
 * tile scaling and bullets flipping. Each test builds its objects under a holder, starts the piece
 * on a component of that holder and moves time on by steps or seconds. It then compares poses,
 * pictures and colors at moments chosen between the piece's events. Some pieces also act before
 * their sequence runs, which the tests check straight after the call.
 */
#include "app/home/HomeIntroPieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/UiScene.h"

namespace {

using engine::Vec3;
using Modes = foundation::Anims::Modes;

// An empty component whose only job is to host the sequences, since startSequence is called on a
// component.
class Intro : public engine::Component {};

constexpr float frame = 1.0f / 60.0f;

// An angle read back from a transform, in (-180, 180].
float signedAngle(float degrees) {
    // fmod keeps the sign of its input, so both ends need correcting: 350 becomes -10, and -540
    // becomes -180 and then 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

class HomeIntroPiecesTest : public ::testing::Test {
protected:
    HomeIntroPiecesTest() {
        auto& holder = ui.rect("intro", {270.0f, 480.0f}, {540.0f, 960.0f});
        intro = &holder.addComponent<Intro>();
        ui.step();
    }

    // Shares the holder's centre, so its resting local position is zero. It starts inactive so
    // that a test can see the intro switch it on.
    engine::SceneObject& card(const std::string& name) {
        auto& c = ui.image(name, {270.0f, 480.0f}, {100.0f, 140.0f}, &intro->sceneObject());
        c.setActive(false);
        return c;
    }
    engine::Image& bullet(const std::string& name) {
        return *ui.image(name, {100.0f, 800.0f}, {40.0f, 40.0f}, &intro->sceneObject())
                    .getComponent<engine::Image>();
    }
    // Only the texture name is filled in; it serves as the label by which tests tell pictures
    // apart.
    static engine::Sprite picture(const std::string& name) {
        engine::Sprite s;
        s.texture = name;
        return s;
    }

    testing_support::UiScene ui;
    Intro* intro = nullptr;
};

TEST_F(HomeIntroPiecesTest, TwoCardsSpinInFromTheSidesAndLandExactlyAtRest) {
    auto& left = card("left");
    auto& right = card("right");
    app::CardSpinIn how;
    how.moveModeCards = Modes::EaseOut;
    intro->startSequence(app::spinCardsIn(&left, &right, how));
    EXPECT_TRUE(left.activeSelf());
    EXPECT_TRUE(right.activeSelf());
    // Half-way: the flight, eased out, is past its middle; the spin, linear, is at half its turns.
    ui.backend.stepSeconds(0.25f - frame / 2);
    const float x0 = left.transform().localPosition().x;
    const float x1 = right.transform().localPosition().x;
    EXPECT_GT(x0, -400.0f);
    EXPECT_LT(x0, 0.0f);
    EXPECT_NEAR(x1, -x0, 1e-3f) << "the two fly in mirrored";
    // The sign is dropped because -540 can read back as just under or just over half a turn. Three
    // turns in 0.5 s are 1080 / 30 = 36 degrees a frame, so 40 allows for being one frame off.
    EXPECT_NEAR(std::fabs(signedAngle(left.transform().localEulerAngles().z)), 180.0f, 40.0f)
        << "-540 degrees: half of its three turns";
    ui.backend.stepSeconds(0.3f);
    for (auto* c : {&left, &right}) {
        // Compared exactly, without a tolerance: the flight has to finish on the resting position
        // itself, not merely near it.
        EXPECT_EQ(c->transform().localPosition(), Vec3{}) << c->name();
        EXPECT_NEAR(signedAngle(c->transform().localEulerAngles().z), 0.0f, 1e-3f) << c->name();
    }
}

TEST_F(HomeIntroPiecesTest, TheSpinStartsFromItsStartingPoseAtOnce) {
    auto& left = card("left");
    auto& right = card("right");
    app::CardSpinIn how;
    // The two values are the starting x of the left and the right card. They differ in size here,
    // so swapping or mirroring them would show.
    how.posStartCards = {-300.0f, 250.0f};
    how.angStartCards = 90.0f;
    how.angEndCards = {10.0f, -10.0f};
    how.animTimeCards = 1.0f;
    intro->startSequence(app::spinCardsIn(&left, &right, how));
    ui.backend.stepSeconds(1.1f);
    EXPECT_NEAR(left.transform().localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(signedAngle(left.transform().localEulerAngles().z), 10.0f, 1e-3f);
    EXPECT_NEAR(signedAngle(right.transform().localEulerAngles().z), -10.0f, 1e-3f);

    auto& a = card("a");
    auto& b = card("b");
    // The sequence is created but never started, so the poses checked next can only come from the
    // call itself. Otherwise the cards could be seen at rest for a moment before flying in.
    auto flight = app::spinCardsIn(&a, &b, how);
    EXPECT_EQ(a.transform().localPosition().x, -300.0f) << "placed before the flight runs";
    EXPECT_EQ(b.transform().localPosition().x, 250.0f);
    // A start angle of 90 puts the left card at -90.
    EXPECT_NEAR(signedAngle(a.transform().localEulerAngles().z), -90.0f, 1e-3f);
}

TEST_F(HomeIntroPiecesTest, LettersPopInOneByOneEachFollowedByItsWait) {
    std::vector<engine::Ref<engine::SceneObject>> letters;
    for (const char* name : {"P", "O", "K"}) {
        auto& letter = ui.image(name, {270.0f, 700.0f}, {40.0f, 60.0f}, &intro->sceneObject());
        // Alpha starts at 0, so a letter counts as started as soon as its fade has moved at all.
        letter.addComponent<engine::CanvasGroup>().setAlpha(0.0f);
        letters.push_back(&letter);
    }
    app::LetterPop pop;
    pop.scaleMode = Modes::EaseOut;
    bool done = false;
    // A wrapper that awaits the pop and then records its end. Everything is passed as a parameter,
    // because the lambda object is gone after this statement and a coroutine that used captures
    // would read freed memory.
    intro->startSequence([](engine::Sequence s, bool* end) -> engine::Sequence {
        co_await std::move(s);
        *end = true;
    }(app::popLetters(*intro, letters, pop, 0.2f), &done));
    auto started = [&] {
        int n = 0;
        // The comparison gives 0 or 1, so the sum is the number of letters whose fade has begun.
        for (const auto& l : letters) n += l->getComponent<engine::CanvasGroup>()->alpha() > 0.0f;
        return n;
    };
    ui.step();
    EXPECT_EQ(started(), 1);
    ui.backend.stepSeconds(0.2f);
    EXPECT_EQ(started(), 2);
    ui.backend.stepSeconds(0.2f);
    EXPECT_EQ(started(), 3);
    EXPECT_FALSE(done) << "the last letter's wait is part of the pop";
    // Three waits of 0.2 s end at 0.6 s, and this brings the time to a little over 0.65 s.
    ui.backend.stepSeconds(0.25f);
    EXPECT_TRUE(done);
    // The end of the sequence marks only the end of the waits, so the letters get more time to
    // finish scaling and fading.
    ui.backend.stepSeconds(0.7f);
    for (const auto& l : letters) {
        EXPECT_NEAR(l->transform().localScale().x, 1.0f, 1e-3f) << l->name();
        EXPECT_NEAR(l->getComponent<engine::CanvasGroup>()->alpha(), 1.0f, 1e-3f) << l->name();
    }
}

TEST_F(HomeIntroPiecesTest, AScaledInTileOvershootsWithASpringAndSettlesAtOne) {
    auto& tile = ui.rect("tile", {270.0f, 480.0f}, {40.0f, 40.0f}, &intro->sceneObject());
    intro->startSequence(app::scaleInTile(&tile.transform(), 0.8f, Modes::Spring));
    float most = 0.0f;
    // 60 frames are 1 s, longer than the 0.8 s the scaling takes, so the last value is the settled
    // one.
    for (int i = 0; i < 60; ++i) {
        ui.step();
        most = std::max(most, tile.transform().localScale().x);
        EXPECT_EQ(tile.transform().localScale().z, tile.transform().localScale().x) << "uniform on all axes";
    }
    EXPECT_GT(most, 1.0f);
    EXPECT_NEAR(tile.transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(HomeIntroPiecesTest, ABulletShowsItsPictureToHalfATurnAndTheNextOneAfterWithItsColor) {
    auto& image = bullet("bullet");
    app::BulletFlips flips;
    flips.bulletImages = {picture("a"), picture("b"), picture("c")};
    flips.bulletColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    flips.bulletAngMode = Modes::Linear;
    intro->startSequence(app::spinBullet(&image, 2, 0.1f, flips));
    // The 0.1 s delay, then 0.1 s of turning, which is still short of the quarter turn where the
    // picture changes.
    ui.backend.stepSeconds(0.1f + 0.1f);
    EXPECT_EQ(image.sprite().texture, "c");
    EXPECT_EQ(image.color(), (engine::Color{0, 0, 1, 1}));
    const float turned = image.transform().localEulerAngles().y;
    EXPECT_GT(turned, 0.0f);
    EXPECT_LT(turned, 90.0f);
    ui.backend.stepSeconds(0.1f);
    // Picture 2 is the last of three, so the next is (2 + 1) mod 3 = 0, and the color moves on
    // with it.
    EXPECT_EQ(image.sprite().texture, "a") << "past 90 degrees: the next picture, wrapping";
    EXPECT_EQ(image.color(), (engine::Color{1, 0, 0, 1}));
    ui.backend.stepSeconds(0.2f);
    // Checked by direction because one rotation can read back as different Euler angles. The up
    // axis rules out a half turn about the horizontal axis, which would also reverse forward.
    EXPECT_NEAR(image.transform().forward().z, -1.0f, 1e-3f) << "half a turn about the vertical axis";
    EXPECT_NEAR(image.transform().up().y, 1.0f, 1e-3f);
}

TEST_F(HomeIntroPiecesTest, TheBulletsKeepFlippingEveryCycleTheLeftOneLaggingBehind) {
    struct Case {
        const char* name;
        int pictures;
        int offset;
        // The pictures each bullet shows after its flips of the first three cycles.
        std::vector<std::string> right;
        std::vector<std::string> left;
    };
    // The expected pictures follow (cycle × offset + 1) mod count on the right and one further on
    // the left. With three pictures and an offset of 1, cycle 2 gives 3 mod 3 = 0 and 4 mod 3 = 1.
    const Case cases[] = {
        {"no offset: the same flip every cycle", 3, 0, {"1", "1", "1"}, {"2", "2", "2"}},
        {"an offset of one walks through the pictures", 3, 1, {"1", "2", "0"}, {"2", "0", "1"}},
        {"one picture: flips that keep it", 1, 1, {"0", "0", "0"}, {"0", "0", "0"}},
    };
    for (const auto& c : cases) {
        auto& right = bullet(std::string(c.name) + " R");
        auto& left = bullet(std::string(c.name) + " L");
        // Only the right bullet is hidden first, to show that animateBullets switches it on.
        right.sceneObject().setActive(false);
        app::BulletFlips flips;
        for (int i = 0; i < c.pictures; ++i) flips.bulletImages.push_back(picture(std::to_string(i)));
        flips.bulletOffset = c.offset;
        auto& host = ui.rect(std::string(c.name) + " host", {0.0f, 0.0f}, {1.0f, 1.0f}).addComponent<Intro>();
        ui.step();
        host.startSequence(app::animateBullets(host, &right, &left, flips));
        EXPECT_TRUE(right.sceneObject().activeSelf()) << c.name;
        // Looks at 0.65, 1.65 and 2.65 s: one cycle apart, and each just after the left flip has
        // ended.
        for (size_t cycle = 0; cycle < 3; ++cycle) {
            // The right flip ends at 0.3 s into the cycle, the left one at 0.6 s.
            ui.backend.stepSeconds(cycle == 0 ? 0.65f : 1.0f);
            EXPECT_EQ(right.sprite().texture, c.right[cycle]) << c.name << ", cycle " << cycle;
            EXPECT_EQ(left.sprite().texture, c.left[cycle]) << c.name << ", cycle " << cycle;
        }
        EXPECT_NEAR(right.transform().localScale().x, 1.0f, 1e-3f) << c.name << ": popped in";
        // The flipping goes on cycle after cycle, so this case's host is switched off before the
        // next case begins.
        host.sceneObject().setActive(false);
    }
}

TEST_F(HomeIntroPiecesTest, BulletsWithoutPicturesOnlyPopIn) {
    auto& right = bullet("R");
    auto& left = bullet("L");
    right.setSprite(picture("own"));
    intro->startSequence(app::animateBullets(*intro, &right, &left, {}));
    // Three seconds cover several cycles, so a flip that tried to replace the picture would have
    // shown by now.
    ui.backend.stepSeconds(3.0f);
    EXPECT_EQ(right.sprite().texture, "own");
    EXPECT_NEAR(left.transform().localScale().x, 1.0f, 1e-3f);
}

}  // namespace
