#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Sequence.h"
#include "engine/routine/SequenceScheduler.h"

namespace engine {

class SceneObject;
class Scene;
class Transform;

// Base of every behaviour attached to a scene object. Every hook is optional.
//   onCreate      once, when its object first becomes active (at creation if active)
//   onEnable      each time it becomes enabled and active in the hierarchy
//   onFirstFrame  once, before its first onFrame, after every onCreate of the same scene load
//   onFrame       every frame while enabled and active in the hierarchy
//   onLateFrame   after every onFrame and step sequence of the frame
//   onDisable     each time it stops being enabled and active
//   onDestroy     once, when destroyed (only if onCreate ran)
//   onAppPause    when the app goes to the background (true) and comes back (false)
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs the sequence's first step now; it then steps once per frame until it ends, or
    // until this component's object is deactivated or destroyed, or it is stopped.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();

    template <class T>
    T* getComponent() const;

    // The demangled class name, for logs.
    std::string typeName() const;

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onFirstFrame() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onAppPause(bool /*paused*/) {}

private:
    friend class Scene;
    friend class SceneObject;

    // Private, so that no override can call these: reaching one means nothing down the line
    // overrides it, and the scene stops calling it every frame.
    virtual void onFrame();
    virtual void onLateFrame();

    SceneObject* object_ = nullptr;
    size_t sceneIndex_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool createQueued_ = false;
    bool enabledState_ = false;  // onEnable ran without a matching onDisable
    bool started_ = false;
    bool destroying_ = false;
    bool destroyPending_ = false;
    bool frameHook_ = true;  // until the empty hook above is reached
    bool lateFrameHook_ = true;
};

}  // namespace engine

// Component::getComponent needs the whole SceneObject; it is defined there.
#include "engine/core/SceneObject.h"
