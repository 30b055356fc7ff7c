#pragma once

#include <memory>
#include <string>

#include "app/config/AppModel.h"
#include "app/config/VarnexBuildConfig.h"
#include "app/screens/AlertDialog.h"
#include "app/tournament/MultiplayerModel.h"
#include "app/tournament/VarnexMatchDelegate.h"
#include "app/tournament/VarnexTourneyDelegateCommon.h"
#include "cards/game/ScoreSummaryView.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "platform/metrics/RecordingEngineAnalytics.h"
#include "platform/tourney/FakeTourney.h"
#include "platform/tourney/TourneyPlatform.h"
#include "tests/games/pyramid/PyramidTable.h"

namespace pyramid_testing {

// The Pyramid table over a tournament platform stand-in and a recording analytics back-end;
// `tourney` switches the build's tournament mode on for the whole test.
class PyramidMatchTable : public PyramidTable {
protected:
    void SetUp() override {
        PyramidTable::SetUp();
        platform::EngineAnalytics::install(analytics);
        app::VarnexBuildConfig::Instance().TourneyEnabled = tourney;
        app::VarnexTourneyDelegateCommon::lastMatchInfo.reset();
        // Called from SetUp() and not from a constructor, so a derived fixture's override is the
        // one that runs.
        installPlatform();
        app::MultiplayerModel::link({app::AppModel::TourneyEnabled, [] {
                                         return std::shared_ptr<platform::MatchDelegate>(
                                             app::VarnexTourneyDelegateCommon::instance);
                                     }});
        // The home scene is registered here so that leaving the game has somewhere to go, and
        // homeLoads counts the arrivals.
        t.engine.scenes().add(app::AppModel::HomeScene(), [this](engine::Scene& scene) {
            app::buildAppStartup(scene);
            ++homeLoads;
        });
    }
    // The model is unlinked before the platform goes, and the base fixture is torn down last
    // because SetUp() started with it.
    void TearDown() override {
        app::MultiplayerModel::link({});
        platform::TourneyPlatform::install(nullptr);
        app::VarnexTourneyDelegateCommon::lastMatchInfo.reset();
        platform::EngineAnalytics::install(nullptr);
        PyramidTable::TearDown();
    }
    virtual void installPlatform() { platform::TourneyPlatform::install(fake); }

    // A button of a screen overlay (a pop-up, the lobby), tapped where it lies.
    static engine::Vec2 overlayPoint(const engine::Button* button) {
        // An overlay button's position is used directly as the pointer position, unlike a table
        // card's, which goes through screenOf().
        const engine::Vec3 at = button->transform().position();
        return {at.x, at.y};
    }
    void backKey() {
        t.pointer.key(engine::Key::Back);
        t.step();
    }
    // The dialog's button that shows `label`.
    static engine::Button* dialogButton(const app::AlertDialog* dialog, const std::string& label) {
        // The text must match exactly, and the first match wins. The result is null when no button
        // has the label, so callers check it before tapping.
        for (auto* button : dialog->sceneObject().getComponentsInChildren<engine::Button>())
            for (auto* text : button->sceneObject().getComponentsInChildren<engine::TextLabel>())
                if (text->text() == label) return button;
        return nullptr;
    }
    cards::ScoreSummaryView* summary() const { return game->scoreSummaryView.get(); }
    static std::string text(const engine::Ref<engine::TextLabel>& label) {
        return label ? label->text() : "";
    }
    // The loop runs to the end, so the latest "game Done" event is returned, or null if there is
    // none. The pointer refers to the recorder's own data.
    const platform::MetricProperties* doneEvent() const {
        const platform::MetricProperties* found = nullptr;
        for (const auto& e : analytics->events())
            if (e.name == "game Done") found = &e.parameters;
        return found;
    }

    // SetUp() reads this, so a derived fixture has to set it in its constructor.
    bool tourney = false;
    int homeLoads = 0;
    std::shared_ptr<platform::FakeTourney> fake = std::make_shared<platform::FakeTourney>();
    std::shared_ptr<platform::RecordingEngineAnalytics> analytics =
        std::make_shared<platform::RecordingEngineAnalytics>();
};

}  // namespace pyramid_testing
