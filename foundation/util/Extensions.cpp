/*
 * Helpers for scene objects, rectangles, bounce vectors, text parsing and button colors, none of
 * which keeps state between calls. The rectangle functions for a RectTransform mostly share
 * cornerBounds and differ in how they project a corner. The child functions share
 * eachChildFromLast and differ in the action they pass. Activation and child helpers accept null
 * and hand back their argument, so calls can be chained.
 */
#include "foundation/util/Extensions.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <vector>

#include "engine/base/Culture.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "foundation/util/Colors.h"

namespace foundation {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {

// Projects the world corners and returns the smallest upright rectangle around them, so a rotated
// rect gives a box larger than itself.
template <class Project>
Rect cornerBounds(const engine::RectTransform& rect, Project project) {
    // Start inverted, with the minimum at the largest float and the maximum at the lowest, so the
    // first corner replaces all four.
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = -std::numeric_limits<float>::max();
    float maxY = -std::numeric_limits<float>::max();
    for (Vec3 corner : rect.worldCorners()) {
        Vec2 p = project(corner);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// A snapshot, so that destroying a child while walking cannot shift the walk.
std::vector<engine::Ref<engine::SceneObject>> childrenOf(const engine::Transform& transform) {
    std::vector<engine::Ref<engine::SceneObject>> out;
    if (auto* owner = transform.sceneObject())
        for (auto* child : owner->children()) out.emplace_back(child);
    return out;
}

// Runs the action on direct children, last to first. A reference that has become null by its turn
// is skipped, since an earlier action may have removed that child.
template <class Action>
engine::Transform* eachChildFromLast(engine::Transform* transform, Action action) {
    if (!transform) return transform;
    auto children = childrenOf(*transform);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* child = it->get()) action(*child);
    return transform;
}

}  // namespace

engine::SceneObject* Extensions::Activate(engine::SceneObject* obj) {
    // An object that is already active is left alone, so setActive is not called without a change.
    // The test reads the object's own flag.
    if (obj && !obj->activeSelf()) obj->setActive(true);
    return obj;
}

engine::Ref<engine::SceneObject> Extensions::Activate(engine::Ref<engine::SceneObject> obj) {
    Activate(obj.get());
    return obj;
}

engine::SceneObject* Extensions::Deactivate(engine::SceneObject* obj) {
    if (obj && obj->activeSelf()) obj->setActive(false);
    return obj;
}

engine::Ref<engine::SceneObject> Extensions::Deactivate(engine::Ref<engine::SceneObject> obj) {
    Deactivate(obj.get());
    return obj;
}

Rect Extensions::worldRect(const engine::RectTransform& rect) {
    return cornerBounds(rect, [](Vec3 corner) { return corner.xy(); });
}

Rect Extensions::worldRect(const engine::Transform& transform) {
    // Overloads are picked by static type, so a RectTransform passed as a plain Transform is
    // recognized here and sent to the corner version.
    if (auto* rect = dynamic_cast<const engine::RectTransform*>(&transform)) return worldRect(*rect);
    Vec3 position = transform.position();
    Vec3 extent = transform.transformPoint({1.0f, 1.0f, 1.0f});
    return {position.x, position.y, extent.x, extent.y};
}

Rect Extensions::screenRect(const engine::RectTransform& rect, const engine::Camera* camera) {
    return cornerBounds(rect, [camera](Vec3 corner) {
        // Without a camera the world x and y are used as they are, which makes the result equal to
        // worldRect.
        return camera ? camera->worldToScreenPoint(corner).xy() : corner.xy();
    });
}

Rect Extensions::screenRect(const engine::Transform& transform, const engine::Camera* camera) {
    if (auto* rect = dynamic_cast<const engine::RectTransform*>(&transform)) return screenRect(*rect, camera);
    return worldRect(transform);
}

// Unlike screenRect, this visits no corners and takes no camera: the origin is the transform's
// position and the size is the rect's own size put through transformVector.
Rect Extensions::screenBounds(const engine::RectTransform& rect) {
    Vec3 position = rect.position();
    Vec2 size = rect.rect().size();
    Vec3 extent = rect.transformVector({size.x, size.y, 0.0f});
    return {position.x, position.y, extent.x, extent.y};
}

engine::Transform* Extensions::DeactivateChildren(engine::Transform* transform) {
    return eachChildFromLast(transform, [](engine::SceneObject& child) { Deactivate(&child); });
}

engine::Transform* Extensions::DestroyChildren(engine::Transform* transform) {
    return eachChildFromLast(transform, [](engine::SceneObject& child) { child.scene().destroy(child); });
}

engine::Transform* Extensions::DestroyChildrenImmediate(engine::Transform* transform) {
    return eachChildFromLast(transform, [](engine::SceneObject& child) { child.scene().destroyNow(child); });
}

// Expects a unit normal. With direction (1, -1, 0) and normal (0, 1, 0), d is -1: bouncePct 1
// gives the full mirror (1, 1, 0), 0.5 gives (1, 0.5, 0), and 0 removes the part going into the
// surface, leaving (1, 0, 0).
Vec3 Extensions::ReflectBounce(Vec3 direction, Vec3 normal, float bouncePct) {
    float d = normal.x * direction.x + normal.y * direction.y + normal.z * direction.z;
    // A positive d means the direction already leaves the surface, and reflecting it would turn it
    // back in.
    if (d > 0.0f) return direction;
    return direction - normal * (d * (1.0f + bouncePct));
}

Vec2 Extensions::ReflectBounce(Vec2 direction, Vec2 normal, float bouncePct) {
    float d = normal.x * direction.x + normal.y * direction.y;
    if (d > 0.0f) return direction;
    return direction - normal * (d * (1.0f + bouncePct));
}

// Accepts true or false in either case with blanks around it, so " True" is true, while "1", "yes"
// and blank text give no value.
std::optional<bool> Extensions::parseBool(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    // Must come before the trim: substr throws when its start is npos.
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    auto equalsIgnoringCase = [text](std::string_view word) {
        // The sizes are compared first because std::equal takes its length from text alone and
        // could run past the end of word. Just the text is lowered, so the word passed in must be
        // lower case.
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

std::optional<int> Extensions::parseInt(std::string_view text) { return engine::Culture::parseInt(text); }

std::optional<float> Extensions::parseFloat(std::string_view text) {
    return engine::Culture::parseFloat(text);
}

void Extensions::setColors(engine::Button& button, engine::Color normal) {
    // Starts from the button's current block so that fields not set below keep their values.
    engine::ColorBlock block = button.colors();
    block.normalColor = normal;
    // The derived colors come out opaque whatever the alpha of normal, since Colors::scaleColor
    // sets it to 1; normalColor keeps its own.
    block.highlightedColor = Colors::lighter(normal, 1);
    block.pressedColor = Colors::darker(normal, 1);
    // Two steps down, so disabled is darker than pressed: value is scaled by 0.6 instead of 0.8,
    // and saturation drops to 0.8 as well.
    block.disabledColor = Colors::darker(normal, 2);
    button.setColors(block);
}

}  // namespace foundation
