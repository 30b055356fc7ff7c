/*
 * Creates a panel with a SmartResizer on three screens and checks that it adds one of its two
 * offset pairs, chosen by the kind of screen, to the offsets the panel already has.
 */
#include "foundation/device/SmartResizer.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/TestEngine.h"

using namespace foundation;
using engine::Vec2;
using testing_support::TestEngine;

namespace {

TEST(SmartResizerTest, AddsThePairForTheScreenKindToTheCurrentOffsets) {
    struct Case {
        int w, h;
        Vec2 offsetMin, offsetMax;
    };
    // The panel starts at (1, 2) and (-1, -2). The safe-area pair gives 1 + 10 = 11, 2 + 20 = 22,
    // -1 - 6 = -7 and -2 - 6 = -8; the other gives 101, 202, -6 and -5.
    const Case cases[] = {
        {1080, 1920, {11, 22}, {-7, -8}},    // phone: the safe-area pair
        {2436, 1125, {11, 22}, {-7, -8}},    // notched landscape: the safe-area pair
        {1536, 2048, {101, 202}, {-6, -5}},  // tablet: the other pair
    };
    for (const auto& c : cases) {
        TestEngine t;
        t.engine.device().setScreenSize(c.w, c.h);
        SmartResizer* resizer = nullptr;
        {
            // The offsets and both pairs must be set before this batch closes: the resizer does
            // its sum then, and the checks follow without a frame being stepped.
            engine::Scene::Batch batch(t.scene());
            auto& o = t.scene().createRect("panel");
            o.rectTransform()->setOffsetMin({1.0f, 2.0f});
            o.rectTransform()->setOffsetMax({-1.0f, -2.0f});
            resizer = &o.addComponent<SmartResizer>();
            resizer->offsetMinIPhoneX = {10.0f, 20.0f};
            resizer->offsetMaxIPhoneX = {-6.0f, -6.0f};
            resizer->offsetMinAndroid = {100.0f, 200.0f};
            resizer->offsetMaxAndroid = {-5.0f, -3.0f};
        }
        EXPECT_EQ(resizer->mTransform->offsetMin(), c.offsetMin) << c.w << " x " << c.h;
        EXPECT_EQ(resizer->mTransform->offsetMax(), c.offsetMax) << c.w << " x " << c.h;
    }
}

}  // namespace
