#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

class TransitionView;

// The app-wide start-up component. The first one made lives for the whole run and, on its first
// frame, adds the frame-rate monitor, initialises haptics and installs the curtain in its scene's
// pop-up layer. Every later copy (a scene loaded later that carries one) installs the curtain in
// its own scene's pop-up layer and removes itself, so the app-wide services are set up once and
// every such scene has its curtain.
//
// Keeping keeps a whole root tree, so the component belongs on a root object of its own; the
// scene sets `popupCanvas` and `transitionViewPerfab` before the component wakes.
class SingletonManager : public engine::Component {
public:
    static inline engine::Ref<SingletonManager> instance;

    float deviceMonitorUpdateDelay = 0.2f;
    bool deviceMonitorAlwaysOn = true;
    engine::Ref<engine::Canvas> popupCanvas;
    // Builds a curtain under the given parent.
    std::function<TransitionView&(engine::Scene&, engine::SceneObject* parent)> transitionViewPerfab;

    // Activates the first curtain under the layer (the layer itself first, then depth-first,
    // inactive ones included) and draws it above its siblings, or makes one there. Nothing
    // without a layer.
    void InitializeTransitionView(engine::Canvas* popupCanvas);

protected:
    void onCreate() override;
    void onFirstFrame() override;

private:
    bool copy_ = false;
};

}  // namespace app
