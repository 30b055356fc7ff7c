/*
 * Stateless helpers that read the engine's input, device and clock or work on their arguments
 * alone. The Show, Hide and setAlpha overloads for scene objects, graphics and sprites meet in two
 * local helpers, which replace alpha and nothing else. The rectangle tests on UI elements reduce
 * them to world bounds before comparing, and MinDist builds on ClosestPoint. The two rule parsers
 * reject a bad text with an empty result, leaving the choice of default to the caller.
 */
#include "foundation/util/Tools.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/Culture.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteRenderer.h"
#include "foundation/util/Extensions.h"

namespace foundation {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {

// Rule values beyond this are typos or attacks, never a setting a match means.
constexpr double ruleLimit = 1e9;

template <class Item>
void setColorAlpha(Item* item, float alpha) {
    if (!item) return;
    // The color is read, changed and written back whole, so red, green and blue survive.
    engine::Color c = item->color();
    c.a = alpha;
    item->setColor(c);
}

void setObjectAlpha(engine::SceneObject* obj, float alpha) {
    if (!obj) return;
    // A group takes precedence and ends the search, so a graphic on the same object keeps its own
    // alpha. An object with neither is left as it is.
    if (auto* group = obj->getComponent<engine::CanvasGroup>()) {
        group->setAlpha(alpha);
        return;
    }
    setColorAlpha(obj->getComponent<engine::Graphic>(), alpha);
}

float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

std::optional<int> Tools::ruleInt(std::string_view text) {
    auto value = engine::Culture::parseInt(text);
    // Widened to double first, because the absolute value of the lowest int does not fit in an
    // int.
    if (!value || std::abs(static_cast<double>(*value)) > ruleLimit) return std::nullopt;
    return value;
}

std::optional<float> Tools::ruleFloat(std::string_view text) {
    // Checked before narrowing: 1000000001 would round to exactly 1e9 as a float.
    auto value = engine::Culture::parseDouble(text);
    // The finite check is needed for NaN, which would pass the limit test since comparing it is
    // always false.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > ruleLimit) return std::nullopt;
    return static_cast<float>(*value);
}

float Tools::RectOverlap(Rect rect1, Rect rect2) {
    // Strict comparisons let touching edges through. Two 10 by 10 rectangles centred at (0,0) and
    // (3,4) overlap and give 5; concentric ones give 0, so callers must test for a negative
    // result, not for zero.
    if (rect2.xMin() > rect1.xMax()) return -1.0f;
    if (rect2.xMax() < rect1.xMin()) return -1.0f;
    if (rect2.yMin() > rect1.yMax()) return -1.0f;
    if (rect2.yMax() < rect1.yMin()) return -1.0f;
    return (rect1.center() - rect2.center()).magnitude();
}

float Tools::RectOverlap(const engine::RectTransform& trans1, const engine::RectTransform& trans2) {
    return RectOverlap(Extensions::worldRect(trans1), Extensions::worldRect(trans2));
}

float Tools::RectOverlap2(const engine::RectTransform& trans1, const engine::RectTransform& trans2) {
    auto shifted = [](const engine::RectTransform& t) {
        Rect r = Extensions::worldRect(t);
        Vec3 p = t.position();
        r.x += p.x;
        r.y += p.y;
        return r;
    };
    return RectOverlap(shifted(trans1), shifted(trans2));
}

Vec3 Tools::ClosestPoint(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 d = b - a;
    float lengthSq = dot(d, d);
    // When a and b coincide there is no direction to project on, and the division below would be
    // by zero.
    if (lengthSq <= 0.0f) return a;
    // The fraction of the way from a to b, held to the segment. With a at 0 and b at 10 on the x
    // axis, p = (4,3,0) gives 0.4 and the point (4,0,0), while an x of 15 gives 1.5, held at 1,
    // which is b.
    float t = std::clamp(dot(p - a, d) / lengthSq, 0.0f, 1.0f);
    return a + d * t;
}

float Tools::MinDist(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 d = p - ClosestPoint(a, b, p);
    return std::sqrt(dot(d, d));
}

void Tools::Show(engine::SceneObject* obj) { setObjectAlpha(obj, 1.0f); }
void Tools::Show(engine::CanvasGroup* group) {
    if (group) group->setAlpha(1.0f);
}
void Tools::Show(engine::Graphic* graphic) { setColorAlpha(graphic, 1.0f); }
void Tools::Show(engine::SpriteRenderer* sprite) { setColorAlpha(sprite, 1.0f); }

void Tools::Hide(engine::SceneObject* obj) { setObjectAlpha(obj, 0.0f); }
void Tools::Hide(engine::CanvasGroup* group) {
    if (group) group->setAlpha(0.0f);
}
void Tools::Hide(engine::Graphic* graphic) { setColorAlpha(graphic, 0.0f); }
void Tools::Hide(engine::SpriteRenderer* sprite) { setColorAlpha(sprite, 0.0f); }

void Tools::setAlpha(engine::Graphic* graphic, float alpha) { setColorAlpha(graphic, alpha); }
void Tools::setAlpha(engine::SceneObject* obj, float alpha) { setObjectAlpha(obj, alpha); }
void Tools::setAlpha(engine::Transform* transform, float alpha) {
    if (transform) setObjectAlpha(transform->sceneObject(), alpha);
}

Vec2 Tools::getDragInputPos(int dragFinger) {
    const engine::Input& input = engine::Engine::current().input();
    const auto& touches = input.touches();
    // Returning here for an empty list is what makes front and back valid below.
    if (touches.empty()) return input.mousePosition();
    if (dragFinger < 0) return touches.front().position;
    for (const auto& touch : touches)
        if (touch.fingerId == dragFinger) return touch.position;
    return touches.back().position;
}

Vec2 Tools::getLocalInputPos(const engine::Transform& xform, Vec2 inputPos, float accelX, float accelY) {
    engine::SceneObject* owner = xform.sceneObject();
    engine::SceneObject* parent = owner ? owner->parent() : nullptr;
    engine::RectTransform* parentRect = parent ? parent->rectTransform() : nullptr;
    // Both a missing parent and one without a RectTransform end here, before anything is
    // dereferenced.
    if (!parentRect) throw std::invalid_argument("getLocalInputPos needs a parent with a RectTransform");

    Rect r = Extensions::worldRect(*parentRect);
    const auto& device = engine::Engine::current().device();
    Vec2 scale{r.width / static_cast<float>(device.screenWidth),
               r.height / static_cast<float>(device.screenHeight)};
    Vec2 span = parentRect->anchorMax() - parentRect->anchorMin();
    // Anchors that span half of an axis double its scale. When they coincide the span is 0 and the
    // scale is kept, which avoids dividing by zero.
    if (span.x > 0.0f) scale.x /= span.x;
    if (span.y > 0.0f) scale.y /= span.y;
    scale.x *= accelX;
    scale.y *= accelY;
    return {(inputPos.x - r.width * 0.5f) * scale.x, (inputPos.y - r.height * 0.5f) * scale.y};
}

float Tools::getDelayTime(float& lastTime, float minDelay) {
    float now = engine::Time::timeSinceSceneLoad();
    float elapsed = now - lastTime;
    if (elapsed < minDelay) {
        // Moves lastTime to the moment this event is due, so calls made close together queue up.
        // With minDelay 0.5, lastTime 10 and now 10.2, the wait is 0.3 and lastTime becomes 10.5;
        // a second call at 10.2 waits 0.8 and moves it to 11. The caller must keep lastTime
        // between calls.
        lastTime = now + (minDelay - elapsed);
        return minDelay - elapsed;
    }
    lastTime = now;
    return 0.0f;
}

}  // namespace foundation
