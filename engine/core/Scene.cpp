#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/core/DrawnChanges.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/routine/SequenceScheduler.h"

namespace engine {

namespace {
// A hook may destroy what a loop walks; a walk over Refs skips the gone without touching them.
template <class Owned>
auto refsTo(const std::vector<Owned>& items) {
    std::vector<Ref<std::remove_reference_t<decltype(*items.front())>>> refs;
    refs.reserve(items.size());
    for (const auto& item : items) refs.emplace_back(&*item);
    return refs;
}
}  // namespace

Scene::Scene(SequenceScheduler& sequences, const Device& device) : sequences_(sequences), device_(device) {}

const Clock& Scene::clock() const { return sequences_.clock(); }

Scene::~Scene() { destroyAll(); }

SceneObject& Scene::create(std::string name, SceneObject* parent) {
    return make(std::move(name), parent, false);
}

SceneObject& Scene::createRect(std::string name, SceneObject* parent) {
    return make(std::move(name), parent, true);
}

SceneObject& Scene::make(std::string name, SceneObject* parent, bool rect) {
    // A parent on its way out would leave the child dangling; the child becomes a root.
    if (parent && (!parent->alive() || parent->destroying_)) {
        Log::error("'" + name + "' made a root: its parent '" + parent->name_ + "' is being destroyed");
        parent = nullptr;
    }
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), rect));
    SceneObject& object = *owned;
    DrawnChanges::note();
    object.ownerIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    object.parent_ = parent;
    if (parent) {
        parent->children_.push_back(&object);
        object.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(&object);
    }
    return object;
}

void Scene::registerComponent(Component& component) {
    if (component.object_->destroying_) {
        // It goes with its object, never woken: a dying object takes nothing new on.
        Log::error("Component " + component.typeName() + " not added: '" + component.name() +
                   "' is being destroyed");
        component.destroying_ = true;
        component.markDestroyed();
        return;
    }
    DrawnChanges::note();
    component.sceneIndex_ = components_.size();
    components_.push_back(&component);
    // It joins the frame walks when it starts, so that a still frame walks past none of the
    // inactive components that never started (pooled copies, hidden parts).
    unstarted_.push_back(&component);
    if (component.object_->activeInHierarchy_) activate(component);
}

void Scene::endBatch() {
    if (--batchDepth_ > 0) return;
    // Components woken here may create more; they join the same pass.
    for (size_t i = 0; i < createQueue_.size(); ++i) {
        Component* c = createQueue_[i].get();
        if (!c) continue;
        c->createQueued_ = false;
        if (!c->created_ && c->object_->activeInHierarchy_) wake(*c);
    }
    createQueue_.clear();
}

void Scene::invoke(Component& component, void (Component::*hook)(), const char* hookName) {
    try {
        (component.*hook)();
    } catch (...) {
        Log::exception(std::current_exception(), std::string(hookName) + " of " + component.typeName() +
                                                     " on '" + component.name() + "'");
    }
}

void Scene::activate(Component& component) {
    if (!component.created_) {
        if (batchDepth_ > 0) {
            if (!component.createQueued_) {
                component.createQueued_ = true;
                createQueue_.emplace_back(&component);
            }
            return;
        }
        wake(component);
        return;
    }
    if (component.enabled_) enable(component);
}

void Scene::wake(Component& component) {
    component.created_ = true;
    invoke(component, &Component::onCreate, "onCreate");
    if (component.alive() && component.enabled_ && component.object_->activeInHierarchy_) enable(component);
}

void Scene::enable(Component& component) {
    if (component.enabledState_ || component.destroying_) return;
    component.enabledState_ = true;
    // Every way of becoming created, active and enabled passes here.
    mayStart_ = true;
    DrawnChanges::note();
    invoke(component, &Component::onEnable, "onEnable");
}

