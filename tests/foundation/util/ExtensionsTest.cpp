/*
 * Exercises the general helpers for scene objects, rectangles, containers, keyed data, vectors and
 * button colors against a real test engine. Each test that touches the scene owns its own engine,
 * so no objects carry over between tests. The rectangle tests build rotated and scaled elements
 * through one shared function and compare with corners worked out by hand. Several helpers exist
 * in more than one overload, and the tests call the forms side by side to show that they agree or
 * where they differ on purpose.
 */
#include "engine/ui/Button.h"
#include "foundation/util/Colors.h"
#include "foundation/util/Extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/input/Camera.h"
#include "tests/support/TestEngine.h"

using namespace foundation;
using engine::Rect;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestEngine;

namespace {

// Width and height are compared with their sign, because some of the helpers can return a negative
// or point-like size.
void expectRect(Rect actual, Rect expected, const std::string& context, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << context;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << context;
    EXPECT_NEAR(actual.width, expected.width, tolerance) << context;
    EXPECT_NEAR(actual.height, expected.height, tolerance) << context;
}

// A root UI element centred on `centre` with the given size and rotation about Z.
engine::RectTransform& element(TestEngine& t, Vec2 centre, Vec2 size, float degrees = 0.0f,
                               Vec3 scale = Vec3::one()) {
    // The scene holds the new object, so the returned reference is good only while the test's
    // engine lives. Setting the position places the centre because the expected rectangles assume
    // a pivot in the middle: centre (10, 20) with size (4, 2) starts at (8, 19).
    auto& o = t.scene().createRect("element");
    auto* rt = o.rectTransform();
    rt->setSizeDelta(size);
    rt->setPosition({centre.x, centre.y, 0.0f});
    rt->setEulerAngles({0.0f, 0.0f, degrees});
    rt->setLocalScale(scale);
    return *rt;
}

}  // namespace

TEST(ExtensionsTest, ActivateAndDeactivateChangeOnlyTheOwnFlagAndReturnTheArgument) {
    TestEngine t;
    auto& parent = t.create("parent");
    auto& child = t.create("child", &parent);
    // Hiding the parent first separates the two flags: the child's own flag can then be on while
    // it is still hidden in the hierarchy.
    parent.setActive(false);

    EXPECT_EQ(Extensions::Activate(&child), &child);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());  // still hidden by its parent

    EXPECT_EQ(Extensions::Activate(&parent), &parent);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(Extensions::Deactivate(&child), &child);
    EXPECT_FALSE(child.activeSelf());
    // A second call on an object that is already inactive must change nothing and still return it.
    EXPECT_EQ(Extensions::Deactivate(&child), &child);
    EXPECT_FALSE(child.activeSelf());

    // The cast gives the null pointer a type, which a bare nullptr lacks, so that the object
    // overload is chosen. Null passes straight through.
    EXPECT_EQ(Extensions::Activate(static_cast<SceneObject*>(nullptr)), nullptr);
    EXPECT_EQ(Extensions::Deactivate(static_cast<SceneObject*>(nullptr)), nullptr);
}

TEST(ExtensionsTest, ADestroyedObjectIsIgnoredAndStillReturned) {
    TestEngine t;
    auto& o = t.create("gone");
    // The reference object notices the destruction: it then tests false, yet still compares equal
    // to the reference handed back. A raw pointer could not be tested this way.
    engine::Ref<SceneObject> ref(o);
    t.scene().destroyNow(o);
    auto back = Extensions::Activate(ref);
    EXPECT_EQ(back, ref);
    EXPECT_FALSE(back);
    EXPECT_FALSE(Extensions::Deactivate(ref));
}

