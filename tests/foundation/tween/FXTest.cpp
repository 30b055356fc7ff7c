/*
 * Checks how FX turns a suit number and a size into a new object, and which FX its static instance
 * refers to. Each template names the object it creates after its list and position, so the name of
 * a copy tells which entry was used.
 */
#include "foundation/tween/FX.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "tests/foundation/tween/TweenTestSupport.h"

using namespace foundation;
using namespace engine;
using testing_support::TestEngine;

namespace {

// The name is captured by value because the template runs long after this call has returned.
Prefab suitTemplate(std::string name) {
    return Prefab([name](Scene& scene) -> SceneObject& { return scene.create(name); });
}

TEST(FXTest, GetSuitPicksTheListBySizeAndCopiesTheSuitsTemplate) {
    TestEngine t;
    FX& fx = t.create("fx").addComponent<FX>();
    for (int s = 0; s < 4; ++s) {
        fx.suits150.push_back(suitTemplate("150-" + std::to_string(s)));
        fx.suits80.push_back(suitTemplate("80-" + std::to_string(s)));
        fx.suits40.push_back(suitTemplate("40-" + std::to_string(s)));
    }
    fx.suits20 = {suitTemplate("20-0"), Prefab()};  // a list shorter than the suits, with a gap
    struct Case {
        int suit;
        float size;
        const char* name;  // null: absent
    };
    // 81 and above reads suits150, 40 to 80.5 suits80, 20 to 39 suits40, and less suits20. The
    // null rows hit the empty template, an index past the short list, and suits outside 0 to 3.
    const Case cases[] = {
        {0, 150, "150-0"}, {1, 81, "150-1"},  {2, 80.5f, "80-2"}, {3, 40, "80-3"},
        {0, 39, "40-0"},   {1, 20, "40-1"},   {0, 19, "20-0"},    {1, 0, nullptr},
        {3, 10, nullptr},  {4, 150, nullptr}, {-1, 150, nullptr},
    };
    for (const auto& c : cases) {
        SceneObject* copy = fx.getSuit(c.suit, c.size);
        if (!c.name) {
            EXPECT_EQ(copy, nullptr) << c.suit << " @" << c.size;
            continue;
        }
        ASSERT_NE(copy, nullptr) << c.suit << " @" << c.size;
        EXPECT_EQ(copy->name(), c.name);
    }
}

TEST(FXTest, TheLastCreatedIsTheInstance) {
    TestEngine t;
    FX& first = t.create("a").addComponent<FX>();
    EXPECT_EQ(FX::instance.get(), &first);
    FX& second = t.create("b").addComponent<FX>();
    EXPECT_EQ(FX::instance.get(), &second);
    t.scene().destroyNow(second.sceneObject());
    // The first FX still exists, but the instance does not fall back to it.
    EXPECT_FALSE(FX::instance);
}

}  // namespace
