/*
 * Checks the static helpers of Tools: reading numbers from rule tables and JSON, swapping list
 * items, rectangle and segment geometry, fading UI objects, drag input and the spacing of events.
 * Both number readers run over one shared table, first in the locale the process has and then
 * under a decimal-comma one. Rejected input shows up as the caller's default, so the defaults are
 * picked to differ from the values a row could really give. Tests that need a scene or pointer
 * input build a TestEngine or UiScene of their own, so they share no engine state through this
 * code.
 */
#include "foundation/util/Tools.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/loop/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Extensions.h"
#include "tests/foundation/util/DecimalCommaLocale.h"
#include "tests/support/TestEngine.h"
#include "tests/support/UiScene.h"

using namespace foundation;
using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestEngine;
using testing_support::UiScene;

namespace {

// One rule text with the result expected from each reader. An empty optional stands for a rejected
// text, and checkRuleTable turns it into -1, the default it passes in. A row whose valid value is
// -1 would therefore prove nothing, because it could not be told from a rejected one.
struct RuleCase {
    const char* text;
    std::optional<int> asInt;  // nullopt: the default stands
    std::optional<float> asFloat;
};

// Rule texts as a match delivers them; both readers see the same table.
const RuleCase ruleCases[] = {
    {"300", 300, 300.0f},
    {" 300 ", 300, 300.0f},
    {"\t300\n", 300, 300.0f},
    {"+12", 12, 12.0f},
    {"-7", -7, -7.0f},
    {"0", 0, 0.0f},
    {"300.5", std::nullopt, 300.5f},
    {"300.0", std::nullopt, 300.0f},
    {"1e2", std::nullopt, 100.0f},
    {"-2.5E-1", std::nullopt, -0.25f},
    {".5", std::nullopt, 0.5f},
    {"1000000000", 1000000000, 1e9f},
    {"-1000000000", -1000000000, -1e9f},
    {"1000000001", std::nullopt, std::nullopt},  // past the rule limit
    {"2147483648", std::nullopt, std::nullopt},
    {"1e10", std::nullopt, std::nullopt},
    {"1e39", std::nullopt, std::nullopt},  // beyond float
    {"inf", std::nullopt, std::nullopt},
    {"Infinity", std::nullopt, std::nullopt},
    {"NaN", std::nullopt, std::nullopt},
    {"1,5", std::nullopt, std::nullopt},    // a device's decimal comma is not a number here
    {"1,000", std::nullopt, std::nullopt},  // nor a thousands separator
    {"1.5.2", std::nullopt, std::nullopt},
    {"12abc", std::nullopt, std::nullopt},
    {"0x10", std::nullopt, std::nullopt},
    {"", std::nullopt, std::nullopt},
    {"   ", std::nullopt, std::nullopt},
    {"- 5", std::nullopt, std::nullopt},
};

// Puts each text alone into a map and reads it back through both readers. For "300.5" getInt must
// fall back to -1, since a fraction is refused rather than cut to 300, while getFloat gives 300.5.
void checkRuleTable() {
    for (const auto& c : ruleCases) {
        const std::map<std::string, std::string> rules{{"RoundTime", c.text}};
        EXPECT_EQ(Tools::getInt("RoundTime", rules, -1), c.asInt.value_or(-1)) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(Tools::getFloat("RoundTime", rules, -1.0f), c.asFloat.value_or(-1.0f))
            << '"' << c.text << '"';
    }
}

// Compares the alpha with `alpha` and the other three channels with `rgbFrom`, whose own alpha is
// not looked at. Callers can therefore pass a three-value color for it.
void expectAlpha(Color c, float alpha, Color rgbFrom, const char* context) {
    EXPECT_FLOAT_EQ(c.a, alpha) << context;
    EXPECT_FLOAT_EQ(c.r, rgbFrom.r) << context;
    EXPECT_FLOAT_EQ(c.g, rgbFrom.g) << context;
    EXPECT_FLOAT_EQ(c.b, rgbFrom.b) << context;
}

}  // namespace

TEST(ToolsTest, RuleNumbersFollowTheInvariantRules) { checkRuleTable(); }

// A device whose number format uses a decimal comma must read the same rules as every other
// player of the match.
TEST(ToolsTest, RuleNumbersIgnoreTheProcessLocale) {
    DecimalCommaLocale german;
    // The skip also leaves the test body, so a machine without such a locale reports a skip and
    // not a failure.
    if (!german.active()) GTEST_SKIP() << "no decimal-comma locale available";
    // Guards the test itself: with a decimal point in force strtod would stop at the comma and
    // return 1.0, and the table run below would only repeat the previous test.
    ASSERT_DOUBLE_EQ(std::strtod("1,5", nullptr), 1.5) << "the locale really reads a decimal comma";
    checkRuleTable();
}

