#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/tourney/SharedRandom.h"
#include "platform/tourney/TourneyPlatform.h"

namespace platform {

// A tournament platform for tests: it records every call in order and answers what the test
// set. The test plays the platform's side with beginMatch and exitPlatform.
class FakeTourney : public TourneyPlatform {
public:
    // Every call as text, in call order: "registerMatchDelegate", "launch", "launch null",
    // "isMatchInProgress", "matchRules", "reportScore 734", "updateCurrentScore 12.5",
    // "abortMatch", "player", "soundVolume", "setSoundVolume 0", "musicVolume",
    // "setMusicVolume 0.6", "randomValue", "randomRange 0 52", "randomRange 0.5 2".
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    // What the platform answers; a report or an abort ends the match, as on the platform.
    bool matchInProgress = false;
    MatchRules rules;
    PlayerInfo playerInfo{"fake-player", "Fake Player"};
    float sound = 1.0f;
    float music = 1.0f;
    // Answered first, in order, by randomValue and randomRange(int, int); once used up, the
    // shared sequence of the match begun last (seed 0 before any) answers.
    std::deque<float> scriptedValues;
    std::deque<int> scriptedRanges;

    std::shared_ptr<MatchDelegate> registeredDelegate;
    std::shared_ptr<MatchDelegate> launchedDelegate;
    std::vector<double> reportedScores;

    // The platform's side: a match begins (in progress, its rules, the shared sequence of its
    // seed) and the registered delegate hears of it now.
    void beginMatch(const MatchInfo& match);
    // The player leaves the platform: the match ends and the registered delegate hears of it.
    void exitPlatform();

    void registerMatchDelegate(std::shared_ptr<MatchDelegate> delegate) override;
    void launch(std::shared_ptr<MatchDelegate> delegate) override;
    bool isMatchInProgress() const override;
    MatchRules matchRules() const override;
    void reportScore(double score) override;
    void updateCurrentScore(double score) override;
    void abortMatch() override;
    PlayerInfo player() const override;
    float soundVolume() const override;
    void setSoundVolume(float volume) override;
    float musicVolume() const override;
    void setMusicVolume(float volume) override;
    float randomValue() override;
    int randomRange(int min, int max) override;
    float randomRange(float min, float max) override;

private:
    void record(std::string call) const { calls_.push_back(std::move(call)); }

    // Queries are calls too; recording them does not change what the platform answers.
    mutable std::vector<std::string> calls_;
    SharedRandom random_;
};

}  // namespace platform
