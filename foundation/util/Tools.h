#pragma once

#include <any>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
class SceneObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace foundation {

// General operations with no state: match-rule reading, alpha show and hide, the dragging
// finger, rectangle overlap and small list and geometry helpers.
class Tools {
public:
    // A match rule as a number, or `def` when it is missing, null, not text or unreadable.
    // Rules are read in the invariant format, never the device's, so that every player of a
    // match reads the same values; non-finite values and magnitudes above 1e9 keep `def`, and
    // so does integer text with a decimal part. The map holds texts, optional texts (a stored
    // null), or values of any type (std::any, where only text counts).
    template <class Map>
    static int getInt(std::string_view label, const Map& data, int def) {
        auto text = textOf(data, label);
        if (!text) return def;
        auto value = ruleInt(*text);
        return value ? *value : def;
    }
    template <class Map>
    static float getFloat(std::string_view label, const Map& data, float def) {
        auto text = textOf(data, label);
        if (!text) return def;
        auto value = ruleFloat(*text);
        return value ? *value : def;
    }

    // The entry under `label` when it is present, not null and of type T; `def` otherwise.
    // Any JSON number serves a floating T; an integral T needs an integer that fits.
    template <class T>
    static T parseJson(std::string_view label, const nlohmann::json& data, T def) {
        if (!data.is_object()) return def;
        auto it = data.find(std::string(label));
        if (it == data.end() || it->is_null()) return def;
        const nlohmann::json& v = *it;
        try {
            if constexpr (std::is_same_v<T, nlohmann::json>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v.is_boolean() ? v.get<bool>() : def;
            } else if constexpr (std::is_integral_v<T>) {
                return fitsIntegral<T>(v) ? v.get<T>() : def;
            } else if constexpr (std::is_floating_point_v<T>) {
                return v.is_number() ? v.get<T>() : def;
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v.is_string() ? v.get<std::string>() : def;
            } else {
                return v.get<T>();
            }
        } catch (const nlohmann::json::exception&) {
            return def;
        }
    }

    // Exchanges two elements; the indices are range-checked (std::out_of_range) unless equal.
    template <class T>
    static void Swap(std::vector<T>& list, int i, int j) {
        if (i == j) return;
        using std::swap;
        swap(list.at(index(i)), list.at(index(j)));
    }

    // -1 when the rectangles are apart, else the distance between their centres. Touching edges
    // and corners count as overlapping.
    static float RectOverlap(engine::Rect rect1, engine::Rect rect2);
    // The same on the world rectangles of two UI elements.
    static float RectOverlap(const engine::RectTransform& trans1, const engine::RectTransform& trans2);
    // The same after shifting each world rectangle by its own object's world position.
    static float RectOverlap2(const engine::RectTransform& trans1, const engine::RectTransform& trans2);
    // The point of the segment a..b nearest to p.
    static engine::Vec3 ClosestPoint(engine::Vec3 a, engine::Vec3 b, engine::Vec3 p);
    static float MinDist(engine::Vec3 a, engine::Vec3 b, engine::Vec3 p);

    // Show and Hide set alpha to 1 or 0 and never touch activation. On a scene object: its own
    // alpha group when it has one, else its own UI graphic; children are not looked at.
    // Missing arguments are ignored.
    static void Show(engine::SceneObject* obj);
    static void Show(engine::CanvasGroup* group);
    static void Show(engine::Graphic* graphic);
    static void Show(engine::SpriteRenderer* sprite);
    static void Hide(engine::SceneObject* obj);
    static void Hide(engine::CanvasGroup* group);
    static void Hide(engine::Graphic* graphic);
    static void Hide(engine::SpriteRenderer* sprite);
    static void setAlpha(engine::Graphic* graphic, float alpha);
    static void setAlpha(engine::SceneObject* obj, float alpha);
    static void setAlpha(engine::Transform* transform, float alpha);

    // The finger that drags: the mouse without touches; the first touch for a negative id;
    // the touch with that id, or the last touch when none has it.
    static engine::Vec2 getDragInputPos(int dragFinger = -1);
    // A screen input position in the frame of the UI parent of `xform`. Throws
    // std::invalid_argument when the parent is not a UI rectangle.
    static engine::Vec2 getLocalInputPos(const engine::Transform& xform, engine::Vec2 inputPos,
                                         float accelX = 1.0f, float accelY = 1.0f);
    // Spaces a run of events at least minDelay seconds of scene time apart: the wait before
    // this event, with lastTime moved to when it will happen.
    static float getDelayTime(float& lastTime, float minDelay);

    // The number rules of getInt and getFloat on one text.
    static std::optional<int> ruleInt(std::string_view text);
    static std::optional<float> ruleFloat(std::string_view text);

private:
    static std::size_t index(int i) {
        return i < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(i);
    }

    template <class T>
    static bool fitsIntegral(const nlohmann::json& v) {
        if (v.is_number_unsigned())
            return v.get<unsigned long long>() <=
                   static_cast<unsigned long long>(std::numeric_limits<T>::max());
        if (!v.is_number_integer()) return false;
        long long n = v.get<long long>();
        if constexpr (std::is_unsigned_v<T>) {
            return n >= 0 && static_cast<unsigned long long>(n) <= std::numeric_limits<T>::max();
        } else {
            return n >= static_cast<long long>(std::numeric_limits<T>::min()) &&
                   n <= static_cast<long long>(std::numeric_limits<T>::max());
        }
    }

    static std::optional<std::string_view> text(const std::string& value) { return value; }
    static std::optional<std::string_view> text(const std::optional<std::string>& value) {
        if (!value) return std::nullopt;
        return std::string_view(*value);
    }
    static std::optional<std::string_view> text(const std::any& value) {
        if (auto* s = std::any_cast<std::string>(&value)) return std::string_view(*s);
        if (auto* s = std::any_cast<const char*>(&value); s && *s) return std::string_view(*s);
        return std::nullopt;
    }
    template <class Map>
    static std::optional<std::string_view> textOf(const Map& data, std::string_view label) {
        auto it = data.find(std::string(label));
        if (it == data.end()) return std::nullopt;
        return text(it->second);
    }
};

}  // namespace foundation