TEST(ToolsTest, MissingOrNullRulesKeepTheDefault) {
    const std::map<std::string, std::string> rules{{"RoundTime", "300"}};
    EXPECT_EQ(Tools::getInt("DrawCards", rules, -1), -1);
    EXPECT_FLOAT_EQ(Tools::getFloat("DrawCards", rules, 2.5f), 2.5f);

    // A key that is present with a null value counts like a missing one, so "a" gives the default
    // 9. "b" shows that the null does not spoil its neighbours.
    const std::unordered_map<std::string, std::optional<std::string>> withNull{{"a", std::nullopt},
                                                                               {"b", "4"}};
    EXPECT_EQ(Tools::getInt("a", withNull, 9), 9);
    EXPECT_EQ(Tools::getInt("b", withNull, 9), 4);

    // The general table counts only text values.
    const std::map<std::string, std::any> table{
        {"text", std::string("12")}, {"literal", "3.5"}, {"number", 12}, {"empty", std::any{}}};
    EXPECT_EQ(Tools::getInt("text", table, -1), 12);
    // std::any stores the literal as a const char*, not as a std::string, so the reader has to
    // recognise both types.
    EXPECT_FLOAT_EQ(Tools::getFloat("literal", table, -1.0f), 3.5f);
    // The int 12 is not converted although it would fit: only text is read from this table, so the
    // default -1 comes back.
    EXPECT_EQ(Tools::getInt("number", table, -1), -1);
    EXPECT_FLOAT_EQ(Tools::getFloat("empty", table, -1.0f), -1.0f);
    EXPECT_EQ(Tools::getInt("missing", table, -1), -1);
}

// The stored JSON type decides, and a mismatch gives the default instead of an exception. The one
// widening expected here is from a whole number to double.
TEST(ToolsTest, ParseJsonReturnsOnlyPresentValuesOfTheRequestedType) {
    const auto data = nlohmann::json::parse(
        R"({"game": "klondike", "player": 7, "big": 5000000000, "ratio": 0.5, "whole": 2, "on": true,
            "none": null, "list": [1, 2]})");
    EXPECT_EQ(Tools::parseJson<std::string>("game", data, "x"), "klondike");
    EXPECT_EQ(Tools::parseJson<std::string>("player", data, "x"), "x");
    EXPECT_EQ(Tools::parseJson<std::string>("none", data, "x"), "x");
    EXPECT_EQ(Tools::parseJson<std::string>("missing", data, "x"), "x");
    EXPECT_EQ(Tools::parseJson<int>("player", data, -1), 7);
    EXPECT_EQ(Tools::parseJson<int>("big", data, -1), -1);  // does not fit
    // 5000000000 is above the int maximum of 2147483647 but fits a long long, so the same key
    // gives the default for one type and its value for the other.
    EXPECT_EQ(Tools::parseJson<long long>("big", data, -1), 5000000000LL);
    // A plain nlohmann conversion to int would cut 0.5 to 0. The default shows that the type is
    // checked before the value is converted.
    EXPECT_EQ(Tools::parseJson<int>("ratio", data, -1), -1);
    EXPECT_EQ(Tools::parseJson<int>("on", data, -1), -1);
    EXPECT_DOUBLE_EQ(Tools::parseJson<double>("ratio", data, -1.0), 0.5);
    EXPECT_DOUBLE_EQ(Tools::parseJson<double>("whole", data, -1.0), 2.0);
    EXPECT_DOUBLE_EQ(Tools::parseJson<double>("game", data, -1.0), -1.0);
    EXPECT_TRUE(Tools::parseJson<bool>("on", data, false));
    EXPECT_FALSE(Tools::parseJson<bool>("player", data, false));
    EXPECT_EQ(Tools::parseJson<std::vector<int>>("list", data, {}), (std::vector<int>{1, 2}));
    EXPECT_EQ(Tools::parseJson<std::vector<int>>("game", data, {9}), (std::vector<int>{9}));
    // The data itself is an array here, so there is no key to look up, and the default must come
    // back without a throw.
    EXPECT_EQ(Tools::parseJson<int>("game", nlohmann::json::array(), -1), -1);
}