void Scene::disable(Component& component) {
    if (!component.enabledState_) return;
    component.enabledState_ = false;
    DrawnChanges::note();
    invoke(component, &Component::onDisable, "onDisable");
}

void Scene::deactivate(Component& component) {
    sequences_.stopAllOf(&component);
    disable(component);
}

void Scene::updateActiveState(SceneObject& object) {
    bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    applyActive(object, object.activeSelf_ && parentActive);
}

void Scene::applyActive(SceneObject& object, bool active) {
    if (object.activeInHierarchy_ == active || object.destroying_) return;
    object.activeInHierarchy_ = active;
    DrawnChanges::note();
    // Hooks may destroy components or move children away, so the walk goes over what was there.
    // What they add needs no walk: it takes its state from the object as it joins.
    for (const auto& ref : refsTo(object.components_)) {
        Component* c = ref.get();
        if (!c) continue;
        if (active)
            activate(*c);
        else
            deactivate(*c);
        if (object.activeInHierarchy_ != active) return;  // a hook flipped it back
    }
    for (const auto& ref : refsTo(object.children_)) {
        SceneObject* child = ref.get();
        if (child && child->parent_ == &object) applyActive(*child, active && child->activeSelf_);
    }
}

void Scene::destroy(SceneObject& object) {
    if (!object.alive() || object.destroyPending_) return;
    object.destroyPending_ = true;
    pendingObjects_.emplace_back(&object);
}

void Scene::destroy(Component& component) {
    if (!component.alive() || component.destroyPending_) return;
    component.destroyPending_ = true;
    pendingComponents_.emplace_back(&component);
}

void Scene::release(Component& component) {
    sequences_.stopAllOf(&component);
    component.destroying_ = true;
    if (component.created_) invoke(component, &Component::onDestroy, "onDestroy");
    component.markDestroyed();
    // Noted once it is gone, so that nothing looked up from its own onDestroy passes for current.
    DrawnChanges::note();
    if (component.sceneIndex_ < components_.size() && components_[component.sceneIndex_] == &component)
        components_[component.sceneIndex_] = nullptr;
    // The frame lists let go of it before it is freed.
    componentsHaveHoles_ = true;
}

void Scene::destroyNow(Component& component) {
    if (!component.alive() || component.destroying_) return;
    disable(component);
    release(component);
    auto& list = component.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        deadComponents_.push_back(std::move(*it));
        list.erase(it);
    }
}

void Scene::destroyNow(SceneObject& object) {
    if (!object.alive() || object.destroying_) return;
    // The whole tree is marked before any hook runs: a dying node takes no new child or
    // component and lets none of its own go, so the tree collected here is the tree freed.
    std::vector<SceneObject*> tree{&object};
    for (size_t i = 0; i < tree.size(); ++i)
        for (auto* child : tree[i]->children_) tree.push_back(child);
    for (auto* node : tree) node->destroying_ = true;

    for (auto* node : tree) {
        for (const auto& ref : refsTo(node->components_)) {
            if (Component* c = ref.get()) {
                sequences_.stopAllOf(c);
                disable(*c);
            }
        }
    }
    for (auto* node : tree) {
        for (const auto& ref : refsTo(node->components_))
            if (Component* c = ref.get(); c && !c->destroying_) release(*c);
        node->markDestroyed();
    }
    detach(object);
    // The tree is freed at the end of the frame, so code still on the stack that holds a
    // plain pointer into it does not touch freed memory.
    for (auto* node : tree) {
        size_t index = node->ownerIndex_;
        if (index >= objects_.size() || objects_[index].get() != node) continue;
        deadObjects_.push_back(std::move(objects_[index]));
        if (index != objects_.size() - 1) {
            objects_[index] = std::move(objects_.back());
            objects_[index]->ownerIndex_ = index;
        }
        objects_.pop_back();
    }
}

void Scene::detach(SceneObject& object) {
    DrawnChanges::note();
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    object.parent_ = nullptr;
}

