#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class SequenceScheduler;
class Clock;
struct Device;

// Every scene object of the running app, kept ones included, and the component hooks
// that run over them each frame.
class Scene {
public:
    // The scene is shown on `device` and timed by the scheduler's clock; components reach both
    // through their scene rather than through a global engine.
    Scene(SequenceScheduler& sequences, const Device& device);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    // An object with a RectTransform, for UI.
    SceneObject& createRect(std::string name, SceneObject* parent = nullptr);

    // Deferred to the end of the frame: until then the target still answers normally.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Immediate: hooks run now and every Ref to the target tests false on return.
    void destroyNow(SceneObject& object);
    void destroyNow(Component& component);

    // Defers onCreate (and the onEnable after it) of everything created until the
    // outermost batch closes, so that builders can wire fields before components wake.
    class Batch {
    public:
        explicit Batch(Scene& scene) : scene_(scene) { scene_.beginBatch(); }
        ~Batch() { scene_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Scene& scene_;
    };
    void beginBatch() { ++batchDepth_; }
    void endBatch();

    const std::vector<SceneObject*>& roots() const { return roots_; }
    // The first active object with this name, searching roots depth-first.
    SceneObject* find(std::string_view name) const;
    template <class T>
    T* findObjectOfType() const;
    size_t objectCount() const { return objects_.size(); }

    SequenceScheduler& sequences() const { return sequences_; }
    const Clock& clock() const;
    const Device& device() const { return device_; }

    // Frame phases, called by the engine in its fixed order.
    void runFirstFrames();
    void runFrame();
    void runLateFrame();
    void deliverAppPause(bool paused);
    // The last pause state delivered: what a component made now should assume.
    bool appPaused() const { return appPaused_; }
    void flushDestroyed();
    // Destroys every root not kept across loads.
    void unloadScene();
    // Destroys everything, kept objects included (engine shutdown).
    void destroyAll();

private:
    friend class SceneObject;
    friend class Component;

    SceneObject& make(std::string name, SceneObject* parent, bool rect);
    void registerComponent(Component& component);
    void updateActiveState(SceneObject& object);
    void applyActive(SceneObject& object, bool active);
    void activate(Component& component);
    void deactivate(Component& component);
    void wake(Component& component);
    void enable(Component& component);
    void disable(Component& component);
    void release(Component& component);
    void detach(SceneObject& object);
    void invoke(Component& component, void (Component::*hook)(), const char* hookName);
    void runHooks(std::vector<Component*>& list, void (Component::*hook)(), const char* hookName,
                  bool Component::*hasHook);
    void pruneReleased();

    SequenceScheduler& sequences_;
    const Device& device_;
    bool appPaused_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> components_;
    // Subsets of components_, in its order, so that a frame walks only what may act: those
    // not started yet, and the started ones whose frame hooks are not known to be empty.
    std::vector<Component*> unstarted_;
    std::vector<Component*> frameHooks_;
    std::vector<Component*> lateFrameHooks_;
    std::vector<Component*> startedNow_;  // of the current first-frame pass
    bool mayStart_ = false;               // a component was enabled since the last pass
    std::vector<Ref<Component>> createQueue_;
    std::vector<Ref<SceneObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    std::vector<std::unique_ptr<SceneObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    int batchDepth_ = 0;
    bool componentsHaveHoles_ = false;
};

template <class T>
T* Scene::findObjectOfType() const {
    for (auto* c : components_)
        if (c && c->sceneObject().activeInHierarchy())
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

}  // namespace engine
