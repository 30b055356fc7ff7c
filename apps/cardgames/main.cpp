#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/config/AppModel.h"
#include "app/config/VarnexBuildConfig.h"
#include "app/services/ServicesStartup.h"
#include "app/tournament/MultiplayerModel.h"
#include "app/tournament/VarnexMatchDelegate.h"
#include "app/tournament/VarnexTourneyDelegateCommon.h"
#include "apps/cardgames/ContentDownloads.h"
#include "apps/cardgames/Options.h"
#include "apps/cardgames/Scenes.h"
#include "apps/cardgames/Services.h"
#include "apps/cardgames/StartScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/store/DataFolders.h"
#include "engine/store/KeyValueStore.h"
#include "platform/tourney/LocalTourney.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void onStopSignal(int) { stopRequested = 1; }

int run(const cardgames::Options& options) {
    auto folders = options.dataDir ? engine::DataFolders::underRoot(*options.dataDir)
                                   : engine::DataFolders::forApp("cardgames");
    folders.create();
    engine::Log::setFile(folders.state / "cardgames.log");
    // The terminal carries what went wrong; the log file has every step.
    engine::Log::setStderrLevel(engine::LogLevel::Warning);
    // Without a seed every run plays new deals; the engine's generator alone starts the same each time.
    engine::Random::seedShared(options.seed ? *options.seed : std::random_device{}());

    // After the log file is open, so a damaged build configuration is in the log too.
    options.overrideBuild(app::VarnexBuildConfig::Instance());
    const bool landscape = app::AppModel::OrientationLandscape(app::AppModel::ActiveConfig());

    engine::Engine engine;
    engine.setStore(std::make_unique<engine::KeyValueStore>(folders.data / "store.json"));
    const bool windowed = !options.headless && !options.screenshot;
    cardgames::Services services(folders, !windowed);
    cardgames::ContentDownloads downloads(folders.cache / "downloads", engine.store());

    cardgames::registerScenes(engine);
    app::ServicesStartup::configure(
        {std::string(app::AppModel::nameOf(app::AppModel::ActiveConfig())),
         [](std::string_view name) { return app::AppModel::AppTitle(*app::AppModel::configNamed(name)); },
         &app::AppModel::TourneyEnabled});
    app::MultiplayerModel::link({app::AppModel::TourneyEnabled, [] {
                                     return std::shared_ptr<platform::MatchDelegate>(
                                         app::VarnexTourneyDelegateCommon::instance);
                                 }});
    // The platform exists with tournaments on or off: games register their match delegate either way.
    platform::TourneyOptions tourneyOptions = options.tourney;
    tourneyOptions.enabled = app::AppModel::TourneyEnabled();
    auto tourney = tourneyOptions.install(engine.scenes(), folders.state);
    const auto start = cardgames::chooseStartScene(options.scene, engine.scenes());
    if (!start.error.empty()) {
        std::fprintf(stderr, "cardgames: %s\n", start.error.c_str());
        return 2;
    }
    engine::Log::info(start.notice.empty() ? cardgames::startLine(start.name) : start.notice);

    // The window and the sound come before the first scene, so nothing a scene plays or asks
    // of the screen on creation is lost; offscreen and headless runs keep play state silently.
    std::unique_ptr<engine::SdlBackend> window;
    if (windowed) {
        try {
            window = std::make_unique<engine::SdlBackend>(
                engine, engine::SdlBackend::Options{.landscape = landscape});
        } catch (const engine::SdlNoDisplay& e) {
            std::fprintf(
                stderr,
                "cardgames: %s; run with --headless (no window) or --screenshot FILE.png (draw offscreen)\n",
                e.what());
            return 1;
        }
    }
    engine::AudioSystem audio(engine.scene(), windowed ? std::make_unique<engine::SdlAudioDevice>() : nullptr,
                              engine::Resources::find("assets").value_or("assets"));

    // The offscreen picture, like the window, sets the screen's size before the first scene reads it.
    std::unique_ptr<engine::SdlOffscreen> offscreen;
    if (options.screenshot) {
        const int shortSide = engine::SdlBackend::portraitWidth;
        const int longSide = engine::SdlBackend::portraitHeight;
        offscreen = std::make_unique<engine::SdlOffscreen>(engine, landscape ? longSide : shortSide,
                                                           landscape ? shortSide : longSide);
    }

    engine.scenes().loadNow(start.name);

    if (offscreen) {
        offscreen->step(static_cast<int>(std::min<int64_t>(options.frames.value_or(1), 1 << 30)));
        offscreen->savePng(*options.screenshot);
        return 0;
    }
    // Ctrl-C and a polite kill end the run between frames, so the store is saved.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    if (window) {
        window->run([] { return stopRequested != 0; });
        return 0;
    }
    engine::HeadlessBackend backend(engine);
    for (int64_t frame = 0; !stopRequested && !engine.quitRequested(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        backend.step();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = cardgames::parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "cardgames: %s\n\n%s", parsed.error.c_str(), cardgames::usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(cardgames::usage().c_str(), stdout);
        return 0;
    }
    try {
        return run(parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cardgames: %s\n", e.what());
        return 1;
    }
}