SceneObject* Scene::find(std::string_view name) const {
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        if (o->name_ == name) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

void Scene::runFirstFrames() {
    // A pass finds nothing to start unless a component was enabled since the last one. Cleared
    // first, so that what a hook enables during this pass, too late for it, gets the next.
    if (!mayStart_) return;
    mayStart_ = false;
    // Those made by a hook here join the same pass, as they would at the end of components_.
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (c->destroying_ || !c->created_ || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        startedNow_.push_back(c);
        invoke(*c, &Component::onFirstFrame, "onFirstFrame");
    }
    if (startedNow_.empty()) return;
    std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
    // Both lists and startedNow_ are in scene order, which sceneIndex_ follows.
    auto join = [this](std::vector<Component*>& list) {
        auto middle = static_cast<std::ptrdiff_t>(list.size());
        list.insert(list.end(), startedNow_.begin(), startedNow_.end());
        std::inplace_merge(
            list.begin(), list.begin() + middle, list.end(),
            [](const Component* a, const Component* b) { return a->sceneIndex_ < b->sceneIndex_; });
    };
    join(frameHooks_);
    join(lateFrameHooks_);
    startedNow_.clear();
}

void Scene::runHooks(std::vector<Component*>& list, void (Component::*hook)(), const char* hookName,
                     bool Component::*hasHook) {
    // What a hook adds waits for the next frame (it joins when it starts). A released
    // component stays listed (and alive, unfreed) until the end of the frame, so it is skipped
    // by its flag.
    const size_t count = list.size();
    bool emptyFound = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->destroying_ || !c->isActiveAndEnabled()) continue;
        invoke(*c, hook, hookName);
        emptyFound |= !(c->*hasHook);
    }
    if (emptyFound) std::erase_if(list, [&](const Component* c) { return !(c->*hasHook); });
}

void Scene::runFrame() { runHooks(frameHooks_, &Component::onFrame, "onFrame", &Component::frameHook_); }

void Scene::runLateFrame() {
    runHooks(lateFrameHooks_, &Component::onLateFrame, "onLateFrame", &Component::lateFrameHook_);
}

void Scene::deliverAppPause(bool paused) {
    appPaused_ = paused;
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c || !c->created_ || !c->object_->activeInHierarchy_) continue;
        try {
            c->onAppPause(paused);
        } catch (...) {
            Log::exception(std::current_exception(),
                           "onAppPause of " + c->typeName() + " on '" + c->name() + "'");
        }
    }
}

void Scene::flushDestroyed() {
    // onDestroy hooks may ask for more destroys; they are honoured in the same flush.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& ref : components)
            if (auto* c = ref.get()) destroyNow(*c);
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& ref : objects)
            if (auto* o = ref.get()) destroyNow(*o);
    }
    pruneReleased();
    deadComponents_.clear();
    deadObjects_.clear();
}

void Scene::pruneReleased() {
    if (!componentsHaveHoles_) return;
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
    auto released = [](const Component* c) { return c->destroying_; };
    std::erase_if(unstarted_, released);
    std::erase_if(frameHooks_, released);
    std::erase_if(lateFrameHooks_, released);
    componentsHaveHoles_ = false;
}

void Scene::unloadScene() {
    std::vector<SceneObject*> doomed;
    for (auto* root : roots_)
        if (!root->kept_) doomed.push_back(root);
    for (auto* root : doomed) destroyNow(*root);
}

void Scene::destroyAll() {
    while (!roots_.empty()) destroyNow(*roots_.back());
    pendingObjects_.clear();
    pendingComponents_.clear();
    createQueue_.clear();
    components_.clear();
    unstarted_.clear();
    startedNow_.clear();
    mayStart_ = false;
    frameHooks_.clear();
    lateFrameHooks_.clear();
    componentsHaveHoles_ = false;
    deadComponents_.clear();
    deadObjects_.clear();
}

}  // namespace engine
