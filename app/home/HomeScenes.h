#pragma once

#include <string>
#include <vector>

#include "app/config/AppModel.h"
#include "app/home/HomeIntro.h"
#include "app/home/HomeScreenController.h"

namespace engine {
class Engine;
class Input;
class KeyValueStore;
class PictureRegistry;
class Scene;
class SceneManager;
}  // namespace engine

namespace app {

// What the home scenes hand to their components: scene loads, the stored settings, the back
// key and the pictures.
struct HomeSceneServices {
    engine::SceneManager& scenes;
    engine::KeyValueStore& store;
    const engine::Input& input;
    engine::PictureRegistry& pictures;
};

// The home scenes of the catalogue, each with the products whose panels it carries: the name
// the catalogue gives it, whether it is laid out for a landscape window, and the operation its
// solo Play button is bound to.
struct HomeSceneKind {
    std::string name;
    std::vector<AppModel::GameConfig> products;
    bool landscape = false;
    void (HomeScreenController::*play)() = &HomeScreenController::PlayCurrent;
};
const std::vector<HomeSceneKind>& homeSceneKinds();

// The name of the object of every home scene that holds the promotions: a strip along
// the bottom of the screen, under the play buttons.
inline constexpr const char* promotionAnchorName = "PromotionAnchor";

// Builds one home scene; every builder starts with the app's start-up objects. A product with an
// intro in `intros` shows that intro instead of the shared title and card fan.
void buildHomeScene(engine::Scene& scene, const HomeSceneServices& services, const HomeSceneKind& kind,
                    const HomeIntros& intros = {});

// Registers every home scene with the engine's scene manager, wired to the engine's store,
// input and pictures, with the games' own intros.
void registerHomeScenes(engine::Engine& engine, HomeIntros intros = {});

}  // namespace app