TEST(ToolsTest, SwapExchangesAndChecksItsIndices) {
    std::vector<int> list{1, 2, 3};
    Tools::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    Tools::Swap(list, 5, 5);  // equal indices touch nothing, even out of range
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    // For three items index 3 is one past the end, and -1 must not wrap round to a large unsigned
    // index.
    EXPECT_THROW(Tools::Swap(list, 0, 3), std::out_of_range);
    EXPECT_THROW(Tools::Swap(list, -1, 0), std::out_of_range);
    // The list is unchanged after both throws. Each call pairs a bad index with a valid one, so a
    // write made before the check would show here.
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
}

// The result is the distance between the centres when the rects meet, and -1 when they are apart.
// For the touching edge the centres are (5, 5) and (15, 5), which gives 10; for the corner they
// are (5, 5) and (15, 15), which gives the root of 200. Since 0 is a valid distance, callers have
// to test for a negative result and not for zero.
TEST(ToolsTest, RectOverlapCountsTouchingEdgesAndMeasuresCentres) {
    struct Case {
        Rect a, b;
        float expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 10, 10}, 10.0f},               // touching edge
        {{0, 0, 10, 10}, {10, 10, 10, 10}, std::sqrt(200.0f)},  // touching corner
        {{0, 0, 10, 10}, {10.5f, 0, 10, 10}, -1.0f},            // apart on the right
        {{0, 0, 10, 10}, {-10.5f, 0, 10, 10}, -1.0f},           // apart on the left
        {{0, 0, 10, 10}, {0, 10.5f, 10, 10}, -1.0f},            // above
        {{0, 0, 10, 10}, {0, -10.5f, 10, 10}, -1.0f},           // below
        {{0, 0, 10, 10}, {0, 0, 10, 10}, 0.0f},                 // itself
        {{0, 0, 10, 10}, {2, 3, 2, 2}, std::sqrt(5.0f)},        // inside: centres (5, 5) and (3, 4)
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Tools::RectOverlap(c.a, c.b), c.expected, 1e-5f)
            << c.b.x << "," << c.b.y << " " << c.b.width << "x" << c.b.height;
}

TEST(ToolsTest, RectOverlapOfElementsUsesTheirWorldRects) {
    TestEngine t;
    // Makes a 10 x 10 element around `centre`, turned by `degrees` about z. The scene keeps the
    // object; the caller only gets a reference to its transform.
    auto place = [&](Vec2 centre, float degrees) -> engine::RectTransform& {
        auto* rt = t.scene().createRect("r").rectTransform();
        rt->setSizeDelta({10, 10});
        rt->setPosition({centre.x, centre.y, 0});
        rt->setEulerAngles({0, 0, degrees});
        return *rt;
    };
    auto& a = place({0, 0}, 0);
    auto& b = place({12, 0}, 0);
    auto& turned = place({12, 0}, 45);  // its enclosing box reaches 12 - 7.07
    // a covers -5 to 5 in x and b covers 7 to 17, so a gap of 2 separates them.
    EXPECT_FLOAT_EQ(Tools::RectOverlap(a, b), -1.0f);
    // Turned by 45 degrees, the box reaches 7.07 to each side of its centre and starts at 4.93,
    // just inside a's edge at 5. The result is the distance of the centres, 12.
    EXPECT_NEAR(Tools::RectOverlap(a, turned), 12.0f, 1e-4f);
    // Shifting each rect by its own position doubles the offsets: (0..) and (24..) are apart.
    EXPECT_FLOAT_EQ(Tools::RectOverlap2(a, turned), -1.0f);
    // a stands at the origin, so the shift by its own position adds nothing and the rect meets
    // itself at distance 0.
    EXPECT_NEAR(Tools::RectOverlap2(a, a), 0.0f, 1e-5f);
}

// The closest point is the foot of the perpendicular, held between the two ends. For p = (5, 3, 0)
// it is (5, 0, 0) at distance 3. In the last row both ends coincide, so there is no length to
// divide by; the point itself is the answer, and the distance from (5, 6, 2) is 5.
TEST(ToolsTest, ClosestPointAndMinDistOnASegment) {
    struct Case {
        Vec3 a, b, p, closest;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, {5, 3, 0}, {5, 0, 0}},
        {{0, 0, 0}, {10, 0, 0}, {-4, 3, 0}, {0, 0, 0}},    // before a
        {{0, 0, 0}, {10, 0, 0}, {14, -3, 0}, {10, 0, 0}},  // past b
        {{2, 2, 2}, {2, 2, 2}, {5, 6, 2}, {2, 2, 2}},      // a point segment
    };
    for (const auto& c : cases) {
        Vec3 got = Tools::ClosestPoint(c.a, c.b, c.p);
        EXPECT_NEAR(got.x, c.closest.x, 1e-5f);
        EXPECT_NEAR(got.y, c.closest.y, 1e-5f);
        EXPECT_NEAR(got.z, c.closest.z, 1e-5f);
        // The expected distance comes from the table's point and not from `got`, so an error in
        // ClosestPoint cannot hide one in MinDist.
        Vec3 d = c.p - c.closest;
        EXPECT_NEAR(Tools::MinDist(c.a, c.b, c.p), std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 1e-5f);
    }
}

