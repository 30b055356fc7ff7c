/*
 * Swaps process-wide services for recorders and fakes while one test runs, then takes them out
 * again. SetUp builds on the sound fixture, clears static state, installs the doubles and ends
 * with a Klondike build without tournaments. A test then drives the app and reads back what was
 * recorded, for instance through events(). Because the services are global, TearDown has to undo
 * each installation, or the next test would meet this one's doubles.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/config/AppModel.h"
#include "app/config/VarnexBuildConfig.h"
#include "app/services/Analytics.h"
#include "app/services/BackendInit.h"
#include "app/tournament/MultiplayerModel.h"
#include "platform/backend/RecordingBackend.h"
#include "platform/metrics/RecordingEngineAnalytics.h"
#include "platform/os/RecordingOs.h"
#include "platform/social/RecordingSocial.h"
#include "platform/tourney/FakeTourney.h"
#include "platform/tourney/TourneyPlatform.h"
#include "tests/app/sound/SoundTestSupport.h"

namespace hometest {

// The sound fixture with recording stand-ins for what a home screen reaches outside the app:
// the mobile back-end, the analytics, the social SDK, the operating system's quit and the tournament
// platform, and the build configuration in the test's hands.
class HomeFixture : public soundtest::SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        app::Analytics::resetClassState();
        app::BackendInit::resetClassState();
        platform::Backend::install(backend);
        platform::EngineAnalytics::install(analytics);
        platform::Social::install(social);
        platform::OsService::install(os);
        platform::TourneyPlatform::install(tourney);
        // The flag is asked of AppModel on each call, not captured here, so the link need not be
        // made again when a test changes the build.
        app::MultiplayerModel::link({[] { return app::AppModel::TourneyEnabled(); }, [] { return nullptr; }});
        use(app::AppModel::GameConfig::Klondike, false);
    }
    // Undoes SetUp in roughly reverse order; the base fixture goes last because it was set up
    // first.
    void TearDown() override {
        app::MultiplayerModel::link({});
        platform::TourneyPlatform::install(nullptr);
        platform::OsService::install(nullptr);
        platform::Social::install(nullptr);
        platform::EngineAnalytics::install(nullptr);
        platform::Backend::install(nullptr);
        app::BackendInit::resetClassState();
        app::Analytics::resetClassState();
        app::VarnexBuildConfig::unload();
        SoundFixture::TearDown();
    }

    // Replaces the whole configuration: fields other than these two take their defaults, whatever
    // an earlier call had set.
    static void use(app::AppModel::GameConfig product, bool tournament) {
        app::VarnexBuildConfig build;
        build.ActiveConfig = product;
        build.TourneyEnabled = tournament;
        app::VarnexBuildConfig::install(build);
    }

    std::vector<std::string> events() const {
        std::vector<std::string> names;
        for (const auto& e : analytics->events()) names.push_back(e.name);
        return names;
    }

    // The events after the first `count`.
    std::vector<std::string> eventsSince(size_t count) const {
        // A count past the end is cut to the size: with 3 events, 2 gives the last one and 5 gives
        // an empty list.
        auto all = events();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size())), all.end()};
    }

    std::shared_ptr<platform::RecordingBackend> backend = std::make_shared<platform::RecordingBackend>();
    std::shared_ptr<platform::RecordingEngineAnalytics> analytics =
        std::make_shared<platform::RecordingEngineAnalytics>();
    std::shared_ptr<platform::RecordingSocial> social = std::make_shared<platform::RecordingSocial>();
    std::shared_ptr<platform::RecordingOs> os = std::make_shared<platform::RecordingOs>();
    std::shared_ptr<platform::FakeTourney> tourney = std::make_shared<platform::FakeTourney>();
};

}  // namespace hometest
