/*
 * Plays seeded random matches inside one engine and turns what it sees into a report. A runner
 * owns the engine, the class-wide set-up and the random player. For each match it goes through the
 * lobby and lets the player act, and every frame of that play passes through one watching callback
 * that notes end events, the summary's text and the moment the match is over. The verdict then
 * compares those notes with the lines added to the results file and with the captured log. The
 * store is checked last, once, after the matches.
 */
#include "tests/support/MatchRun.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/config/VarnexBuildConfig.h"
#include "app/services/Ads.h"
#include "app/services/Analytics.h"
#include "app/services/BackendInit.h"
#include "app/home/HomeScenes.h"
#include "app/home/HomeScreenController.h"
#include "app/tournament/MultiplayerModel.h"
#include "app/tournament/VarnexMatchDelegate.h"
#include "app/tournament/VarnexTourneyDelegateCommon.h"
#include "cards/game/GameController.h"
#include "cards/game/GameSession.h"
#include "cards/game/ScoreSummaryView.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "platform/backend/RecordingBackend.h"
#include "platform/metrics/RecordingEngineAnalytics.h"
#include "platform/os/RecordingOs.h"
#include "platform/social/RecordingSocial.h"
#include "platform/tourney/LocalTourney.h"
#include "platform/tourney/TourneyLobby.h"
#include "platform/tourney/TourneyPlatform.h"
#include "tests/support/RandomPlayer.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

namespace {

// The same id goes into the match file and is asked of the lobby for its Play button, so the two
// have to agree.
constexpr const char* matchId = "m";
// Played seconds of back-key presses a finished game's summary gets to submit.
constexpr double backKeyLimit = 30.0;

// The class-wide state every game scene reads, set up for a run and put back after it as the
// games' test tables do: the build in tournament mode for the game's product, the services
// reset, a fixed wall clock, the product's reference screen, the home screens, the local platform
// with its lobby and recording stand-ins for the analytics, the mobile back-end, the social SDK
// and the operating system.
class MatchWorld {
public:
    // The body runs after the member initialisers, so the recorders exist before they are
    // installed. The order inside matters as well: the store is replaced before the help flag is
    // written, and the match file is written before the platform that is given its path.
    MatchWorld(TestEngine& t, const MatchGame& game, const MatchRunSettings& settings, bool helpSeen) {
        app::Analytics::resetClassState();
        app::Ads::resetClassState();
        app::VarnexBuildConfig::Instance().TourneyEnabled = true;
        app::VarnexBuildConfig::Instance().ActiveConfig = game.product;
        cards::GameSession::setActiveGame(nullptr);
        cards::GameSession::appInForeground = true;
        // The wall clock stands still at one constant moment, so what reads it gets the same
        // answer in every run. Played time is measured on the engine's own clock instead.
        engine::WallClock::setFixed(engine::WallClock::TimePoint(std::chrono::hours(24 * 20500)));
        t.engine.setStore(std::make_unique<engine::KeyValueStore>(settings.folder / "store.json"));
        if (app::AppModel::OrientationLandscape(game.product))
            t.engine.device().setScreenSize(960, 540);
        else
            t.engine.device().setScreenSize(540, 960);
        // A counter of 1 marks the help as seen. Without it the fresh store has no entry under the
        // key, and the game starts as on a first play.
        if (helpSeen) t.engine.store().setInt(game.helpKey, 1);
        game.registerScenes(t.engine);
        app::registerHomeScenes(t.engine);

        app::BackendInit::resetClassState();
        platform::Backend::install(backend);
        platform::EngineAnalytics::install(analytics);
        platform::Social::install(social);
        platform::OsService::install(os);
        app::VarnexTourneyDelegateCommon::lastMatchInfo.reset();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before the next statement hands its path on.
        std::ofstream(settings.folder / "matches.json") << matchFile(game, settings);
        local = std::make_shared<platform::LocalTourney>(platform::LocalTourney::Settings{
            settings.folder / "matches.json", settings.folder, {"p1", "Pat"}});
        platform::TourneyPlatform::install(local);
        platform::TourneyLobby::registerScene(t.engine.scenes(), local);
        // The delegate is looked up at each call, not captured here, so the link follows whichever
        // instance is current at that time.
        app::MultiplayerModel::link({app::AppModel::TourneyEnabled, [] {
                                         return std::shared_ptr<platform::MatchDelegate>(
                                             app::VarnexTourneyDelegateCommon::instance);
                                     }});
    }
    ~MatchWorld() {
        app::MultiplayerModel::link({});
        platform::TourneyPlatform::install(nullptr);
        app::VarnexTourneyDelegateCommon::lastMatchInfo.reset();
        platform::OsService::install(nullptr);
        platform::Social::install(nullptr);
        platform::EngineAnalytics::install(nullptr);
        platform::Backend::install(nullptr);
        app::BackendInit::resetClassState();
        engine::WallClock::reset();
        cards::GameSession::setActiveGame(nullptr);
        cards::GameSession::appInForeground = true;
        app::Analytics::resetClassState();
        app::Ads::resetClassState();
    }
    // A copy would run the destructor a second time and reset the class-wide state under the one
    // still in use.
    MatchWorld(const MatchWorld&) = delete;
    MatchWorld& operator=(const MatchWorld&) = delete;

