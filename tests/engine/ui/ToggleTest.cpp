/*
 * Checks that a toggle flips when tapped, shows or hides its check mark and tells its listeners,
 * and that a group allows one toggle on at a time. The first test goes through simulated taps,
 * while the group test calls the setters directly.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ToggleGroup.h"
#include "tests/support/UiScene.h"

using namespace engine;
using testing_support::UiScene;

TEST(ToggleTest, AClickFlipsItAndTheCheckMarkFollows) {
    UiScene s;
    auto& object = s.image("toggle", {100, 100}, {40, 40});
    auto& toggle = object.addComponent<Toggle>();
    auto& check = s.image("check", {100, 100}, {20, 20}, &object);
    toggle.setGraphic(check.getComponent<Graphic>());
    std::vector<bool> heard;
    toggle.onValueChanged().add([&](bool on) { heard.push_back(on); });
    s.step();
    s.tap({100, 100});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.getComponent<Graphic>()->enabled());
    s.tap({100, 100});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.getComponent<Graphic>()->enabled());
    toggle.setIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.isOn());
    toggle.setInteractable(false);
    s.tap({100, 100});
    EXPECT_TRUE(toggle.isOn());
    // The two taps are heard. The silent change and the tap on the disabled toggle add nothing.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(ToggleTest, AGroupKeepsOneOn) {
    UiScene s;
    auto& group = s.root->addComponent<ToggleGroup>();
    // The scene owns the toggles, so t[2] must not be used after it is destroyed below.
    Toggle* t[3];
    for (int i = 0; i < 3; ++i) {
        t[i] = &s.image("t" + std::to_string(i), {50.0f + 100 * i, 100}, {40, 40}).addComponent<Toggle>();
        t[i]->setGroup(&group);
    }
    std::vector<bool> firstHeard;
    t[0]->onValueChanged().add([&](bool on) { firstHeard.push_back(on); });
    t[0]->setIsOn(true);
    t[1]->setIsOn(true);
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_EQ(group.activeToggle(), t[1]);
    // The one on stays on when it must.
    t[1]->setIsOn(false);
    EXPECT_TRUE(t[1]->isOn());
    group.setAllowSwitchOff(true);
    t[1]->setIsOn(false);
    EXPECT_FALSE(group.anyTogglesOn());
    // The false comes from turning on t[1], which switched t[0] off through the group and still
    // notified its listener.
    EXPECT_EQ(firstHeard, (std::vector<bool>{true, false}));
    // The group must go on working after one of its members is gone.
    s.scene().destroyNow(t[2]->sceneObject());
    t[0]->setIsOn(true);
    EXPECT_EQ(group.activeToggle(), t[0]);
}
