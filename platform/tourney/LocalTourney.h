#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/tourney/MatchInfo.h"
#include "platform/tourney/ResultsFile.h"
#include "platform/tourney/SharedRandom.h"
#include "platform/tourney/TourneyPlatform.h"

namespace platform {

// The tournament platform on a desktop: matches come from a match file, its screens are the
// lobby scene (TourneyLobby), and reported scores go to a results file in the state folder.
class LocalTourney : public TourneyPlatform {
public:
    static constexpr const char* lobbySceneName = "tourneyLobby";
    static constexpr const char* resultsFileName = "tourney-results.jsonl";
    static constexpr float defaultSoundVolume = 1.0f;
    static constexpr float defaultMusicVolume = 1.0f;

    struct Settings {
        // Empty while tournament play is off: the lobby then lists nothing.
        std::filesystem::path matchFile;
        // The app's state folder (engine::DataFolders::state); the results file goes there.
        std::filesystem::path stateFolder;
        PlayerInfo player{"local-player", "Player"};
    };

    // What the lobby shows of the match that ended last.
    struct LastResult {
        std::string matchId;
        std::string matchName;        // the id when the match file no longer lists it
        std::optional<double> score;  // absent when the match was aborted
        // Why the score is not in the results file; empty when it is.
        std::string saveError;
    };

    // Reads the match file (a bad or missing one is logged once and shown by the lobby instead
    // of the list) and the last result of an earlier run.
    explicit LocalTourney(Settings settings);

    void registerMatchDelegate(std::shared_ptr<MatchDelegate> delegate) override;
    void launch(std::shared_ptr<MatchDelegate> delegate) override;
    bool isMatchInProgress() const override { return current_.has_value(); }
    MatchRules matchRules() const override { return current_ ? current_->rules : MatchRules{}; }
    // Appends the score to the results file, ends the match and shows the lobby. Ignored (with a
    // warning) without a match in progress; std::invalid_argument for a score that is not finite,
    // and the match goes on. A failure to save is logged and shown in the lobby.
    void reportScore(double score) override;
    void updateCurrentScore(double score) override;
    void abortMatch() override;
    PlayerInfo player() const override { return settings_.player; }
    float soundVolume() const override { return soundVolume_; }
    // Limited to 0..1; a value that is not a number is ignored.
    void setSoundVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    void setMusicVolume(float volume) override;
    float randomValue() override { return random_.value(); }
    int randomRange(int min, int max) override { return random_.range(min, max); }
    float randomRange(float min, float max) override { return random_.range(min, max); }

    // The lobby's side.
    const std::vector<MatchInfo>& matches() const { return matches_; }
    const MatchInfo* findMatch(const std::string& id) const;
    // Empty when the match file was read.
    const std::string& matchFileError() const { return matchFileError_; }
    const std::optional<LastResult>& lastResult() const { return lastResult_; }
    const std::optional<MatchInfo>& currentMatch() const { return current_; }
    // The last running score of the current match; 0 before any.
    double currentScore() const { return currentScore_; }
    const std::filesystem::path& resultsPath() const { return results_.path(); }
    const std::shared_ptr<MatchDelegate>& delegate() const { return delegate_; }

    // Begins the match now: it is in progress, the shared sequence is seeded with its seed and
    // the delegate hears of it. The lobby calls this one frame after its Play button.
    // Empty on success; otherwise the reason, already logged, and no match is in progress.
    std::string beginMatch(const std::string& matchId);
    // The player leaves the platform's screens: any match ends and the delegate hears of it.
    void exitPlatform();

private:
    void endMatch();
    void showLobby();

    Settings settings_;
    std::vector<MatchInfo> matches_;
    std::string matchFileError_;
    ResultsFile results_;
    std::optional<LastResult> lastResult_;
    std::shared_ptr<MatchDelegate> delegate_;
    std::optional<MatchInfo> current_;
    double currentScore_ = 0.0;
    SharedRandom random_;
    float soundVolume_ = defaultSoundVolume;
    float musicVolume_ = defaultMusicVolume;
};

}  // namespace platform