    std::shared_ptr<platform::LocalTourney> local;
    std::shared_ptr<platform::RecordingEngineAnalytics> analytics =
        std::make_shared<platform::RecordingEngineAnalytics>();
    std::shared_ptr<platform::RecordingBackend> backend = std::make_shared<platform::RecordingBackend>();
    std::shared_ptr<platform::RecordingSocial> social = std::make_shared<platform::RecordingSocial>();
    std::shared_ptr<platform::RecordingOs> os = std::make_shared<platform::RecordingOs>();

private:
    // Cash or points by the seed, so that both kinds of match meet both kinds of player.
    static std::string matchFile(const MatchGame& game, const MatchRunSettings& settings) {
        nlohmann::json match{{"id", matchId}, {"name", "Match"}, {"seed", settings.seed % 1000003}};
        match["rules"] = nlohmann::json::parse(game.rules);
        // Overwrites the row's value, or adds the key where the row has none, as for a game whose
        // rules hold just a "GameMode".
        if (settings.roundTime > 0.0f) match["rules"]["RoundTime"] = settings.roundTime;
        // Seeds 1 and 2 give cash, 3 and 4 points, 5 and 6 cash again. The kind changes every two
        // seeds because the player's temper already changes with odd and even; a plain parity test
        // would tie each temper to one kind.
        match["cash"] = (settings.seed + 1) / 2 % 2 == 1;
        if (match["cash"])
            match["entryCash"] = "1.50";
        else
            match["entryPoints"] = 20;
        return nlohmann::json{{"matches", {match}}}.dump();
    }
};

// The results file's lines that read as results, in order.
std::vector<double> resultScores(const std::filesystem::path& file) {
    std::vector<double> scores;
    // A file that does not exist yet gives no lines and so an empty list, which is what the count
    // before a first match relies on.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a line that is not JSON comes back as a discarded value,
        // fails the object test and is skipped.
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_object() && json.contains("score") && json["score"].is_number())
            scores.push_back(json["score"].get<double>());
    }
    return scores;
}

