/*
 * Fills the process-wide service slots for one test and empties them afterwards. The services and
 * platform hooks keep class-wide state that outlives a test, so SetUp clears that state before it
 * installs the recorders, and TearDown uninstalls them before clearing it again. In between, a
 * test steps the engine and reads what reached the recorders through the members held here.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/Ads.h"
#include "app/services/Analytics.h"
#include "app/services/BackendInit.h"
#include "app/services/RemoteConfigManager.h"
#include "engine/base/Log.h"
#include "platform/backend/RecordingBackend.h"
#include "platform/metrics/RecordingEngineAnalytics.h"
#include "platform/metrics/RecordingMetrics.h"
#include "platform/os/RecordingOs.h"
#include "platform/os/ServiceSettings.h"
#include "support/TestEngine.h"

namespace app::test {

// A headless engine with recording stand-ins for every outside service, and the services'
// class-wide state as at the start of a run.
class ServicesFixture : public ::testing::Test {
protected:
    // Also swaps in empty service settings, so a test that needs keys must install them after this
    // has run.
    static void resetServices() {
        BackendInit::resetClassState();
        RemoteConfigManager::resetClassState();
        Analytics::resetClassState();
        Ads::resetClassState();
        platform::ServiceSettings::install({});
    }

    void SetUp() override {
        resetServices();
        platform::Backend::install(backend);
        platform::Metrics::install(metrics);
        platform::EngineAnalytics::install(engineAnalytics);
        platform::OsService::install(os);
    }

    void TearDown() override {
        platform::OsService::install(nullptr);
        platform::EngineAnalytics::install(nullptr);
        platform::Metrics::install(nullptr);
        platform::Backend::install(nullptr);
        resetServices();
    }

    // A scene object holding a BackendInit.
    BackendInit& addBackendInit(const std::string& name = "backend") {
        return t.create(name).addComponent<BackendInit>();
    }

    // Runs the dependency check to its end (one frame).
    void initialiseBackend() {
        addBackendInit();
        t.step();
    }

    // Declared ahead of the engine, so it is constructed before it and destroyed after it, and is
    // present while the engine comes up and goes down.
    engine::LogCapture log;
    testing_support::TestEngine t;
    std::shared_ptr<platform::RecordingBackend> backend = std::make_shared<platform::RecordingBackend>();
    std::shared_ptr<platform::RecordingMetrics> metrics = std::make_shared<platform::RecordingMetrics>();
    std::shared_ptr<platform::RecordingEngineAnalytics> engineAnalytics =
        std::make_shared<platform::RecordingEngineAnalytics>();
    std::shared_ptr<platform::RecordingOs> os = std::make_shared<platform::RecordingOs>();
};

}  // namespace app::test
