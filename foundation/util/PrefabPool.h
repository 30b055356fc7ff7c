#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/util/Prefab.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace foundation {

// Reusable copies of view templates: short-lived views are switched off and on again instead
// of being made and destroyed. A copy is free while it is not active in the scene, so a user
// hands one back by deactivating it. The pool never destroys a copy.
class PrefabPool {
public:
    // New copies, and those that deactivateAll takes back, go under poolParent (a root when
    // there is none).
    explicit PrefabPool(engine::Transform* poolParent);

    // Replaces the template's list with poolSize new inactive copies; the copies of a replaced
    // list stay in the scene, unknown to the pool. Nothing for no template or a size below 1.
    void warmup(const Prefab& prefab, int poolSize);
    // The first free copy, activated where it is now; or a new active copy under the parent,
    // added to the list. Null for no template.
    engine::SceneObject* getInstance(const Prefab& prefab);
    // Deactivates every copy of the template and puts it back under the parent.
    void deactivateAll(const Prefab& prefab);
    // Adopts existing copies into the template's list, leaving their activity and parent be.
    void gatherPrefabs(const Prefab& prefab, const std::vector<engine::SceneObject*>& pool);
    void gatherPrefab(const Prefab& prefab, engine::SceneObject* poolItem);

    // The template's copies in the order they were added (empty when not pooled).
    std::vector<engine::SceneObject*> instances(const Prefab& prefab) const;

private:
    engine::SceneObject& makeCopy(const Prefab& prefab);
    void putUnderParent(engine::SceneObject& copy);

    std::unordered_map<Prefab, std::vector<engine::Ref<engine::SceneObject>>> poolDic_;
    engine::Ref<engine::SceneObject> parent_;
};

}  // namespace foundation
