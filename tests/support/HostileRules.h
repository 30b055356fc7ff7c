#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/config/AppModel.h"
#include "app/tournament/MultiplayerModel.h"
#include "cards/game/GameSession.h"
#include "engine/base/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/tourney/LocalTourney.h"
#include "platform/tourney/ResultsFile.h"
#include "platform/tourney/TourneyLobby.h"
#include "tests/support/GameTable.h"
#include "tests/support/LocalTourneyLobby.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// What a hostile match organiser puts in a match's rules, written as the match file holds them.
// None of them is a finite number in a rule's range, so every rule keeps its default.
struct HostileRuleValue {
    const char* name;
    std::string json;
};

inline const std::vector<HostileRuleValue>& hostileRuleValues() {
    static const std::vector<HostileRuleValue> values = {
        {"zero", "0"},
        {"minus one", "-1"},
        {"a billion", "1e9"},
        {"1e308", "1e308"},
        {"a huge integer", "123456789012345678901234567890"},
        {"a huge negative integer", "-98765432109876543210"},
        {"past the 32-bit integers", "2147483648"},
        {"a word", "\"abc\""},
        {"empty text", "\"\""},
        {"a thousands separator", "\"1,000\""},
        {"NaN", "\"NaN\""},
        {"infinity", "\"inf\""},
        {"minus infinity", "\"-Infinity\""},
        {"a billion as text", "\"1e9\""},
        // The match file takes numbers and texts only; a platform that sends a nested value
        // hands it over as its text.
        {"a nested table", "\"{\\\"RoundTime\\\": 60}\""},
        {"a nested list", "\"[240, 60]\""},
        {"two days", "172800"},
    };
    return values;
}

// One match per hostile value ("h0", "h1", ...), each setting every rule of `rules` to it.
inline std::string hostileMatchFile(const std::vector<std::string>& rules) {
    std::string text = "{\"matches\": [";
    const auto& values = hostileRuleValues();
    for (size_t i = 0; i < values.size(); ++i) {
        std::string set;
        for (const auto& rule : rules) set += (set.empty() ? "\"" : ", \"") + rule + "\": " + values[i].json;
        text += (i ? ", " : "") + std::string("{\"id\": \"h") + std::to_string(i) +
                "\", \"name\": \"Hostile\", \"seed\": " + std::to_string(11 + i) + ", \"rules\": {" + set +
                "}, \"cash\": true, \"entryCash\": \"1.00\"}";
    }
    return text + "]}";
}

// A game's matches over the local tournament with every rule the game reads set to each
// hostile value in turn, played the way a player plays them: from the lobby into the game, the
// clock checked, End Game, the summary, Submit, and the results line back in the lobby.
//
//     class GolfHostileRules : public HostileRulesMatch<GolfSolitaireGameController> {
//     protected:
//         GolfHostileRules() : HostileRulesMatch(GameConfig::GolfSolitaire, "FTUE_seen", {"RoundTime"}) {}
//         void registerScenes() override { golf::registerScenes(t.engine); }
//     };
template <class Controller>
class HostileRulesMatch : public GameMatchTable<Controller> {
protected:
    HostileRulesMatch(app::AppModel::GameConfig config, std::string helpKey, std::vector<std::string> rules)
        : GameMatchTable<Controller>(config, std::move(helpKey)), config_(config), rules_(std::move(rules)) {
        this->tourney = true;
    }

    void installPlatform() override {
        local = installLocalTourney(this->t.engine.scenes(), folder.path(), hostileMatchFile(rules_));
    }
    // The back key; a game without one opens its end dialog its own way.
    virtual void openEndDialog() { this->backKey(); }

    // Every hostile match in turn; `round` is the round a match plays by default.
    void playEveryHostileMatch(float round) {
        const auto& values = hostileRuleValues();
        for (size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(testing::Message()
                         << "every rule set to " << values[i].name << " (" << values[i].json << ")");
            playMatch("h" + std::to_string(i), round);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }

private:
    void playMatch(const std::string& id, float round) {
        auto& t = this->t;
        t.engine.scenes().loadNow(app::AppModel::HomeScene());
        app::MultiplayerModel::Launch();
        t.step();
        auto* lobby = t.scene().template findObjectOfType<platform::TourneyLobby>();
        ASSERT_TRUE(lobby);
        ASSERT_TRUE(lobby->playButton(id)) << "the lobby took the match: " << lobby->errorText();
        // The list runs past the screen's foot; the lobby is the platform's, not under test.
        lobby->play(id);
        for (int frame = 0; frame < 3 && t.engine.scenes().activeScene() != app::AppModel::GameScene(config_);
             ++frame)
            t.step();
        ASSERT_EQ(t.engine.scenes().activeScene(), app::AppModel::GameScene(config_)) << "the game starts";
        this->game = Controller::instance.get();
        ASSERT_TRUE(this->game);
        this->run(6.0f);  // the deal
        EXPECT_FLOAT_EQ(this->game->timeMax, round) << "the clock shows the default round";
        EXPECT_TRUE(std::isfinite(this->game->timeNow) && this->game->timeNow > 0.0f &&
                    this->game->timeNow <= round)
            << this->game->timeNow;

        openEndDialog();
        this->run(0.5f);
        engine::Button* confirm = endGameButton();
        ASSERT_TRUE(confirm) << "the end dialog opens with its End Game button";
        this->tap(this->overlayPoint(confirm));
        ASSERT_TRUE(this->game->gameDone) << "End Game ends the game";
        for (const float end = this->now() + 15.0f; !this->summary()->isVisible && this->now() < end;)
            t.step();
        ASSERT_TRUE(this->summary()->isVisible) << "End Game brings the summary";
        this->run(8.0f);  // the rows, then the buttons fade in
        const std::string shown = this->text(this->summary()->finalValue);
        const auto final = engine::Culture::parseInt64(removeCommas(shown));
        ASSERT_TRUE(final) << shown;
        // An ended-at-once game at the default points: far from what a score can hold.
        EXPECT_GE(*final, 0);
        EXPECT_LT(*final, 1'000'000) << "every point value kept its default";

        this->tap(this->overlayPoint(this->summary()->submitBtn.get()));
        this->run(1.0f);
        const auto line = platform::ResultsFile(local->resultsPath()).readLast();
        ASSERT_TRUE(line) << "Submit reports";
        EXPECT_EQ(line->matchId, id);
        EXPECT_DOUBLE_EQ(line->score, static_cast<double>(*final)) << "the score the summary showed";
        EXPECT_EQ(t.engine.scenes().activeScene(), platform::LocalTourney::lobbySceneName);
    }

    // The end dialog's confirming button, named "End Game" (or "End game") in every game, on
    // show: active, and under no alpha group faded out.
    engine::Button* endGameButton() {
        for (engine::SceneObject* root : this->t.scene().roots()) {
            for (auto* b : root->template getComponentsInChildren<engine::Button>()) {
                std::string name = b->sceneObject().name();
                for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                if (name == "end game" && shown(b->sceneObject())) return b;
            }
        }
        return nullptr;
    }
    static bool shown(const engine::SceneObject& object) {
        for (const engine::SceneObject* o = &object; o; o = o->parent())
            if (auto* group = o->template getComponent<engine::CanvasGroup>();
                group && group->alpha() <= 0.0f)
                return false;
        return true;
    }
    static std::string removeCommas(std::string text) {
        std::erase(text, ',');
        return text;
    }

    app::AppModel::GameConfig config_;
    std::vector<std::string> rules_;

protected:
    engine::test::TempFolder folder;
    std::shared_ptr<platform::LocalTourney> local;
};

}  // namespace testing_support
