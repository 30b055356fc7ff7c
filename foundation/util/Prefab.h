#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Scene.h"

namespace foundation {

// A view template: a function that builds one copy of the view's object tree as a root of the
// scene and returns it. Copies of a Prefab are the same template (pools key by it); a
// default-made Prefab is no template at all.
class Prefab {
public:
    using Factory = std::function<engine::SceneObject&(engine::Scene&)>;

    Prefab() = default;
    Prefab(std::nullptr_t) {}
    explicit Prefab(Factory build)
        : build_(build ? std::make_shared<const Factory>(std::move(build)) : nullptr) {}

    explicit operator bool() const { return build_ != nullptr; }
    // The copy's components wake once the factory has built and wired the whole tree.
    engine::SceneObject& instantiate(engine::Scene& scene) const {
        engine::Scene::Batch batch(scene);
        return (*build_)(scene);
    }

    bool operator==(const Prefab& other) const { return build_ == other.build_; }
    std::size_t hash() const { return std::hash<const void*>{}(build_.get()); }

private:
    std::shared_ptr<const Factory> build_;
};

}  // namespace foundation

template <>
struct std::hash<foundation::Prefab> {
    std::size_t operator()(const foundation::Prefab& p) const noexcept { return p.hash(); }
};
