/*
 * Keeps a list of references per template and hands out the first copy that is not active in the
 * scene, building another when none is free. New copies from warmup and getInstance both go
 * through makeCopy, which places them under the pool's parent. No separate record of use is kept:
 * activity alone decides, so a copy switched off by its user is free at once.
 */
#include "foundation/util/PrefabPool.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Engine.h"
#include "foundation/util/Extensions.h"

namespace foundation {

PrefabPool::PrefabPool(engine::Transform* poolParent)
    : parent_(poolParent ? poolParent->sceneObject() : nullptr) {}

void PrefabPool::warmup(const Prefab& prefab, int poolSize) {
    if (poolSize <= 0 || !prefab) return;
    std::vector<engine::Ref<engine::SceneObject>> list;
    list.reserve(static_cast<size_t>(poolSize));
    for (int i = 0; i < poolSize; ++i) {
        engine::SceneObject& copy = makeCopy(prefab);
        // The batch in makeCopy has ended by now, so the copy wakes before it is switched off.
        Extensions::Deactivate(&copy);
        list.emplace_back(copy);
    }
    // Stored only when the whole list is built, so the old list stays in place until then.
    poolDic_[prefab] = std::move(list);
}

engine::SceneObject* PrefabPool::getInstance(const Prefab& prefab) {
    if (!prefab) return nullptr;
    // Creates an empty list for a template seen for the first time. The reference stays valid if
    // the map grows while a copy is being made.
    auto& list = poolDic_[prefab];
    // A copy someone destroyed is skipped rather than handed out.
    for (const auto& ref : list) {
        engine::SceneObject* copy = ref.get();
        if (copy && !copy->activeInHierarchy()) return Extensions::Activate(copy);
    }
    engine::SceneObject& copy = makeCopy(prefab);
    Extensions::Activate(&copy);
    list.emplace_back(copy);
    return &copy;
}

void PrefabPool::deactivateAll(const Prefab& prefab) {
    if (!prefab) return;
    auto it = poolDic_.find(prefab);
    if (it == poolDic_.end()) return;
    for (const auto& ref : it->second) {
        if (engine::SceneObject* copy = ref.get()) {
            Extensions::Deactivate(copy);
            putUnderParent(*copy);
        }
    }
}

void PrefabPool::gatherPrefabs(const Prefab& prefab, const std::vector<engine::SceneObject*>& pool) {
    if (!prefab) return;
    auto& list = poolDic_[prefab];
    for (auto* item : pool) list.emplace_back(item);
}

void PrefabPool::gatherPrefab(const Prefab& prefab, engine::SceneObject* poolItem) {
    if (!prefab) return;
    poolDic_[prefab].emplace_back(poolItem);
}

std::vector<engine::SceneObject*> PrefabPool::instances(const Prefab& prefab) const {
    std::vector<engine::SceneObject*> out;
    auto it = poolDic_.find(prefab);
    if (it != poolDic_.end())
        for (const auto& ref : it->second) out.push_back(ref.get());
    // A destroyed copy keeps its place as null, so callers must check each pointer.
    return out;
}

engine::SceneObject& PrefabPool::makeCopy(const Prefab& prefab) {
    engine::SceneObject* parent = parent_.get();
    engine::Scene& scene = parent ? parent->scene() : engine::Engine::current().scene();
    // The batch inside instantiate ends before the copy has its parent; this outer one spans both
    // steps.
    engine::Scene::Batch wakeUnderParent(scene);  // the copy wakes where it will live
    engine::SceneObject& copy = prefab.instantiate(scene);
    putUnderParent(copy);
    return copy;
}

void PrefabPool::putUnderParent(engine::SceneObject& copy) {
    // keepWorld false: the copy keeps its local placement, as its template laid it out.
    copy.setParent(parent_.get(), false);
}

}  // namespace foundation