TEST(ExtensionsTest, WorldRectEnclosesTheRotatedScaledCorners) {
    TestEngine t;
    const float r2 = std::sqrt(2.0f);
    struct Case {
        const char* name;
        Vec2 centre, size;
        float degrees;
        Vec3 scale;
        Rect expected;
    };
    // The result is the smallest upright rectangle around the four transformed corners. A unit
    // square at 45 degrees reaches half its diagonal, 0.707, each way from its centre, so its
    // sides are 1.414. With mirroring the corners trade places, and taking the minimum and maximum
    // keeps the size positive.
    const Case cases[] = {
        {"plain", {10, 20}, {4, 2}, 0, Vec3::one(), {8, 19, 4, 2}},
        {"unit square at 45", {0, 0}, {1, 1}, 45, Vec3::one(), {-r2 / 2, -r2 / 2, r2, r2}},
        {"quarter turn swaps the sides", {5, 5}, {4, 2}, 90, Vec3::one(), {4, 3, 2, 4}},
        {"half turn", {0, 0}, {4, 2}, 180, Vec3::one(), {-2, -1, 4, 2}},
        {"scaled and rotated", {0, 0}, {1, 1}, 45, {2, 2, 1}, {-r2, -r2, 2 * r2, 2 * r2}},
        {"mirrored by negative scale", {0, 0}, {4, 2}, 0, {-1, 1, 1}, {-2, -1, 4, 2}},
        {"zero size", {3, 7}, {0, 0}, 30, Vec3::one(), {3, 7, 0, 0}},
    };
    for (const auto& c : cases) {
        // Elements from earlier rows stay in the scene, but each one is a root and so cannot
        // affect the next.
        auto& rt = element(t, c.centre, c.size, c.degrees, c.scale);
        expectRect(Extensions::worldRect(rt), c.expected, c.name);
        // The Transform& form takes the corner path for a UI element.
        expectRect(Extensions::worldRect(static_cast<const engine::Transform&>(rt)), c.expected, c.name);
    }
}

TEST(ExtensionsTest, WorldRectOfAChildFollowsItsParentsRotation) {
    TestEngine t;
    auto& parent = element(t, {0, 0}, {10, 10}, 90);
    auto& child = t.scene().createRect("child", parent.sceneObject());
    child.rectTransform()->setSizeDelta({4, 2});
    // The parent's quarter turn moves the offset (3, 0) to (0, 3) and swaps the child's sides to 2
    // by 4, so the rectangle starts at (0 - 1, 3 - 2).
    child.rectTransform()->setAnchoredPosition({3, 0});  // along the parent's x, so world +y
    expectRect(Extensions::worldRect(*child.rectTransform()), {-1, 1, 2, 4}, "child of a turned parent");
}

// For a transform that is not a UI element, width and height hold the coordinates of a world
// point, not an extent: 7 is the x of that point, not a distance from x = 2.
TEST(ExtensionsTest, PlainTransformRectIsItsPositionAndTheWorldPointOfOne) {
    TestEngine t;
    auto& o = t.create("plain");
    o.transform().setPosition({2, 3, 4});
    o.transform().setLocalScale({5, 6, 1});
    // (1, 1, 1) in world space is (2 + 5, 3 + 6, 5).
    expectRect(Extensions::worldRect(o.transform()), {2, 3, 7, 9}, "worldRect");
    expectRect(Extensions::screenRect(o.transform(), nullptr), {2, 3, 7, 9}, "screenRect without camera");
    auto& cam = t.create("camera").addComponent<engine::Camera>();
    expectRect(Extensions::screenRect(o.transform(), &cam), {2, 3, 7, 9}, "screenRect ignores the camera");
}

TEST(ExtensionsTest, ScreenRectProjectsTheCornersThroughTheCamera) {
    TestEngine t;
    t.engine.device().setScreenSize(800, 600);
    auto& camObject = t.create("camera");
    auto& camera = camObject.addComponent<engine::Camera>();
    // Half of the wanted 300 units is 150, and dividing by the tangent of half the field of view
    // gives the distance at which they fill the view. The factor 0.017453292 turns degrees into
    // radians.
    const float distance = 300.0f * 0.5f / std::tan(camera.fieldOfView() * 0.017453292f * 0.5f);
    camObject.transform().setPosition({0, 0, -distance});  // 300 world units fill the 600-pixel height

    auto& rt = element(t, {0, 0}, {100, 100}, 45);
    // The half diagonal is 70.71 units or 141.42 pixels, measured from the screen centre (400,
    // 300), so the rectangle starts near (258.58, 158.58) and is 282.84 pixels on each side.
    const float half = 50.0f * std::sqrt(2.0f) * 2.0f;  // world half-diagonal, two pixels a unit
    expectRect(Extensions::screenRect(rt, &camera), {400 - half, 300 - half, 2 * half, 2 * half}, "rotated",
               0.05f);
    // Without a camera there is nothing to project through, so the world rectangle comes back as
    // it is.
    expectRect(Extensions::screenRect(rt, nullptr), Extensions::worldRect(rt), "no camera: world x and y");
    expectRect(Extensions::screenRect(static_cast<const engine::Transform&>(rt), &camera),
               Extensions::screenRect(rt, &camera), "Transform& form");
}

