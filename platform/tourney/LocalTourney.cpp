/*
 * Runs a match from the lobby to its result. beginMatch() copies the chosen match into current_,
 * seeds the shared random sequence and calls the delegate; reportScore() or abortMatch() then
 * fills lastResult_, clears the match and loads the lobby scene. exitPlatform() also ends the
 * match but hands control back to the delegate instead. A delegate must be registered or launched
 * before a match can begin.
 */
#include "platform/tourney/LocalTourney.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "platform/tourney/MatchFile.h"

namespace platform {

namespace {
float clampVolume(float volume, float previous) {
    // NaN fails both comparisons below and would be stored as it is; otherwise 1.5 becomes 1 and
    // -0.2 becomes 0.
    if (std::isnan(volume)) return previous;
    return volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
}
}  // namespace

// settings_ is declared before results_, so it is already filled when the results path is built
// from it.
LocalTourney::LocalTourney(Settings settings)
    : settings_(std::move(settings)), results_(settings_.stateFolder / resultsFileName) {
    if (settings_.matchFile.empty()) {
        // Solo play: the platform stands by for the match delegate; nothing to read or log.
        matchFileError_ = "no match file is given (start the game with --tournament)";
    } else {
        auto loaded = MatchFile::load(settings_.matchFile);
        matches_ = std::move(loaded.matches);
        matchFileError_ = std::move(loaded.error);
        if (!matchFileError_.empty()) engine::Log::error("Tourney: " + matchFileError_);
    }

    try {
        // Comes after the match file is loaded, because the name is looked up there; an id no
        // longer listed stands in for its name.
        if (auto last = results_.readLast()) {
            const MatchInfo* match = findMatch(last->matchId);
            lastResult_ = LastResult{last->matchId, match ? match->name : last->matchId, last->score, {}};
        }
    } catch (const std::exception& e) {
        // An unreadable results file leaves lastResult_ empty and does not stop construction.
        engine::Log::warning(std::string("Tourney: the last result cannot be shown: ") + e.what());
    }
}

const MatchInfo* LocalTourney::findMatch(const std::string& id) const {
    for (const auto& match : matches_)
        if (match.id == id) return &match;
    // The pointer stays valid for this object's life, since matches_ is filled only in the
    // constructor.
    return nullptr;
}

void LocalTourney::registerMatchDelegate(std::shared_ptr<MatchDelegate> delegate) {
    delegate_ = std::move(delegate);
}

void LocalTourney::launch(std::shared_ptr<MatchDelegate> delegate) {
    // A null delegate keeps the one registered earlier, so the lobby can be reopened without
    // naming it again.
    if (delegate) delegate_ = std::move(delegate);
    showLobby();
}

std::string LocalTourney::beginMatch(const std::string& matchId) {
    const MatchInfo* match = findMatch(matchId);
    std::string error;
    if (!match)
        error = "no match has the id \"" + matchId + "\"";
    else if (!delegate_)
        error = "no game is registered to play match \"" + matchId + "\"";
    if (!error.empty()) {
        engine::Log::error("Tourney: " + error);
        return error;
    }
    // State is set before the delegate is called, so its questions about rules or random values
    // are answered for this match.
    current_ = *match;
    currentScore_ = 0.0;
    random_.reseed(match->seed);
    // The delegate keeps its own copy if it wants one: ours is cleared when the match ends.
    MatchInfo record = *match;
    try {
        delegate_->onMatchWillBegin(record);
    } catch (...) {
        engine::Log::exception(std::current_exception(), "the match delegate's begin of \"" + matchId + "\"");
        // Undoes the steps above, so a delegate that throws leaves no match in progress.
        endMatch();
        return "the game could not begin match \"" + matchId + "\"";
    }
    return {};
}

void LocalTourney::exitPlatform() {
    // Ends the match even when there is no delegate to tell. Unlike abortMatch(), it leaves
    // lastResult_ as it was.
    endMatch();
    if (!delegate_) {
        engine::Log::warning("Tourney: no game is registered to go back to");
        return;
    }
    // Held here so that a delegate replacing itself from its callback stays alive through it.
    auto delegate = delegate_;
    delegate->onTourneyWillExit();
}

void LocalTourney::reportScore(double score) {
    if (!current_) {
        engine::Log::warning("Tourney: a score report with no match in progress is ignored");
        return;
    }
    // Thrown before anything changes, so the match is still in progress and can be reported again.
    if (!std::isfinite(score)) throw std::invalid_argument("Tourney: a score must be a finite number");
    // Copied out now because endMatch() clears current_ before the lobby shows the result.
    LastResult result{current_->id, current_->name, score, {}};
    try {
        results_.append({current_->id, score, ResultsFile::formatUtc(engine::WallClock::utcNow())});
    } catch (const std::exception& e) {
        // A failed save still ends the match; the lobby gets the score along with the reason.
        result.saveError = e.what();
        engine::Log::error(std::string("Tourney: ") + e.what());
    }
    lastResult_ = std::move(result);
    endMatch();
    showLobby();
}

void LocalTourney::updateCurrentScore(double score) {
    if (current_) currentScore_ = score;
}

void LocalTourney::abortMatch() {
    if (!current_) return;
    // The empty score marks the match as aborted; nothing is written to the results file.
    lastResult_ = LastResult{current_->id, current_->name, std::nullopt, {}};
    endMatch();
    showLobby();
}

void LocalTourney::setSoundVolume(float volume) { soundVolume_ = clampVolume(volume, soundVolume_); }

void LocalTourney::setMusicVolume(float volume) { musicVolume_ = clampVolume(volume, musicVolume_); }

void LocalTourney::endMatch() {
    current_.reset();
    currentScore_ = 0.0;
    // Draws between matches come from the fixed no-match seed, not from the rest of the ended
    // match's sequence.
    random_.reseed(SharedRandom::noMatchSeed);
}

void LocalTourney::showLobby() {
    // Always at the frame's end: the caller may be a button of the scene being replaced.
    if (engine::Engine::exists()) engine::Engine::current().scenes().load(lobbySceneName);
}

}  // namespace platform