TEST(ToolsTest, ShowAndHideChangeAlphaNeverActivation) {
    UiScene s;
    auto& both = s.image("both", {50, 50}, {10, 10});
    auto& group = both.addComponent<engine::CanvasGroup>();
    auto* image = both.getComponent<engine::Image>();
    // An alpha of 0.7 differs from both 0 and 1, so any write to the image while the group is
    // faded would be noticed.
    image->setColor({0.2f, 0.4f, 0.6f, 0.7f});

    Tools::Hide(&both);  // the group wins; the image keeps its color
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    expectAlpha(image->color(), 0.7f, {0.2f, 0.4f, 0.6f}, "image under a group");
    EXPECT_TRUE(both.activeSelf());
    Tools::Show(&both);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);

    auto& picture = s.image("picture", {50, 50}, {10, 10});
    auto* pictureImage = picture.getComponent<engine::Image>();
    pictureImage->setColor({0.2f, 0.4f, 0.6f, 0.7f});
    Tools::Hide(&picture);
    expectAlpha(pictureImage->color(), 0.0f, {0.2f, 0.4f, 0.6f}, "hidden image");
    EXPECT_TRUE(picture.activeSelf());
    // Show sets the alpha to 1; it does not bring back the 0.7 from before Hide. A caller that
    // wants a half-transparent object again has to set that itself.
    Tools::Show(&picture);
    expectAlpha(pictureImage->color(), 1.0f, {0.2f, 0.4f, 0.6f}, "shown image");

    // Only the object's own components count, never its children's.
    auto& parent = s.rect("parent", {50, 50}, {10, 10});
    auto& child = s.image("child", {50, 50}, {10, 10}, &parent);
    Tools::Hide(&parent);
    EXPECT_FLOAT_EQ(child.getComponent<engine::Image>()->color().a, 1.0f);

    // From here on the component itself is passed instead of its object.
    auto& label = s.rect("label", {50, 50}, {10, 10}).addComponent<engine::TextLabel>();
    label.setColor({1, 0, 0, 1});
    Tools::Hide(&label);
    expectAlpha(label.color(), 0.0f, {1, 0, 0}, "label");
    Tools::Show(&group);
    Tools::Hide(&group);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    auto& sprite = s.create("sprite").addComponent<engine::SpriteRenderer>();
    // Starting from 0.5 shows again that Show ends at full alpha and not at the earlier value.
    sprite.setColor({0, 1, 0, 0.5f});
    Tools::Hide(&sprite);
    expectAlpha(sprite.color(), 0.0f, {0, 1, 0}, "sprite hidden");
    Tools::Show(&sprite);
    expectAlpha(sprite.color(), 1.0f, {0, 1, 0}, "sprite shown");

    // Missing arguments are ignored.
    Tools::Show(static_cast<engine::SceneObject*>(nullptr));
    // The casts choose the overload: a bare nullptr would match several pointer types equally well
    // and not compile.
    Tools::Hide(static_cast<engine::CanvasGroup*>(nullptr));
    Tools::Hide(static_cast<engine::Graphic*>(nullptr));
    Tools::Show(static_cast<engine::SpriteRenderer*>(nullptr));
}

