#pragma once

#include <deque>
#include <memory>

#include "engine/base/Clock.h"
#include "engine/base/Device.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/PictureRegistry.h"
#include "engine/routine/SequenceScheduler.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// The engine: one per process, reached through Engine::current(). Backends (headless or
// SDL) drive it by calling frame() and deliver app pause and resume between frames.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    SequenceScheduler& sequences() { return sequences_; }
    Scene& scene() { return scene_; }
    SceneManager& scenes() { return scenes_; }
    // Kept in memory until the app gives it a file. Saved at the end of every frame that
    // changed it, on app pause, and when the engine shuts down.
    KeyValueStore& store() { return *store_; }
    Device& device() { return device_; }
    Input& input() { return input_; }
    EventSystem& events() { return events_; }
    // The pictures images and sprites name; the renderers draw from it.
    PictureRegistry& pictures() { return pictures_; }
    void setStore(std::unique_ptr<KeyValueStore> store);

    // One whole frame. The order below is the engine's contract; nothing else in the
    // engine decides what runs when.
    void frame(float unscaledFrameTime);
    bool inFrame() const { return inFrame_; }

    // Delivered between frames: at once outside a frame, after it when asked during one.
    // Several asked within one frame arrive after it in the order asked.
    void setAppPaused(bool paused);
    bool appPaused() const { return paused_; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void deliverPendingPauses();
    void deliverPause(bool paused);

    Clock clock_;
    Device device_;
    SequenceScheduler sequences_;
    Scene scene_;
    SceneManager scenes_;
    std::unique_ptr<KeyValueStore> store_;
    Input input_;
    EventSystem events_;
    PictureRegistry pictures_;
    bool inFrame_ = false;
    bool paused_ = false;
    std::deque<bool> pendingPauses_;
    bool quitRequested_ = false;
};

}  // namespace engine
