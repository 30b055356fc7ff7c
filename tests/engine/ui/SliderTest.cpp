/*
 * Drives a slider through its setters and through simulated touches, then checks the value, the
 * listener calls and the fill rectangle. In the touch test a scene step follows each pointer
 * change before the value is read.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/UiScene.h"

using namespace engine;
using testing_support::UiScene;

TEST(SliderTest, ValueIsClampedAndRoundedAndNotifiesOnlyOnChange) {
    UiScene s;
    auto& slider = s.image("slider", {200, 100}, {200, 20}).addComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged().add([&](float v) { heard.push_back(v); });
    slider.setValue(0.25f);
    slider.setValue(0.25f);
    slider.setValue(7.0f);
    slider.setValueWithoutNotify(0.5f);
    // The repeated 0.25 is no change, 7 is clamped to the maximum of 1, and the 0.5 is set
    // silently.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_EQ(slider.value(), 0.5f);

    slider.setMaxValue(10.0f);
    slider.setWholeNumbers(true);
    slider.setValue(3.6f);
    EXPECT_EQ(slider.value(), 4.0f);
    // 3.6 rounds to 4, which is 4 / 10 of the range. Raising the minimum to 5 then pulls the
    // stored value up.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.4f);
    slider.setMinValue(5.0f);
    EXPECT_EQ(slider.value(), 5.0f);
}

TEST(SliderTest, PressAndDragOnTheTrackSetTheValueFromThePointer) {
    UiScene s;
    auto& object = s.image("slider", {200, 100}, {200, 20});
    auto& slider = object.addComponent<Slider>();
    auto& fill = s.rect("fill", {200, 100}, {0, 0}, &object);
    slider.setFillRect(&fill);
    s.step();
    s.pointer.touchDown({150, 100});  // a quarter along
    s.step();
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    EXPECT_FLOAT_EQ(fill.rectTransform()->anchorMax().x, 0.25f);
    // The track runs from x = 100 to 300, so (280 - 100) / 200 = 0.9. The drag goes on although y
    // = 130 is off the track.
    s.pointer.touchMove({280, 130});
    s.step();
    EXPECT_FLOAT_EQ(slider.value(), 0.9f);
    s.pointer.touchMove({500, 100});  // past the end of the track
    s.step();
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    s.pointer.touchUp();
    s.step();

    slider.setInteractable(false);
    s.tap({100, 100});
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}