// Reads a score as the summary prints it: "1,234" gives 1234. Empty text, trailing characters as
// in "12 s", and numbers too large for an int give nothing, so a label that does not hold a plain
// number is never taken for a score.
std::optional<int> parseShown(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ',') digits += c;
    if (digits.empty()) return std::nullopt;
    size_t used = 0;
    try {
        const int value = std::stoi(digits, &used);
        // std::stoi stops quietly at the first character it cannot use, so the count of characters
        // used has to cover the whole text.
        if (used == digits.size()) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Accepts a score stored as an integer or as a double, whose fraction is cut off: 12.9 reads as
// 12. A "score" of another type is passed over and the search goes on.
std::optional<int> scoreOf(const platform::MetricProperties& props) {
    for (const auto& p : props) {
        if (p.name != "score") continue;
        if (const auto* i = std::get_if<int64_t>(&p.value)) return static_cast<int>(*i);
        if (const auto* d = std::get_if<double>(&p.value)) return static_cast<int>(*d);
    }
    return std::nullopt;
}

// What one match showed, frame by frame.
struct MatchWatch {
    // Index of the next event to look at in the recorder's list, which is not emptied between
    // matches.
    size_t eventsSeen = 0;
    int doneEvents = 0;
    std::optional<int> doneScore;
    // Overwritten on every frame whose text can be read, so a score that counts up on screen ends
    // here at its last value.
    std::optional<int> summaryScore;
    bool stuck = false;
    // Kept as text because the controller may be gone with its scene by the time a failure is
    // written.
    std::string lastGameState;
};

// One line on the clock, the input gate and the summary, for failure messages about a match that
// hangs or loses its report.
std::string describe(const cards::GameController& game) {
    std::ostringstream out;
    out << "clock " << game.timeNow << " of " << game.timeMax << (game.timeFlowing ? " running" : " stopped")
        << ", input " << (game.isInputActive() ? "open" : "closed") << ", done " << game.gameDone
        << ", timed out " << game.timedOut();
    if (const auto* summary = game.scoreSummaryView.get())
        out << ", summary " << (summary->isVisible ? "shown" : "not shown");
    return out.str();
}

// Runs the matches of one seed and judges them. The player's callback captures this object's
// address, so a runner has to stay where it was built.
class MatchRunner {
public:
    MatchRunner(const MatchGame& game, const MatchRunSettings& settings)
        : game_(game),
          settings_(settings),
          t_(settings.frameTime),
          // Every third seed meets the help of a first play.
          world_(t_, game, settings, settings.seed % 3 != 0),
          player_(t_, settings.seed, [this] { return step(); }) {}

    // A match that cannot begin, or a verdict that forbids going on, ends the loop early. The
    // store check and the report still follow.
    MatchRunReport run() {
        for (int m = 1; m <= settings_.matches; ++m) {
            if (!begin(m)) break;
            ++report_.matches;
            // Results lines are counted as a difference, because the file holds those of the
            // earlier matches too.
            const size_t linesBefore = resultScores(world_.local->resultsPath()).size();
            watch_ = MatchWatch{};
            // Starts past the events already recorded, so an earlier match's end event is not
            // counted again.
            watch_.eventsSeen = world_.analytics->events().size();
            matchStart_ = t_.engine.clock().unscaledTimeAsDouble();
            // Every other match ends by the back key alone once the game is over: the summary's
            // back path must submit as its button does.
            const bool backOnly = game_.backKeySubmits && (settings_.seed + static_cast<uint64_t>(m)) % 2 == 0;
            while (!over_) {
                // Even a match that must end by the back key is played by the random player until
                // its end event arrives. With seed 1 these are matches 1, 3 and 5, where seed plus
                // match number is even.
                if (!backOnly || watch_.doneEvents == 0) {
                    player_.act();
                    continue;
                }
                // The limit counts from the first pass after the game's end, not from the start of
                // the match; a negative value means no such pass has happened yet.
                if (backSince_ < 0) backSince_ = t_.engine.clock().unscaledTimeAsDouble();
                if (t_.engine.clock().unscaledTimeAsDouble() - backSince_ > backKeyLimit) {
                    fail(m, "the back key did not submit the summary within " + std::to_string(backKeyLimit) +
                                " s (" + watch_.lastGameState + ")");
                    break;
                }
                t_.pointer.key(engine::Key::Back);
                // Leaves up to 15 frames between presses for the scene to respond, and stops
                // sooner once the match is over.
                for (int i = 0; i < 15 && step(); ++i) {
                }
            }
            // Both are cleared here for the next match, whichever way the loop was left.
            backSince_ = -1;
            over_ = false;
            report_.playedSeconds += t_.engine.clock().unscaledTimeAsDouble() - matchStart_;
            if (!judge(m, linesBefore)) break;
        }
        checkStore();
        return report_;
    }

private:
    // From the product's home screen and its tournament button the first time, then from the
    // lobby the last report left on screen.
    bool begin(int m) {
        if (t_.engine.scenes().activeScene() != platform::LocalTourney::lobbySceneName) {
            t_.engine.scenes().loadNow(app::AppModel::HomeScene());
            t_.step(2);
            auto* home = t_.scene().findObjectOfType<app::HomeScreenController>();
            if (!home) return fail(m, "the home screen shows no controller");
            home->PlayMultiplayer();
            // The change of scene takes some frames. The wait is bounded, and if the lobby does
            // not come up the missing Play button below reports it.
            for (int i = 0; i < 30 && t_.engine.scenes().activeScene() != platform::LocalTourney::lobbySceneName; ++i)
                t_.step();
        }
        auto* lobby = t_.scene().findObjectOfType<platform::TourneyLobby>();
        engine::Button* play = lobby ? lobby->playButton(matchId) : nullptr;
        if (!play) return fail(m, "the lobby shows no Play button for the match");
        play->click();
        const std::string scene = app::AppModel::GameScene(game_.product);
        for (int i = 0; i < 10 && t_.engine.scenes().activeScene() != scene; ++i) t_.step();
        if (t_.engine.scenes().activeScene() != scene) return fail(m, "the match did not open " + scene);
        return true;
    }

    // One frame of the match, watched; false once the match is over or has run too long.
    bool step() {
        // Once the match is over no further frame runs, so the rest of a player's action cannot
        // spill into the lobby.
        if (over_) return false;
        t_.step();
        const auto& events = world_.analytics->events();
        for (; watch_.eventsSeen < events.size(); ++watch_.eventsSeen) {
            const auto& e = events[watch_.eventsSeen];
            // A prefix test: rfind from position 0 matches only names that begin with these words,
            // whatever follows them.
            if (e.name.rfind("game Done", 0) != 0) continue;
            ++watch_.doneEvents;
            watch_.doneScore = scoreOf(e.parameters);
        }
        if (auto* summary = t_.scene().findObjectOfType<cards::ScoreSummaryView>())
            if (summary->isVisible && summary->finalValue)
                if (auto shown = parseShown(summary->finalValue->text())) watch_.summaryScore = shown;
        if (auto* game = t_.scene().findObjectOfType<cards::GameController>())
            watch_.lastGameState = describe(*game);
        const bool inGame = t_.engine.scenes().activeScene() == app::AppModel::GameScene(game_.product);
        // Being outside the game scene is not enough while the platform still holds the match,
        // since the report may be on its way. Reaching the home scene ends the watch even then.
        if (!inGame && !world_.local->isMatchInProgress()) over_ = true;
        if (!inGame && t_.engine.scenes().activeScene() == app::AppModel::HomeScene()) over_ = true;
        // Measured on the unscaled clock, so a game that slows or stops its scaled time still runs
        // into the limit.
        if (t_.engine.clock().unscaledTimeAsDouble() - matchStart_ > settings_.matchLimit) {
            watch_.stuck = true;
            over_ = true;
        }
        return !over_;
    }

    // The match's verdict; false when the run cannot go on to another match.
    bool judge(int m, size_t linesBefore) {
        const std::vector<double> lines = resultScores(world_.local->resultsPath());
        const size_t written = lines.size() - linesBefore;
        bool fine = true;
        // The call to fail records the message and returns false, so one assignment both reports
        // and spoils the verdict. Each problem found adds its own entry.
        for (const auto& text : log_.texts(engine::LogLevel::Exception)) fine = fail(m, "exception: " + text);
        // The two ways a report is lost without a word elsewhere: the curtain that carries it never
        // slides, or it reaches a platform that has no match.
        for (const auto& text : log_.texts(engine::LogLevel::Warning))
            if (text.find("'TransitionView' is inactive") != std::string::npos ||
                text.find("score report with no match in progress") != std::string::npos)
                fine = fail(m, "warning: " + text);
        // Emptied so that the next match answers only for what is logged from here on.
        log_.clear();
        if (watch_.doneEvents > 0) ++report_.ended;
        const std::string done =
            "\"game Done\" with score " + (watch_.doneScore ? std::to_string(*watch_.doneScore) : "none");
        // A match without an end is either stuck at the time limit or was left early with nothing
        // written. One left early with a line written falls to the check further down.
        if (watch_.stuck && watch_.doneEvents == 0) {
            fine = fail(m, "the match had not ended after " + std::to_string(settings_.matchLimit) +
                               " s of play (" + watch_.lastGameState + ")");
        } else if (watch_.doneEvents == 0 && written == 0) {
            fine = fail(m, "the match was left without an end and without a report (now in " +
                               t_.engine.scenes().activeScene() + ")");
        }
        if (watch_.doneEvents > 1) fine = fail(m, std::to_string(watch_.doneEvents) + " end events in one match");
        if (watch_.doneEvents > 0 && written == 0)
            fine = fail(m, "the game ended (" + done + ") but no results line was written" +
                               (watch_.stuck ? " in " + std::to_string(settings_.matchLimit) + " s" : "") + " (" +
                               watch_.lastGameState + ")");
        if (written > 1) fine = fail(m, std::to_string(written) + " results lines for one match");
        if (written > 0 && watch_.doneEvents == 0)
            fine = fail(m, "a results line (score " + std::to_string(lines.back()) + ") without an end of game");
        report_.matchLog.push_back(
            "seed " + std::to_string(settings_.seed) + ", match " + std::to_string(m) + ": " +
            (watch_.doneEvents ? done : "no end") + ", summary " +
            (watch_.summaryScore ? std::to_string(*watch_.summaryScore) : "not read") + ", " +
            std::to_string(written) + " results line(s)" + (written ? " (last " + std::to_string(lines.back()) + ")" : "") +
            ", " + std::to_string(static_cast<int>(t_.engine.clock().unscaledTimeAsDouble() - matchStart_)) +
            " s played");
        if (written == 1 && watch_.doneEvents > 0) {
            // The summary is preferred as what the player saw; the end event's score stands in
            // when no summary text could be read.
            const std::optional<int> shown = watch_.summaryScore ? watch_.summaryScore : watch_.doneScore;
            if (shown && lines.back() != *shown)
                fine = fail(m, "the results line says " + std::to_string(lines.back()) + ", the summary showed " +
                                   std::to_string(*shown));
            if (watch_.summaryScore && watch_.doneScore && *watch_.summaryScore != *watch_.doneScore)
                fine = fail(m, done + ", the summary showed " + std::to_string(*watch_.summaryScore));
        }
        // A match still in progress cannot be followed by another.
        return fine || !world_.local->isMatchInProgress();
    }

    // Saves the live store, opens a second one on the same file and compares the best score in
    // both.
    void checkStore() {
        engine::KeyValueStore& live = t_.engine.store();
        live.save();
        // The -1 stands for a missing key. If neither store has the key, both read -1 and agree.
        const int best = live.getInt(game_.highScoreKey, -1);
        // Created before the second store, so that it hears the errors logged while that one
        // loads.
        engine::LogCapture reload;
        engine::KeyValueStore again(settings_.folder / "store.json");
        std::string why;
        if (reload.count(engine::LogLevel::Error) > 0) why = reload.texts(engine::LogLevel::Error).front();
        // A file with this mark in its name replaces the reason found so far, as it tells which
        // file was set aside.
        for (const auto& entry : std::filesystem::directory_iterator(settings_.folder))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
                why = "the store was set aside as " + entry.path().filename().string();
        if (why.empty() && again.getInt(game_.highScoreKey, -1) != best)
            why = std::string(game_.highScoreKey) + " reads " +
                  std::to_string(again.getInt(game_.highScoreKey, -1)) + " after the reload, " +
                  std::to_string(best) + " before";
        // Match number 0 leaves the match out of the message, since this check concerns the whole
        // run.
        if (!why.empty()) fail(0, "the store does not load again: " + why);
    }

    // Always returns false, so callers can return it directly or assign it to their verdict.
    bool fail(int m, const std::string& what) {
        report_.failures.push_back("seed " + std::to_string(settings_.seed) + ", " + game_.name +
                                   (m > 0 ? ", match " + std::to_string(m) : "") + ": " + what +
                                   "\n  the player's last actions:\n" + player_.trail());
        return false;
    }

    // The game and the settings are held by reference and must outlive the runner, as they do
    // within the single call that creates it.
    const MatchGame& game_;
    const MatchRunSettings& settings_;
    // Before the engine, so that it hears everything the run logs.
    engine::LogCapture log_;
    // Members are built in this order and destroyed in reverse: the world needs the engine to set
    // itself up, the player needs both the engine and the callback, and the engine outlasts the
    // two.
    TestEngine t_;
    MatchWorld world_;
    RandomPlayer player_;
    MatchRunReport report_;
    MatchWatch watch_;
    double matchStart_ = 0.0;
    double backSince_ = -1;
    bool over_ = false;
};

}  // namespace

// The runner is a temporary, so its world is taken down before the caller goes on. Because that
// world is class-wide state, two runs in one process must follow each other, not overlap.
MatchRunReport playMatches(const MatchGame& game, const MatchRunSettings& settings) {
    return MatchRunner(game, settings).run();
}

}  // namespace testing_support
