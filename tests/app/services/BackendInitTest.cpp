/*
 * Follows BackendInit frame by frame: creating the component starts a dependency check, the check
 * completes at the end of a frame, and the registered callbacks run in the next frame's step. The
 * callback list and the initialized flag are static, so they outlive a scene and a later
 * BackendInit picks up what is still waiting. Registered notes carry their frame number, which
 * lets the tests check order and timing together. Failed checks, throwing callbacks and events
 * sent too early are covered as well.
 */
#include "app/services/BackendInit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/services/RemoteConfigCommon.h"
#include "app/services/ServicesFixture.h"

using platform::BackendLogLevel;
using platform::BackendParameter;
using platform::DependencyStatus;

namespace app::test {
namespace {

class BackendInitTest : public ServicesFixture {
protected:
    // Registers a callback that notes the frame it ran in under `name`.
    void registerNote(const std::string& name) {
        // The name is captured by copy, and the frame is read when the callback runs, not when it
        // is registered: "a@2" means that a ran in frame 2.
        BackendInit::postInitCallbacks.push_back(
            [this, name] { ran.push_back(name + "@" + std::to_string(t.frame())); });
    }

    std::vector<std::string> ran;
};

TEST_F(BackendInitTest, StartsTheBackendOnCreationAndRunsTheCallbacksOnceOnTheFrameAfterTheCheck) {
    registerNote("a");
    registerNote("b");
    auto& init = addBackendInit();

    // No frame has been stepped yet, so the log line, the log level and the check all come from
    // creating the component.
    EXPECT_EQ(log.texts(engine::LogLevel::Info),
              std::vector<std::string>{"BackendInit start initialization."});
    EXPECT_EQ(backend->logLevels(), std::vector<BackendLogLevel>{BackendLogLevel::Debug});
    EXPECT_EQ(backend->dependencyChecks(), 1);
    EXPECT_FALSE(BackendInit::initialized);

    t.step();  // frame 1: the check completes after the per-frame step
    EXPECT_TRUE(BackendInit::initialized);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "BackendInit initialization complete!"));
    EXPECT_EQ(backend->deliveredEventNames(), std::vector<std::string>{"app_open"});
    EXPECT_TRUE(ran.empty());

    // Frames 2 to 4 are stepped, though the callbacks are due in frame 2; the extra frames would
    // reveal a second run.
    t.step(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"a@2", "b@2"}));
    EXPECT_TRUE(BackendInit::postInitCallbacks.empty());
    EXPECT_FALSE(init.enabled()) << "its per-frame step is switched off once the callbacks ran";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(os->quitCount(), 0);
}

class BackendInitFailureTest : public BackendInitTest,
                               public ::testing::WithParamInterface<DependencyStatus> {};

TEST_P(BackendInitFailureTest, LogsAndQuitsButStillCountsAsDoneSendsAppOpenAndRunsTheCallbacks) {
    const DependencyStatus status = GetParam();
    // Has to be set before addBackendInit(), because creating the component starts the check.
    backend->setDependencyOutcome(status);
    registerNote("after");
    addBackendInit();

    t.step();
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              std::vector<std::string>{std::string("Could not resolve all Backend dependencies: ") +
                                       platform::dependencyStatusName(status) + ".  QUITTING"});
    EXPECT_EQ(os->quitCount(), 1);
    EXPECT_TRUE(t.engine.quitRequested());
    EXPECT_TRUE(BackendInit::initialized);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "BackendInit initialization complete!"));
    // The size is asserted first, so the index below is never used on an empty list.
    ASSERT_EQ(backend->events().size(), 1u);
    EXPECT_EQ(backend->events()[0].name, "app_open") << "sent, though the back-end itself drops it";

    // The callbacks keep to the same timing as after a successful check, running in frame 2 even
    // though a quit has been requested.
    t.step();
    EXPECT_EQ(ran, std::vector<std::string>{"after@2"}) << "the app has not closed yet";
}

