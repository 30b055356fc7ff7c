/*
 * Checks that one component writes its gradient to a UI image and a sprite alike. SetUp fills the
 * target lists and a black-to-white gradient; at 64 frames per second and a period of 1 s, 16
 * frames give a grey of 0.25.
 */
#include "foundation/tween/AnimAutoColorGradient.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using namespace engine;
using testing_support::TestEngine;
using tweentest::near;

namespace {

class AnimAutoColorGradientTest : public ::testing::Test {
public:
    TestEngine t{1.0f / 64.0f};
    Image& image = t.scene().createRect("image").addComponent<Image>();
    SpriteRenderer& sprite = t.create("sprite").addComponent<SpriteRenderer>();
    AnimAutoColorGradient* anim = nullptr;

    void SetUp() override {
        Scene::Batch batch(t.scene());
        anim = &t.create("cycler").addComponent<AnimAutoColorGradient>();
        anim->graphics.emplace_back(&image);
        // The null entry is there for each test, so every step also has to pass over it.
        anim->graphics.emplace_back(nullptr);
        anim->sprites.emplace_back(&sprite);
        anim->gradient.setKeys({{Color::black(), 0.0f}, {Color::white(), 1.0f}},
                               {{1.0f, 0.0f}, {1.0f, 1.0f}});
    }
};

TEST_F(AnimAutoColorGradientTest, WritesTheGradientToEveryListedItem) {
    t.step(16);
    EXPECT_TRUE(near(image.color(), {0.25f, 0.25f, 0.25f, 1.0f}));
    EXPECT_TRUE(near(sprite.color(), {0.25f, 0.25f, 0.25f, 1.0f}));
}

TEST_F(AnimAutoColorGradientTest, AlphaOverrideAppliesAtOnceAndToEveryLaterFrame) {
    t.step(16);
    anim->setAlpha(0.5f);
    EXPECT_TRUE(near(image.color(), {0.25f, 0.25f, 0.25f, 0.5f}));
    t.step(16);
    EXPECT_TRUE(near(image.color(), {0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(near(sprite.color(), {0.5f, 0.5f, 0.5f, 0.5f}));
    // lastColor keeps the gradient's own alpha of 1; the override goes only into the items.
    EXPECT_TRUE(near(anim->lastColor, {0.5f, 0.5f, 0.5f, 1.0f}));
}

TEST_F(AnimAutoColorGradientTest, DestroyedItemsAreSkipped) {
    // The component's list keeps its entry for the sprite. The fixture's sprite reference must not
    // be used after this.
    t.scene().destroyNow(sprite.sceneObject());
    t.step(16);
    EXPECT_TRUE(near(image.color(), {0.25f, 0.25f, 0.25f, 1.0f}));
}

}  // namespace
