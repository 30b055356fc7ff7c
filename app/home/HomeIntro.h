#pragma once

#include <functional>
#include <map>

#include "app/config/AppModel.h"

namespace engine {
class PictureRegistry;
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace app {

class HomeAudioModel;
struct HomeProduct;

// Where a game's own home intro is built: in place of the shared title and card fan, so that a
// product never runs two intros. The two holders are empty and shown exactly while the product
// is the active one; the game builds its title art and cards under them and adds the component
// that animates them.
struct HomeIntroSite {
    engine::Scene& scene;
    // Covers the logo's rectangle, anchored at the top middle of the screen.
    engine::SceneObject& title;
    // Covers the card fan's area, between the title and the play buttons.
    engine::SceneObject& cards;
    // The camera that home cards look from when they tell which side faces it.
    engine::Transform& camera;
    engine::PictureRegistry& pictures;
    HomeAudioModel& audio;
    const HomeProduct& product;
};

using HomeIntro = std::function<void(const HomeIntroSite&)>;
// The games that bring a home intro of their own, by product.
using HomeIntros = std::map<AppModel::GameConfig, HomeIntro>;

}  // namespace app
