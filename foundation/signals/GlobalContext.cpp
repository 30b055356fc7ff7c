/*
 * Keeps one component alive across scene loads and routes binding requests to the signal manager
 * created under it. Until a manager exists, requests wait in a queue; registration creates the
 * manager, gives it the signal types and then binds the queued objects.
 */
#include "foundation/signals/GlobalContext.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Engine.h"

namespace foundation {

using SimpleSignals::SignalManager;

void GlobalContext::onCreate() {
    if (theInstance && theInstance.get() != this) {
        // Destroys the whole scene object, so any other components on a duplicate's object go with
        // it.
        scene().destroy(sceneObject());
        return;
    }
    sceneObject().keepAcrossLoads();
    theInstance = this;
}

GlobalContext& GlobalContext::instance() {
    if (GlobalContext* kept = theInstance.get()) return *kept;
    engine::SceneObject& object = engine::Engine::current().scene().create("GlobalContext");
    GlobalContext& made = object.addComponent<GlobalContext>();
    // Inside a scene builder onCreate waits for the builder to finish; the instance is needed now.
    if (!theInstance) {
        // When the delayed onCreate runs, it finds itself in theInstance and so does not take
        // itself for a duplicate.
        object.keepAcrossLoads();
        theInstance = &made;
    }
    return made;
}

void GlobalContext::RegisterSignals(std::unique_ptr<SimpleSignals::SignalContext> signalContext) {
    GlobalContext& kept = instance();
    const std::string name = "SignalManager";
    engine::SceneObject& child = kept.scene().create(name, &kept.sceneObject());
    SignalManager& manager = child.addComponent<SignalManager>();
    engine::Log::info("Create " + name);
    // Set before the queue is drained, so a bind requested during the loop goes straight to the
    // manager instead of growing the list being iterated.
    signalManager_ = &manager;
    manager.RegisterSignalTypes(std::move(signalContext));
    if (!instanceList || instanceList->empty()) return;
    for (const auto& queued : *instanceList)
        // An object destroyed while it waited has nothing left to bind.
        if (engine::Object* o = queued.get()) SignalManager::BindSignals(signalManager_, *o);
    instanceList->clear();
}

void GlobalContext::BindSignals(engine::Object& o) {
    if (signalManager_) {
        SignalManager::BindSignals(signalManager_, o);
        return;
    }
    if (!instanceList) instanceList.emplace();
    instanceList->emplace_back(o);
}

void GlobalContext::UnbindSignals(engine::Object& o) {
    if (signalManager_) {
        SignalManager::UnbindSignals(signalManager_, o);
        return;
    }
    if (!instanceList) return;
    // Removes the first match only: an object queued twice still has one request waiting.
    auto it = std::find(instanceList->begin(), instanceList->end(), engine::Ref<engine::Object>(o));
    if (it != instanceList->end()) instanceList->erase(it);
}

}  // namespace foundation
