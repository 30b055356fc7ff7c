#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/AppModel.h"
#include "app/config/VarnexBuildConfig.h"
#include "app/services/Ads.h"
#include "app/services/Analytics.h"
#include "app/tournament/AppStartup.h"
#include "cards/game/GameSession.h"
#include "cards/table/CardStack.h"
#include "engine/base/Clock.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/MatchGames.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::MatchGame;

// The scenes lay their tables out at a card size of their own, and the controllers size the
// dealt cards on the first frame: the two must agree, or the outlines of the empty piles frame
// cards of another size. An outline is drawn 8 table units larger than its card on each side.
constexpr float outlineRoom = 16.0f;

struct Row {
    const MatchGame* game;
};
void PrintTo(const Row& row, std::ostream* out) { *out << row.game->name; }

std::vector<Row> rows() {
    std::vector<Row> out;
    for (const MatchGame& game : testing_support::matchGames()) out.push_back({&game});
    return out;
}

class SceneCardSizeTest : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        app::Analytics::resetClassState();
        app::Ads::resetClassState();
        app::VarnexBuildConfig::Instance().TourneyEnabled = false;
        app::VarnexBuildConfig::Instance().ActiveConfig = game().product;
        cards::GameSession::setActiveGame(nullptr);
        engine::WallClock::setFixed(engine::WallClock::TimePoint(std::chrono::hours(24 * 20500)));
        t.engine.store().setInt(game().helpKey, 5);
        game().registerScenes(t.engine);
        t.engine.scenes().add(app::AppModel::HomeScene(), [](engine::Scene& scene) { app::buildAppStartup(scene); });
    }
    void TearDown() override {
        engine::WallClock::reset();
        cards::GameSession::setActiveGame(nullptr);
        app::VarnexBuildConfig::Instance().TourneyEnabled = true;
        app::Analytics::resetClassState();
        app::Ads::resetClassState();
    }

    static const MatchGame& game() { return *GetParam().game; }

    // Every object of the scene named `name` + "Slot" and every pile, active or not.
    void collect(engine::SceneObject& object) {
        const std::string& name = object.name();
        if (name.size() > 4 && std::string_view(name).substr(name.size() - 4) == "Slot") slots.push_back(&object);
        if (auto* pile = object.getComponent<cards::CardStack>()) piles.push_back(pile);
        for (engine::SceneObject* child : object.children()) collect(*child);
    }

    testing_support::TestEngine t{1.0f / 60.0f};
    std::vector<engine::SceneObject*> slots;
    std::vector<cards::CardStack*> piles;
};

TEST_P(SceneCardSizeTest, TheEmptyPilesOutlinesFrameTheDealtCards) {
    t.engine.scenes().loadNow(app::AppModel::GameScene(game().product));
    t.step(240);
    for (engine::SceneObject* root : t.engine.scene().roots()) collect(*root);
    ASSERT_FALSE(slots.empty());

    const cards::CardStack* dealt = nullptr;
    for (const cards::CardStack* pile : piles)
        if (pile->numCards() > 0 && pile->sceneObject().activeInHierarchy()) dealt = pile;
    ASSERT_NE(dealt, nullptr) << "no card dealt";
    // In table units, the units the scene lays out in.
    const float unit = dealt->transform().lossyScale().x;
    const engine::Vec2 card = dealt->getCardSize() / unit;

    for (const engine::SceneObject* slot : slots) {
        const engine::Vec2 framed = slot->rectTransform()->sizeDelta() - engine::Vec2{outlineRoom, outlineRoom};
        EXPECT_NEAR(framed.x, card.x, 0.01f) << slot->name();
        // Quintan places its piles by the room a card has down, 1 % more than the card's height.
        if (std::string_view(game().name) != "Quintan") {
            EXPECT_NEAR(framed.y, card.y, 0.01f) << slot->name();
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<Row>& info) {
    std::string name;
    for (char ch : std::string(info.param.game->name))
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, SceneCardSizeTest, ::testing::ValuesIn(rows()), caseName);

}  // namespace
