/*
 * Stands in for the tournament platform by writing each game-side call to a list and answering
 * from public fields that a test sets or reads. beginMatch() and exitPlatform() play the
 * platform's side: they change those fields, reseed the shared sequence and then tell the
 * registered delegate. They are not recorded themselves.
 */
#include "platform/tourney/FakeTourney.h"

#include <charconv>

namespace platform {

namespace {
// The shortest text that reads back as the same value, so a float shows as written ("0.6").
template <class T>
std::string number(T value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // 32 characters hold the shortest form of any float or double, so 734.0 gives "734"; a failed
    // conversion would give empty text.
    return std::string(buffer, ec == std::errc() ? end : buffer);
}
}  // namespace

void FakeTourney::beginMatch(const MatchInfo& match) {
    matchInProgress = true;
    rules = match.rules;
    random_.reseed(match.seed);
    // Told last, so a delegate that asks for the rules or a random value in its callback already
    // gets this match's.
    if (registeredDelegate) registeredDelegate->onMatchWillBegin(match);
}

void FakeTourney::exitPlatform() {
    matchInProgress = false;
    rules = {};
    random_.reseed(SharedRandom::noMatchSeed);
    if (registeredDelegate) registeredDelegate->onTourneyWillExit();
}

void FakeTourney::registerMatchDelegate(std::shared_ptr<MatchDelegate> delegate) {
    record("registerMatchDelegate");
    registeredDelegate = std::move(delegate);
}

void FakeTourney::launch(std::shared_ptr<MatchDelegate> delegate) {
    record(delegate ? "launch" : "launch null");
    // Kept apart from the registered delegate, which alone hears of matches.
    launchedDelegate = std::move(delegate);
}

bool FakeTourney::isMatchInProgress() const {
    record("isMatchInProgress");
    return matchInProgress;
}

MatchRules FakeTourney::matchRules() const {
    record("matchRules");
    return rules;
}

void FakeTourney::reportScore(double score) {
    record("reportScore " + number(score));
    reportedScores.push_back(score);
    // Only the flag changes; the rules stay readable until the next match or exitPlatform().
    matchInProgress = false;
}

void FakeTourney::updateCurrentScore(double score) { record("updateCurrentScore " + number(score)); }

void FakeTourney::abortMatch() {
    record("abortMatch");
    matchInProgress = false;
}

PlayerInfo FakeTourney::player() const {
    record("player");
    return playerInfo;
}

float FakeTourney::soundVolume() const {
    record("soundVolume");
    return sound;
}

void FakeTourney::setSoundVolume(float volume) {
    record("setSoundVolume " + number(volume));
    sound = volume;
}

float FakeTourney::musicVolume() const {
    record("musicVolume");
    return music;
}

void FakeTourney::setMusicVolume(float volume) {
    record("setMusicVolume " + number(volume));
    music = volume;
}

float FakeTourney::randomValue() {
    record("randomValue");
    // A scripted answer does not draw from the shared sequence, which later continues where it
    // stood.
    if (scriptedValues.empty()) return random_.value();
    float value = scriptedValues.front();
    scriptedValues.pop_front();
    return value;
}

int FakeTourney::randomRange(int min, int max) {
    record("randomRange " + std::to_string(min) + " " + std::to_string(max));
    if (scriptedRanges.empty()) return random_.range(min, max);
    // Returned as scripted, without a check against min and max.
    int value = scriptedRanges.front();
    scriptedRanges.pop_front();
    return value;
}

float FakeTourney::randomRange(float min, float max) {
    record("randomRange " + number(min) + " " + number(max));
    // This overload has no script and draws from the shared sequence even while scriptedRanges
    // holds entries.
    return random_.range(min, max);
}

}  // namespace platform
