#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {
class Button;
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

namespace foundation {

// Small null-safe operations on scene objects, their placements and dictionaries. Holds no state.
class Extensions {
public:
    // Sets the object active when it is present and not active itself; a missing or destroyed
    // object is ignored. The argument comes back either way, so calls chain.
    static engine::SceneObject* Activate(engine::SceneObject* obj);
    static engine::Ref<engine::SceneObject> Activate(engine::Ref<engine::SceneObject> obj);
    static engine::SceneObject* Deactivate(engine::SceneObject* obj);
    static engine::Ref<engine::SceneObject> Deactivate(engine::Ref<engine::SceneObject> obj);

    // The axis-aligned bounds of the four world corners, so a rotated element gives the box
    // that encloses it.
    static engine::Rect worldRect(const engine::RectTransform& rect);
    // A plain transform has no corners: its world position, with the x and y of the world
    // point of (1, 1, 1) as width and height.
    static engine::Rect worldRect(const engine::Transform& transform);
    // The corner bounds in screen pixels through the camera; without a camera the corners'
    // world x and y stand as they are. A plain transform gives its worldRect.
    static engine::Rect screenRect(const engine::RectTransform& rect, const engine::Camera* camera);
    static engine::Rect screenRect(const engine::Transform& transform, const engine::Camera* camera);
    // The world position, with the local size carried into world space as a direction.
    static engine::Rect screenBounds(const engine::RectTransform& rect);

    template <class Container>
    requires requires(const Container& c) { std::size(c); }
    static bool isValidIndex(const Container* container, int index) {
        return container && index >= 0 && static_cast<std::size_t>(index) < std::size(*container);
    }
    template <class Container>
    requires requires(const Container& c) { std::size(c); }
    static bool isValidIndex(const Container& container, int index) {
        return isValidIndex(&container, index);
    }

    // Each walks the children from the last to the first and returns the argument.
    static engine::Transform* DeactivateChildren(engine::Transform* transform);
    // Deferred to the end of the frame.
    static engine::Transform* DestroyChildren(engine::Transform* transform);
    static engine::Transform* DestroyChildrenImmediate(engine::Transform* transform);

    template <class Map, class Key>
    static void Increment(Map& map, const Key& key) {
        ++map[key];
    }
    template <class Map, class Key>
    static void Decrement(Map& map, const Key& key) {
        --map[key];
    }

    // Typed reads from a dictionary of texts. The mapped type is a text, or an optional text
    // where a stored value may be null. The text form returns what is stored, null included;
    // the others return the default for a missing, null or unreadable value. Numbers are read
    // in the invariant format, never the device's.
    template <class Map>
    static typename Map::mapped_type get(const Map& data, std::string_view label,
                                         typename Map::mapped_type def) {
        auto it = data.find(key(label));
        return it == data.end() ? def : it->second;
    }
    // Without it a text literal default would pick the bool form.
    template <class Map>
    static typename Map::mapped_type get(const Map& data, std::string_view label, const char* def) {
        return get(data, label, typename Map::mapped_type(std::string(def)));
    }
    template <class Map>
    static bool get(const Map& data, std::string_view label, bool def) {
        auto text = textOf(data, label);
        if (!text) return def;
        auto parsed = parseBool(*text);
        return parsed ? *parsed : def;
    }
    template <class Map>
    static int get(const Map& data, std::string_view label, int def) {
        auto text = textOf(data, label);
        if (!text) return def;
        auto parsed = parseInt(*text);
        return parsed ? *parsed : def;
    }
    template <class Map>
    static float get(const Map& data, std::string_view label, float def) {
        auto text = textOf(data, label);
        if (!text) return def;
        auto parsed = parseFloat(*text);
        return parsed ? *parsed : def;
    }

    // Bounces a direction off a surface: 1 mirrors it, 0 slides along the surface. A direction
    // already leaving the surface comes back unchanged. The normal is used as given.
    // The button's state colors from one normal color; multiplier and fade are kept.
    static void setColors(engine::Button& button, engine::Color normal);

    static engine::Vec3 ReflectBounce(engine::Vec3 direction, engine::Vec3 normal, float bouncePct);
    static engine::Vec2 ReflectBounce(engine::Vec2 direction, engine::Vec2 normal, float bouncePct);

    // "True" or "False" in any letter case, blanks around allowed.
    static std::optional<bool> parseBool(std::string_view text);
    static std::optional<int> parseInt(std::string_view text);
    static std::optional<float> parseFloat(std::string_view text);

private:
    static std::string key(std::string_view label) { return std::string(label); }

    static std::optional<std::string_view> text(const std::string& value) { return value; }
    static std::optional<std::string_view> text(const std::optional<std::string>& value) {
        if (!value) return std::nullopt;
        return std::string_view(*value);
    }
    template <class Map>
    static std::optional<std::string_view> textOf(const Map& data, std::string_view label) {
        auto it = data.find(key(label));
        if (it == data.end()) return std::nullopt;
        return text(it->second);
    }
};

}  // namespace foundation
