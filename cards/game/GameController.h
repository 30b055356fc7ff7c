#pragma once

#include <memory>
#include <string>

#include "app/screens/IInstructionViewDelegate.h"
#include "app/tournament/MultiplayerModel.h"
#include "cards/game/IGameControllerDelegate.h"
#include "cards/game/ScoreSummaryView.h"
#include "cards/game/TimedGameController.h"
#include "cards/model/CardDeck.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routine/Sequence.h"
#include "foundation/util/Colors.h"

namespace engine {
class AudioSource;
class Button;
class Input;
class KeyValueStore;
class SceneManager;
class SceneObject;
}  // namespace engine

namespace app {
class AlertDialog;
class AudioPanel;
class InstructionsView;
class SolitaireAudioModel;
}  // namespace app

namespace cards {

class GameSession;

// The flow every game controller follows, written once: creation with the session and the
// deck, the match rules, the first-play help, the timed deal, the clock held until the
// player's first touch, pause and resume, the back key, the end with its time bonus, summary,
// records and end event, and submit, restart or quit. A game supplies its table (sizes, cards,
// deal, reset) and its values through the virtual steps, and overrides a step only where it
// departs from this flow.
class GameController : public TimedGameController,
                       public app::IInstructionViewDelegate,
                       public IGameControllerDelegate {
public:
    // End codes of confirmEndGame.
    static constexpr int endTimeout = 0;
    static constexpr int endNoMoves = 1;
    static constexpr int endManual = 2;
    static constexpr int endComplete = 3;

    // The stored keys of one game: its help counter, its best of all time, and the prefix P of
    // P + "TopScoreToday", P + "TopScoreTodayDay" and P + "TopScoreTodayYear".
    struct RecordKeys {
        std::string helpCounter;
        std::string highScore;
        std::string todayPrefix;
    };

    // Set by the scene.
    engine::Ref<app::InstructionsView> helpView;
    engine::Ref<ScoreSummaryView> scoreSummaryView;
    engine::Ref<app::AlertDialog> pauseGameDialog;
    engine::Ref<app::SolitaireAudioModel> audioModel;
    engine::Ref<app::AudioPanel> audioPanel;
    engine::Ref<engine::SceneObject> inPlayPanel;
    engine::Ref<engine::Button> undoBtn;
    // What the scene hands in from the engine: the stored records and settings, the scene
    // loads, and the back key and touch settings. A scene that leaves one out loses only what
    // needs it (no records, no scene change, no back key).
    engine::KeyValueStore* store = nullptr;
    engine::SceneManager* scenes = nullptr;
    engine::Input* input = nullptr;

    float stackWidthPct = 95.0f;
    float fitCardStackCount = 7.0f;
    float drawCardDelay = 0.05f;
    float dropCardDelay = 0.025f;
    float solveCardDelay = 0.05f;
    float celebrationDelay = 0.03f;
    float gameEndDelay = 2.0f;
    bool showInstructions = true;
    bool cardsDealt = false;
    bool gameSolving = false;
    bool gameDone = false;
    bool firstInput = false;
    engine::Color transitionColor = foundation::Colors::green();
    int forcedDeckSeed = -1;
    int topScoreToday = 0;

    // Made on the first prepareDeck.
    std::unique_ptr<CardDeck> deck;

    // The scene's controls and the back key.
    virtual void pauseGame();
    virtual void unpauseGame();
    virtual void requestEndGame();
    virtual void cancelEndGame();
    virtual void confirmEndGame(int reasonCode);
    virtual void viewHelp(bool forced);
    virtual void hideHelp(bool animated);
    void goBack();
    void submitGame();

    void instructionsDone() override;
    void saveGame() override;
    void startNewGame() override;

    void appPaused() override;
    void appResumed() override;
    void timeout() override;

    // The time bonus, the end sound, the summary with the records, and the end event. The ends
    // that are no confirmation (a game's last strike, its table cleared) call it directly, once.
    void showGameSummary(int reasonCode);

    // Every pick-up or tap that the input gate lets through tells this first.
    void registerFirstInput();
    // The best score of all time, after this game's score has been recorded; today's best is
    // left in topScoreToday.
    int recordHiScore();

    // The session in use; set by the game's takeSession.
    GameSession& gameSession() const { return *session_; }

    // After the end nothing reopens input or restarts the clock until the next deal, whatever
    // closes last (a dialog fading out, the help).
    void inputStart() override;
    void timerStart() override;

protected:
    // Creation and the first frame, in the order of the shared flow; the game's steps are
    // called from here.
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    // --- the game's own steps ---

    // Before anything else on creation: the class-wide instance, and what must exist first.
    virtual void publishInstance() = 0;
    // Takes the session from the active-game slot or makes one, applies the scene's overrides
    // and the session defaults, and hands it to useSession.
    virtual void takeSession() = 0;
    void useSession(std::shared_ptr<GameSession> session) { session_ = std::move(session); }
    // The session of class S in the active-game slot, else a new one stored there: a session
    // lives on from one game of its kind to the next.
    template <class S>
    static std::shared_ptr<S> activeOrNewSession() {
        std::shared_ptr<S> session = S::ActiveGame();
        if (!session) {
            session = std::make_shared<S>();
            S::setActiveGame(session);
        }
        return session;
    }
    // The session's defaults for solo or tournament play, the clock showing its round from the
    // start rather than the base's default, and the session in use.
    template <class S>
    void startSession(const std::shared_ptr<S>& session) {
        session->setDefaultParams(tourneyMode());
        setRoundTime(session->roundTime);
        useSession(session);
    }
    // The game's rules objects, made once per controller.
    virtual void makeModels() {}
    // The "mode" of the "game Start" event.
    virtual std::string gameMode() const = 0;
    virtual const RecordKeys& recordKeys() const = 0;
    // On the first frame, before the parameters are read.
    virtual void prepareFirstFrame() {}
    // The match rules into the session; called only during a match.
    virtual void addGameParameters(const app::MultiplayerModel::MatchRules& rules) = 0;
    virtual void computeCardSize() {}
    virtual void spawnCards() {}
    virtual void resetAllCards() {}
    virtual void undoTrackClear() {}
    // The fade of the table's cards while the help is up.
    virtual void toggleActiveCards(bool /*visible*/) { inputDelay(0.2f); }
    // What a new deal resets beyond the shared flags, the clock and the score.
    virtual void resetDealState() {}
    // The music as the deal begins: the pre-game track, which the first touch swaps for the game's.
    virtual void playDealMusic();
    // The deck shuffled again for another game: a standard deck rebuilt.
    virtual void reshuffleDeck();
    // The game's deal, run by delayedDeal with input off.
    virtual engine::Sequence dealSequence() = 0;
    // Adds the time bonus to the session's score and returns it.
    virtual float scoreTimeBonus() = 0;
    virtual int bonusCardScore() const { return 0; }
    // The end-game confirmation: whether it is up, and its show and hide.
    virtual bool endGameDialogActive() const { return false; }
    virtual void showEndGameDialog() {}
    virtual void hideEndGameDialog(bool /*animated*/) {}
    // The help opened, once viewHelp has stopped play and counted the view.
    virtual void openHelp();
    // The sound of the end with `reasonCode`, as the summary opens.
    virtual void playEndSound(int reasonCode);
    // Whether a return from the background waits for the player to close the pause dialog.
    virtual bool pauseDialogOnReturn() const;
    // The end event "game Done".
    virtual void trackGameDone(int reasonCode, int finalScore);

    // --- shared steps the games may call or extend ---

    void prepareView();
    virtual void prepareDeck();
    virtual void getGameParameters();
    engine::Sequence delayedDeal(float time);
    void shuffleAndDeal();
    // The back key's choice, tested every frame.
    virtual void handleBackKey();
    // The stored help counter.
    int helpCount() const;
    void playSound(engine::Ref<engine::AudioSource> source);

private:
    static bool tourneyMode();
    engine::Sequence endAfterTimesUp();
    void leaveGame(bool animated);
    void openPlayAfterDeal();
    // From the first card dealt to the deal's end, when the deal opens play itself.
    bool dealing_ = false;

    std::shared_ptr<GameSession> session_;
    // The rounded score the summary showed: the one a match reports.
    int summaryScore_ = 0;
};

}  // namespace cards
