#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Sequence.h"

namespace engine {
class Button;
class Scene;
class SceneManager;
class TextLabel;
}  // namespace engine

namespace platform {

class LocalTourney;

// The local platform's own screen: its matches with a Play button each, the last result and
// Exit. A match file that could not be read shows its error in place of the list.
class TourneyLobby : public engine::Component {
public:
    // Adds the lobby scene (LocalTourney::lobbySceneName) to the app's scenes. The scene holds the
    // tourney weakly, so a scene built after the tourney is gone shows nothing to play.
    static void registerScene(engine::SceneManager& scenes, std::shared_ptr<LocalTourney> tourney);
    static void build(engine::Scene& scene, const std::shared_ptr<LocalTourney>& tourney);

    // What the buttons do. Play begins the match on the next frame; a second Play before then is
    // ignored, so one press can never begin two matches.
    void play(const std::string& matchId);
    void exit();

    engine::Button* playButton(std::string_view matchId) const;
    engine::Button* exitButton() const { return exit_.get(); }
    std::vector<std::string> listedMatchIds() const;
    // The match file's error shown instead of the list; empty when the list is shown.
    const std::string& errorText() const { return error_; }
    std::string lastResultText() const;
    std::string statusText() const;
    bool beginPending() const { return beginPending_; }

private:
    engine::Sequence beginOnNextFrame(std::string matchId);
    void setStatus(std::string text);

    std::weak_ptr<LocalTourney> tourney_;
    std::vector<std::pair<std::string, engine::Ref<engine::Button>>> playButtons_;
    engine::Ref<engine::Button> exit_;
    engine::Ref<engine::TextLabel> lastResult_;
    engine::Ref<engine::TextLabel> status_;
    std::string error_;
    bool beginPending_ = false;
};

}  // namespace platform