TEST(ExtensionsTest, ScreenBoundsIsPositionAndTheSizeCarriedAsADirection) {
    TestEngine t;
    // This helper does not enclose the element, and its width can be negative. For the same
    // element the enclosing world rectangle would be (9, 16, 2, 8).
    auto& rt = element(t, {10, 20}, {4, 2}, 90, {2, 1, 1});
    // (4, 2) scaled to (8, 2), then turned a quarter: (-2, 8).
    expectRect(Extensions::screenBounds(rt), {10, 20, -2, 8}, "screenBounds");
}

TEST(ExtensionsTest, IsValidIndexNeedsAPresentContainerAndAnIndexInRange) {
    const std::vector<int> list{1, 2, 3};
    const int array[2] = {1, 2};
    struct Case {
        int index;
        bool inList, inArray;
    };
    // Index 2 tells the two containers apart: it is the last entry of the list of three but one
    // past the end of the array of two.
    const Case cases[] = {
        {-1, false, false}, {0, true, true}, {1, true, true}, {2, true, false}, {3, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Extensions::isValidIndex(list, c.index), c.inList) << c.index;
        EXPECT_EQ(Extensions::isValidIndex(array, c.index), c.inArray) << c.index;
    }
    // The pointer form accepts a missing container and treats it as having no valid index.
    EXPECT_FALSE(Extensions::isValidIndex(static_cast<const std::vector<int>*>(nullptr), 0));
}

TEST(ExtensionsTest, ChildWalksGoFromTheLastChildAndReturnTheArgument) {
    TestEngine t;
    auto& parent = t.create("parent");
    std::vector<SceneObject*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(&t.create("kid" + std::to_string(i), &parent));

    EXPECT_EQ(Extensions::DeactivateChildren(&parent.transform()), &parent.transform());
    for (auto* k : kids) EXPECT_FALSE(k->activeSelf()) << k->name();
    EXPECT_TRUE(parent.activeSelf());

    // The children were deactivated above, so this also shows that inactive children are destroyed
    // too. They still count until the engine has stepped once.
    EXPECT_EQ(Extensions::DestroyChildren(&parent.transform()), &parent.transform());
    EXPECT_EQ(parent.childCount(), 3u);  // deferred to the end of the frame
    t.step();
    EXPECT_EQ(parent.childCount(), 0u);

    // References are used because they turn false when their object dies, so the immediate form
    // can be checked without stepping the engine.
    engine::Ref<SceneObject> a(t.create("a", &parent)), b(t.create("b", &parent));
    Extensions::DestroyChildrenImmediate(&parent.transform());
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(parent.childCount(), 0u);

    EXPECT_EQ(Extensions::DeactivateChildren(nullptr), nullptr);
    EXPECT_EQ(Extensions::DestroyChildren(nullptr), nullptr);
    EXPECT_EQ(Extensions::DestroyChildrenImmediate(nullptr), nullptr);
}

// A missing key counts as 0 before the change, so the first increment stores 1 and the first
// decrement stores -1.
TEST(ExtensionsTest, IncrementAndDecrementStartMissingKeysAtOne) {
    std::map<std::string, int> counts;
    Extensions::Increment(counts, std::string("a"));
    EXPECT_EQ(counts["a"], 1);
    Extensions::Increment(counts, std::string("a"));
    EXPECT_EQ(counts["a"], 2);
    Extensions::Decrement(counts, std::string("b"));
    EXPECT_EQ(counts["b"], -1);
    Extensions::Decrement(counts, std::string("a"));
    EXPECT_EQ(counts["a"], 1);
}

