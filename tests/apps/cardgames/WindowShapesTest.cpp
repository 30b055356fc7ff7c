// Every product's home screen and game table in windows of other shapes than the design's:
// narrower (a 20:9 phone), squat and landscape. Whatever the shape, every control a player
// can press in the window of the design's shape (some wait off-screen until they slide in)
// lies wholly inside the window.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/config/AppModel.h"
#include "app/config/VarnexBuildConfig.h"
#include "app/services/Ads.h"
#include "app/services/Analytics.h"
#include "apps/cardgames/Scenes.h"
#include "cards/game/GameSession.h"
#include "engine/base/Clock.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "support/TestEngine.h"

namespace {

using app::AppModel;

struct Shape {
    int width, height;
};
const Shape shapes[] = {{540, 960}, {420, 900}, {640, 600}, {960, 540}};

// The root canvas a control draws on.
engine::Canvas* canvasOf(engine::SceneObject& object) {
    engine::Canvas* root = nullptr;
    for (engine::SceneObject* o = &object; o; o = o->parent())
        if (auto* c = o->getComponent<engine::Canvas>(); c && c->enabled()) root = c;
    return root;
}

// Where an object sits in the scene: the names and sibling places from the root down.
std::string pathOf(const engine::SceneObject& object) {
    std::string path = object.name();
    for (const engine::SceneObject* o = &object; o->parent(); o = o->parent()) {
        const auto& siblings = o->parent()->children();
        auto place = std::find(siblings.begin(), siblings.end(), o) - siblings.begin();
        path = o->parent()->name() + "/" + std::to_string(place) + ":" + path;
    }
    return path;
}

// The screen box of a rectangle on `canvas`, from the bottom-left; none when part of it is
// behind the camera.
std::optional<engine::Rect> screenBox(const engine::RectTransform& rect, const engine::Canvas& canvas) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (engine::Vec3 corner : rect.worldCorners()) {
        auto at = canvas.worldToScreen(corner);
        if (!at) return std::nullopt;
        x0 = std::min(x0, at->x);
        y0 = std::min(y0, at->y);
        x1 = std::max(x1, at->x);
        y1 = std::max(y1, at->y);
    }
    return engine::Rect::minMax(x0, y0, x1, y1);
}

// What of `box` the masks above `object` let show: empty when they hide all of it (a page of
// a scroller waiting beside its viewport).
engine::Rect unmasked(const engine::SceneObject& object, const engine::Canvas& canvas, engine::Rect box) {
    for (const engine::SceneObject* o = object.parent(); o; o = o->parent()) {
        auto* mask = o->getComponent<engine::Mask>();
        if (!mask || !mask->enabled() || !o->rectTransform()) continue;
        auto window = screenBox(*o->rectTransform(), canvas);
        if (!window) continue;
        float x0 = std::max(box.xMin(), window->xMin()), y0 = std::max(box.yMin(), window->yMin());
        float x1 = std::min(box.xMax(), window->xMax()), y1 = std::min(box.yMax(), window->yMax());
        box = engine::Rect::minMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    return box;
}

// Each active, pressable button by its path: true when it lies wholly on the screen. The
// texts of those that do not say where they are.
struct Controls {
    std::map<std::string, bool> inside;
    std::map<std::string, std::string> where;
};

Controls controlsOf(engine::Scene& scene, Shape shape) {
    Controls controls;
    const float slack = 0.5f;
    for (engine::SceneObject* root : scene.roots())
        for (engine::Button* button : root->getComponentsInChildren<engine::Button>()) {
            engine::SceneObject& object = button->sceneObject();
            const engine::RectTransform* rect = object.rectTransform();
            engine::Canvas* canvas = canvasOf(object);
            if (!rect || !canvas || !button->isInteractable()) continue;
            auto box = screenBox(*rect, *canvas);
            if (box) {
                *box = unmasked(object, *canvas, *box);
                if (box->width <= 0.0f || box->height <= 0.0f) continue;  // hidden by its masks
            }
            const float x0 = box ? box->xMin() : 0.0f, y0 = box ? box->yMin() : 0.0f;
            const float x1 = box ? box->xMax() : 0.0f, y1 = box ? box->yMax() : 0.0f;
            const bool seen = box.has_value();
            const std::string path = pathOf(object);
            controls.inside[path] = seen && x0 >= -slack && y0 >= -slack &&
                                    x1 <= static_cast<float>(shape.width) + slack &&
                                    y1 <= static_cast<float>(shape.height) + slack;
            controls.where[path] = object.name() + " at (" + std::to_string(static_cast<int>(x0)) + ", " +
                                   std::to_string(static_cast<int>(y0)) + ")-(" +
                                   std::to_string(static_cast<int>(x1)) + ", " +
                                   std::to_string(static_cast<int>(y1)) + ")";
        }
    return controls;
}

class WindowShapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WallClock::setFixed(engine::WallClock::TimePoint(std::chrono::hours(24 * 20500)));
    }
    void TearDown() override {
        app::VarnexBuildConfig::unload();
        cards::GameSession::setActiveGame(nullptr);
        engine::WallClock::reset();
    }

    // The scene's controls after four seconds (its deal or intro over), in a window of `shape`.
    Controls run(AppModel::GameConfig product, const std::string& sceneName, Shape shape) {
        app::Analytics::resetClassState();
        app::Ads::resetClassState();
        cards::GameSession::setActiveGame(nullptr);
        app::VarnexBuildConfig build;
        build.ActiveConfig = product;
        build.TourneyEnabled = false;
        app::VarnexBuildConfig::install(build);
        testing_support::TestEngine t;
        t.engine.device().setScreenSize(shape.width, shape.height);
        cardgames::registerScenes(t.engine);
        if (!t.engine.scenes().has(sceneName)) return {};
        t.engine.scenes().loadNow(sceneName);
        t.step(240);
        return controlsOf(t.scene(), shape);
    }
};

TEST_F(WindowShapesTest, EveryControlOfEveryHomeAndTableLiesInsideTheWindow) {
    for (AppModel::GameConfig product : AppModel::productsWithGameCode()) {
        app::VarnexBuildConfig build;
        build.ActiveConfig = product;
        app::VarnexBuildConfig::install(build);
        const std::string name(AppModel::nameOf(product));
        const Shape design = AppModel::OrientationLandscape(product) ? Shape{960, 540} : Shape{540, 960};
        for (const std::string& scene : {AppModel::HomeScene(), AppModel::GameScene(product)}) {
            const Controls atDesign = run(product, scene, design);
            for (Shape shape : shapes) {
                const Controls here = run(product, scene, shape);
                for (const auto& [path, inside] : atDesign.inside) {
                    if (!inside) continue;
                    auto now = here.inside.find(path);
                    if (now == here.inside.end())
                        ADD_FAILURE() << name << " " << scene << " at " << shape.width << "x" << shape.height
                                      << ": " << atDesign.where.at(path) << " is gone";
                    else if (!now->second)
                        ADD_FAILURE() << name << " " << scene << " at " << shape.width << "x" << shape.height
                                      << ": " << here.where.at(path) << " is off the window (" << path << ")";
                }
            }
        }
    }
}

}  // namespace
