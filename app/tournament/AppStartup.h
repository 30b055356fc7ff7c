#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

// What every scene of the app carries first: its pop-up layer (a root canvas above the scene's
// own), the start-up component with the curtain template, the tournament delegate component,
// each on a root of its own since keeping keeps a whole root, and the back-end's start-up
// (whose callbacks registered since the last scene run in this one). In the first scene of
// a run they become the app-wide single instances; in every later one the start-up copy gives
// the scene its curtain and both copies remove themselves. Returns the pop-up layer.
engine::SceneObject& buildAppStartup(engine::Scene& scene);

}  // namespace app