TEST(ExtensionsTest, TypedGetsReturnTheDefaultForMissingNullOrUnreadableValues) {
    const std::map<std::string, std::string> data{
        {"n", "42"},           {"padded", " 42 "}, {"junk", "42abc"}, {"decimal", "4.5"},
        {"big", "2147483648"}, {"t", " TRUE "},    {"f", "false"},    {"yes", "yes"},
        {"exp", "1e2"},        {"comma", "1,5"},   {"s", "text"},
    };
    struct Case {
        const char* label;
        int asInt;
        float asFloat;
        bool asBool;  // with default true
    };
    // Blanks around a value are ignored, but the rest must be readable as a whole, so "42abc"
    // yields the default. 2147483648 is one more than the largest int, so only the float form
    // reads it, and the same goes for "4.5" and "1e2". A decimal comma is not accepted.
    const Case cases[] = {
        {"n", 42, 42.0f, true},      {"padded", 42, 42.0f, true},      {"junk", -1, -1.0f, true},
        {"decimal", -1, 4.5f, true}, {"big", -1, 2147483648.0f, true}, {"t", -1, -1.0f, true},
        {"f", -1, -1.0f, false},     {"yes", -1, -1.0f, true},         {"exp", -1, 100.0f, true},
        {"comma", -1, -1.0f, true},  {"missing", -1, -1.0f, true},
    };
    for (const auto& c : cases) {
        // The type of the default picks the overload, so the same text is read as int, float and
        // bool in turn.
        EXPECT_EQ(Extensions::get(data, c.label, -1), c.asInt) << c.label;
        EXPECT_FLOAT_EQ(Extensions::get(data, c.label, -1.0f), c.asFloat) << c.label;
        EXPECT_EQ(Extensions::get(data, c.label, true), c.asBool) << c.label;
    }
    // With a default of true, a text read as true looks the same as an unreadable one. Asking
    // again with false proves that " TRUE " is really read.
    EXPECT_TRUE(Extensions::get(data, "t", false));
    EXPECT_EQ(Extensions::get(data, "s", "default"), "text");
    EXPECT_EQ(Extensions::get(data, "missing", "default"), "default");

    // The string form separates a stored null, which is returned as null, from a missing key,
    // which yields the default. The int form has no null to return, so it gives the default for
    // both.
    const std::map<std::string, std::optional<std::string>> withNull{{"null", std::nullopt}, {"n", "7"}};
    EXPECT_EQ(Extensions::get(withNull, "null", std::optional<std::string>("d")),
              std::nullopt);  // stored null
    EXPECT_EQ(Extensions::get(withNull, "missing", "d"), std::optional<std::string>("d"));
    EXPECT_EQ(Extensions::get(withNull, "null", 5), 5);
    EXPECT_EQ(Extensions::get(withNull, "n", 5), 7);
}

TEST(ExtensionsTest, ReflectBounceMirrorsSlidesOrLeavesAlone) {
    struct Case {
        Vec2 direction, normal;
        float pct;
        Vec2 expected;
    };
    // Only a direction pointing against the normal is changed: it gains -(1 + pct) * dot * normal.
    // With (1, -1), normal (0, 1) and pct 0.5 the dot product is -1, so y becomes -1 + 1.5 = 0.5.
    // The normal is not brought to unit length: with (0, 2) the dot product is -2 and y becomes -1
    // + 2 * 2 * 2 = 7.
    const Case cases[] = {
        {{1, -1}, {0, 1}, 1.0f, {1, 1}}, {{1, -1}, {0, 1}, 0.0f, {1, 0}}, {{1, -1}, {0, 1}, 0.5f, {1, 0.5f}},
        {{1, 1}, {0, 1}, 1.0f, {1, 1}},  {{1, 0}, {0, 1}, 1.0f, {1, 0}},  {{0, -1}, {0, 2}, 1.0f, {0, 7}},
    };
    for (const auto& c : cases) {
        Vec2 got = Extensions::ReflectBounce(c.direction, c.normal, c.pct);
        EXPECT_NEAR(got.x, c.expected.x, 1e-6f) << c.direction.x << "," << c.direction.y << " pct " << c.pct;
        EXPECT_NEAR(got.y, c.expected.y, 1e-6f) << c.direction.x << "," << c.direction.y << " pct " << c.pct;
        Vec3 got3 = Extensions::ReflectBounce(Vec3(c.direction), Vec3(c.normal), c.pct);
        EXPECT_NEAR(got3.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(got3.y, c.expected.y, 1e-6f);
        EXPECT_EQ(got3.z, 0.0f);
    }
}

TEST(ExtensionsTest, SetColorsDerivesTheStatesAndKeepsMultiplierAndFade) {
    testing_support::TestEngine t;
    auto& button = t.scene().createRect("b").addComponent<engine::Button>();
    engine::ColorBlock block = button.colors();
    // These two values are set before the call so that a helper which built a fresh color block
    // would lose them and fail below.
    block.colorMultiplier = 1.5f;
    block.fadeDuration = 0.25f;
    button.setColors(block);

    const engine::Color normal{0.2f, 0.4f, 0.6f, 1.0f};
    Extensions::setColors(button, normal);
    const auto& c = button.colors();
    EXPECT_EQ(c.normalColor, normal);
    EXPECT_EQ(c.highlightedColor, Colors::lighter(normal, 1));
    // Pressed is one step darker and disabled two. For this blue the value 0.6 falls to 0.48 when
    // pressed and to 0.36 when disabled, where the saturation also drops to 0.8 of its former
    // amount.
    EXPECT_EQ(c.pressedColor, Colors::darker(normal, 1));
    EXPECT_EQ(c.disabledColor, Colors::darker(normal, 2));
    EXPECT_EQ(c.colorMultiplier, 1.5f);
    EXPECT_EQ(c.fadeDuration, 0.25f);
}
