/*
 * Runs the path from the home screen into a dealt game through real touches. SetUp registers the
 * home scenes with this game's intro and then the game's own scenes, since pressing Play has to
 * find the game scene by name. The test lets the intro finish, checks its end state, presses Play
 * on the solo panel and waits for the scene change and the deal.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/config/AppModel.h"
#include "app/home/HomeCard.h"
#include "app/home/HomeScenes.h"
#include "cards/table/CardStack.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "games/flenz21/Flenz21GameController.h"
#include "games/flenz21/Flenz21HomeIntro.h"
#include "games/flenz21/Flenz21Scene.h"
#include "tests/app/home/HomeTestSupport.h"

namespace {

using Product = app::AppModel::GameConfig;

// The product's home screen with the game's own intro, as the app registers it.
class Flenz21HomeTest : public hometest::HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        use(Product::Flenz21, false);
        t.engine.device().setScreenSize(540, 960);
        t.engine.store().setInt("FTUE_seen_Flenz21", 1);
        app::registerHomeScenes(t.engine, {{Product::Flenz21, flenz21::buildHomeIntro}});
        flenz21::registerScenes(t.engine);
    }
    engine::SceneObject* find(const std::string& name) { return t.scene().find(name); }
    // Searches depth first below the given object and returns the first match, or null. Starting
    // from the panel matters because other parts of the scene may hold a button of the same name.
    static engine::SceneObject* child(const engine::SceneObject& object, const std::string& name) {
        for (auto* c : object.children()) {
            if (c->name() == name) return c;
            if (auto* deeper = child(*c, name)) return deeper;
        }
        return nullptr;
    }
    void press(const engine::SceneObject& object) {
        // Corners 0 and 2 lie opposite each other, so their average is the middle of the object. A
        // step after the press and another after the release let the engine see the two in
        // separate frames.
        const auto corners = object.rectTransform()->worldCorners();
        t.pointer.touchDown({(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f});
        t.step();
        t.pointer.touchUp();
        t.step();
    }
};

}  // namespace

TEST_F(Flenz21HomeTest, EndToEndTheHomeScreenPlaysItsIntroAndPlayDealsTheGame) {
    t.engine.scenes().loadNow(app::AppModel::HomeScene());
    ASSERT_EQ(t.engine.scenes().activeScene(), "homeSceneFlenz");
    t.step(6 * 60);
    ASSERT_TRUE(find("FlenzBackground")) << "the game's own title art";
    EXPECT_FLOAT_EQ(find("FlenzBackground")->transform().localScale().x, 1.0f);
    for (const char* piece : {"Number2", "Number1", "LetterF", "LetterZ"})
        EXPECT_FLOAT_EQ(find(piece)->transform().localScale().x, 1.0f) << piece;
    EXPECT_TRUE(find("CardSplash")->activeSelf());
    EXPECT_EQ(t.scene().findObjectOfType<app::HomeCard>(), nullptr) << "no shared card fan";

    engine::SceneObject* panel = find("SoloPanel");
    ASSERT_TRUE(panel);
    press(*child(*panel, "Play"));
    // The wait ends as soon as the scene changes and gives up after 180 steps, so a Play button
    // that does nothing fails the check below instead of hanging the test.
    for (int i = 0; i < 180 && t.engine.scenes().activeScene() != flenz21::flenz21SceneName; ++i) t.step();
    ASSERT_EQ(t.engine.scenes().activeScene(), flenz21::flenz21SceneName);
    t.step(6 * 60);
    auto* game = flenz21::Flenz21GameController::instance.get();
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->inputOpen()) << "dealt and waiting for the first tap";
    // Together with the one open card on the waste this makes up the whole deck: 51 + 1 = 52.
    EXPECT_EQ(game->drawStack->numCards(), 51);
    EXPECT_EQ(game->wasteStack->numCards(), 1);
}