INSTANTIATE_TEST_SUITE_P(EveryFailure, BackendInitFailureTest,
                         ::testing::Values(DependencyStatus::Missing, DependencyStatus::Disabled,
                                           DependencyStatus::UpdateRequired, DependencyStatus::Updating,
                                           DependencyStatus::PermissionDenied, DependencyStatus::Invalid),
                         [](const auto& info) {
                             // GoogleTest builds the test name from this text, so each status
                             // needs a distinct name made of letters, digits or underscores.
                             return std::string(platform::dependencyStatusName(info.param));
                         });

TEST_F(BackendInitTest, AThrowingCallbackIsLoggedAndTheOnesAfterItAreDropped) {
    registerNote("first");
    BackendInit::postInitCallbacks.push_back([] { throw std::runtime_error("callback broke"); });
    // Stands after the throwing callback in the list, so it neither runs nor waits for a later
    // frame: the list is empty afterwards.
    registerNote("dropped");
    initialiseBackend();
    t.step(2);

    EXPECT_EQ(ran, std::vector<std::string>{"first@2"});
    EXPECT_TRUE(log.contains(engine::LogLevel::Exception, "callback broke"));
    EXPECT_TRUE(BackendInit::postInitCallbacks.empty());
}

TEST_F(BackendInitTest, CallbacksRegisteredLaterWaitForTheNextBackendInitAndRunOnItsFirstFrame) {
    // The builder runs when the scene is loaded, giving the new scene a BackendInit and a starter
    // of its own.
    t.engine.scenes().add("next", [](engine::Scene& scene) {
        scene.create("backend").addComponent<BackendInit>();
        scene.create("starter").addComponent<RemoteConfigCommon>();
    });
    initialiseBackend();
    // Lets the first BackendInit go through its empty list and switch its step off, so that
    // "waits" is registered too late for it.
    t.step();
    registerNote("waits");
    t.step(3);
    EXPECT_TRUE(ran.empty()) << "without a BackendInit that still steps, the callback waits";

    t.engine.scenes().load("next");
    t.step();  // loaded at the frame's end
    // The scene arrives at the end of this frame, so its components take their first step in
    // loadedAt + 1. The initialized flag is still set from the first check, which is why the
    // callback need not wait for the new one.
    int64_t loadedAt = t.frame();
    EXPECT_TRUE(ran.empty());
    t.step();
    EXPECT_EQ(ran, std::vector<std::string>{"waits@" + std::to_string(loadedAt + 1)});
    EXPECT_TRUE(backend->remoteConfig().fetchPending())
        << "the new scene's starter ran on the same first frame";
    // The new component makes its own check even though the flag was already set, and a second
    // app_open follows from it.
    EXPECT_EQ(backend->dependencyChecks(), 2);
    t.step();
    EXPECT_EQ(backend->deliveredEventNames(), (std::vector<std::string>{"app_open", "app_open"}));
}

TEST_F(BackendInitTest, EventsAndUserPropertiesBeforeTheCheckAreDroppedWithAWarning) {
    addBackendInit();
    BackendInit::Track("game Start", {BackendParameter::text("mode", "klondike")});
    BackendInit::SetUserProperty("theme", "dark");
    EXPECT_EQ(log.texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"Backend not initialized yet, cannot track event [game Start]",
                                        "Backend not initialized yet, cannot setUserProperty [theme]"}));
    EXPECT_TRUE(backend->events().empty());
    EXPECT_TRUE(backend->userProperties().empty());

    t.step();
    BackendInit::Track("game Start", {BackendParameter::text("mode", "klondike")});
    BackendInit::SetUserProperty("theme", "dark");
    // The two entries are app_open and the later "game Start"; the early calls were dropped, not
    // stored for sending afterwards.
    ASSERT_EQ(backend->events().size(), 2u);
    EXPECT_EQ(backend->events()[1].parameters,
              std::vector<BackendParameter>{BackendParameter::text("mode", "klondike")});
    EXPECT_TRUE(backend->events()[1].delivered);
    ASSERT_EQ(backend->userProperties().size(), 1u);
    EXPECT_TRUE(backend->userProperties()[0].delivered);
}

}  // namespace
}  // namespace app::test