TEST(ToolsTest, SetAlphaPrefersTheGroupThenTheGraphic) {
    UiScene s;
    auto& grouped = s.image("grouped", {50, 50}, {10, 10});
    auto& group = grouped.addComponent<engine::CanvasGroup>();
    // With both a group and an image on the object only the group changes. The image stays at 1,
    // otherwise the two alphas would multiply on screen.
    Tools::setAlpha(&grouped, 0.25f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
    EXPECT_FLOAT_EQ(grouped.getComponent<engine::Image>()->color().a, 1.0f);

    auto& plain = s.image("plain", {50, 50}, {10, 10});
    // A transform stands for its object here: the image beside it on that object receives the
    // alpha.
    Tools::setAlpha(&plain.transform(), 0.5f);
    EXPECT_FLOAT_EQ(plain.getComponent<engine::Image>()->color().a, 0.5f);
    Tools::setAlpha(plain.getComponent<engine::Image>(), 0.75f);
    EXPECT_FLOAT_EQ(plain.getComponent<engine::Image>()->color().a, 0.75f);

    auto& bare = s.rect("bare", {50, 50}, {10, 10});
    Tools::setAlpha(&bare, 0.5f);  // nothing to set, nothing breaks
    Tools::setAlpha(static_cast<engine::SceneObject*>(nullptr), 0.5f);
    Tools::setAlpha(static_cast<engine::Transform*>(nullptr), 0.5f);
    Tools::setAlpha(static_cast<engine::Graphic*>(nullptr), 0.5f);
}

TEST(ToolsTest, DragInputFollowsTheChosenFinger) {
    TestEngine t;
    t.pointer.mouseMove({7, 8});
    t.step();
    EXPECT_EQ(Tools::getDragInputPos(), Vec2(7, 8));
    // With no touch down the mouse position answers for any finger asked for here, even finger 3.
    EXPECT_EQ(Tools::getDragInputPos(3), Vec2(7, 8));

    t.pointer.touchDown({10, 20}, 0);
    t.pointer.touchDown({30, 40}, 1);
    t.step();
    struct Case {
        int finger;
        Vec2 expected;
    };
    // With two touches down, -1 gives the same position as finger 0. Finger 3 is not down and gets
    // the position of finger 1, the last one put down, so a lost finger still yields a usable
    // position.
    const Case cases[] = {{-1, {10, 20}}, {0, {10, 20}}, {1, {30, 40}}, {3, {30, 40}}};
    for (const auto& c : cases) EXPECT_EQ(Tools::getDragInputPos(c.finger), c.expected) << c.finger;
}

TEST(ToolsTest, LocalInputPosScalesIntoTheParentRect) {
    UiScene s(400, 800);
    auto& parent = s.rect("parent", {100, 200}, {200, 400});
    // The anchors span the left half of the 400 wide canvas and its full height. With a size delta
    // of 0 the rect is exactly that area, 200 x 800, which the two asserts below confirm before
    // the scale is worked out from it.
    parent.rectTransform()->setAnchors({0, 0}, {0.5f, 1.0f});
    parent.rectTransform()->setSizeDelta({0, 0});
    auto& child = s.rect("child", {0, 0}, {10, 10}, &parent);
    Rect r = Extensions::worldRect(*parent.rectTransform());
    ASSERT_NEAR(r.width, 200.0f, 1e-3f);
    ASSERT_NEAR(r.height, 800.0f, 1e-3f);
    // scale = (200 / 400 / 0.5, 800 / 800 / 1) = (1, 1), then times the acceleration.
    Vec2 got = Tools::getLocalInputPos(child.transform(), {150, 500}, 2.0f, 1.0f);
    // The offset is measured from the parent's centre (100, 400), not from its corner: 50 times 2
    // in x and 100 times 1 in y, so both come to 100.
    EXPECT_NEAR(got.x, (150 - 100) * 2.0f, 1e-3f);
    EXPECT_NEAR(got.y, (500 - 400) * 1.0f, 1e-3f);

    auto& root = s.create("plain root");
    // This parent was made with create and not with rect. The helper reports that with an
    // exception instead of returning a position.
    auto& orphan = s.create("orphan", &root);
    EXPECT_THROW(Tools::getLocalInputPos(orphan.transform(), {0, 0}), std::invalid_argument);
}

TEST(ToolsTest, DelayTimeSpacesEventsApart) {
    TestEngine t(0.25f);
    t.step(4);  // one second into the scene
    // No step follows, and the values below rely on the scene time staying at `now`.
    const float now = engine::Time::timeSinceSceneLoad();
    float last = now - 0.1f;
    // The last event was 0.1 s ago and the spacing is 0.5 s, so the next slot is now + 0.4. The
    // call also writes that slot back into `last`, which is how a following call queues behind it
    // at now + 0.9.
    EXPECT_NEAR(Tools::getDelayTime(last, 0.5f), 0.4f, 1e-5f);
    EXPECT_NEAR(last, now + 0.4f, 1e-5f);
    // A second event at once waits behind the first.
    EXPECT_NEAR(Tools::getDelayTime(last, 0.5f), 0.9f, 1e-5f);
    last = now - 2.0f;
    // The slot at now - 1.5 has already passed, so there is no wait. `last` moves to `now` and not
    // to that old slot, otherwise a long pause would let several events through at once.
    EXPECT_FLOAT_EQ(Tools::getDelayTime(last, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(last, now);
}
