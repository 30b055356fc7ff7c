#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/screens/IInstructionViewDelegate.h"
#include "app/services/AnalyticsProperties.h"
#include "app/sound/IAudioPanelDelegate.h"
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
                       public app::IAudioPanelDelegate,
                       public IGameControllerDelegate {
public:
    // End codes of confirmEndGame.
    static constexpr int endTimeout = 0;
    static constexpr int endNoMoves = 1;
    static constexpr int endManual = 2;
    static constexpr int endComplete = 3;
    // A game's last cards dealt out with no move left (a no-moves end of its own).
    static constexpr int endOutOfCards = 4;
    // The name an end code has in the end event's "reason".
    static const char* reasonName(int reasonCode);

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
    // The end-game confirmation (Keep Playing, End Game); a game with a panel of its own
    // overrides the three end dialog steps instead.
    engine::Ref<app::AlertDialog> endGameDialog;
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

    // The time bonus, the end sound, the records, the summary and the end event, once a deal
    // whatever calls it. The ends that are no confirmation (a game's last strike, its table
    // cleared) call it directly.
    void showGameSummary(int reasonCode);

    // Every pick-up or tap that the input gate lets through tells this first.
    void registerFirstInput();
    // The best score of all time, after this game's score has been recorded; today's best is
    // left in topScoreToday.
    int recordHiScore();

    // The session in use; set by the game's takeSession.
    GameSession& gameSession() const { return *session_; }

    // Whether play may run now: in the foreground, nothing over the table (help, end dialog,
    // pause dialog, settings or sound window, summary), no deal, move, sequence or automatic
    // finish running, not done and not timed out.
    bool playMayRun() const;
    // The one way back into play: input and clock open when playMayRun, else nothing (the
    // closer that comes last opens). Music held by a stop plays again once nothing is over the
    // table.
    void openPlay();
    // The one input gate: every way of changing the table asks it, the cards through their
    // dispatch and the bar's buttons through whenOpen.
    bool inputOpen() const { return isInputActive() && playMayRun(); }
    // The round is still being played: not timed out and not decided. A move that lands once
    // it is over scores nothing and starts no automatic finish.
    bool roundLive() const { return !timedOut() && !gameDone; }
    // A bar button's action that runs only while the gate is open.
    std::function<void()> whenOpen(std::function<void()> action);

    // A sequence that keeps play shut while it runs (a multi-card move, a row advancing)
    // holds play; its release opens play when nothing else holds it shut. A reset drops every
    // hold.
    void holdPlay();
    void releasePlay();
    // Play held shut for a flight of `seconds` (a card on its way whose landing the game
    // ordered already).
    void holdPlayFor(float seconds);

    // The game's sound settings window over whatever is up (the pause dialog); closing it
    // returns there.
    void openSoundSettings();
    // The settings or sound window opening and closing over the table.
    void audioPanelShown() override;
    void audioPanelHidden() override;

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
    // The session in use; the clock shows its round from the start rather than the base's default.
    void useSession(std::shared_ptr<GameSession> session);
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
    // The session's defaults for solo or tournament play, and the session in use.
    template <class S>
    void startSession(const std::shared_ptr<S>& session) {
        session->setDefaultParams(tourneyMode());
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
    // Adds the time bonus of an end with `reasonCode` to the session's score and returns it
    // (a game may pay it only on completion).
    virtual float scoreTimeBonus(int reasonCode) = 0;
    // Between the records and the summary: shows the summary, already active, with the end's
    // figures; a game with a summary call of its own overrides it.
    virtual void presentSummary(ScoreSummaryView::EndGameReason reason, int finalScore, int scoreFromTime,
                                int bonusCards, int highScore, int topToday);
    // The game's own properties of the end event, placed after "score" and before "reason".
    virtual void addDoneEventProperties(app::AnalyticsProperties& /*props*/) const {}
    virtual int bonusCardScore() const { return 0; }
    // The end-game confirmation: whether it is up (a closing one is not), and its show and hide.
    virtual bool endGameDialogActive() const;
    virtual void showEndGameDialog();
    virtual void hideEndGameDialog(bool animated);
    // A window of the game's own over the table (beyond the shared help, end dialog, pause
    // dialog, sound window and summary).
    virtual bool dialogOverTable() const { return false; }
    bool soundWindowOpen() const { return soundWindowOpen_; }
    // Play stops: input and clock, and a card the player holds goes back to its pile at once.
    void stopPlay();
    // A card the player holds back to its pile at once, and the drag pile emptied.
    virtual void releaseHeldCards() {}
    // Before a reset gathers the table: the drag pile forgets whatever it still lists.
    virtual void clearHeldCards() {}
    // The automatic finish begins: from here nothing reopens play.
    void beginFinish();
    // The help opened, once viewHelp has stopped play and counted the view.
    virtual void openHelp();
    // The sound of the end with `reasonCode`, as the summary opens.
    virtual void playEndSound(int reasonCode);
    // Whether a return from the background waits for the player to close the pause dialog.
    virtual bool pauseDialogOnReturn() const;
    // The end event "game Done": "multiplayer", "score", the game's own, "reason", "isCash" and
    // "entryFee". A game whose end event is another overrides it.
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
    engine::Sequence releasePlayAfter(float seconds);
    void leaveGame(bool animated);
    bool overTable() const;
    void holdMusic();
    // From the start of a deal to its end.
    bool dealing_ = false;
    // Sequences holding play shut.
    int playHolds_ = 0;
    // The settings or sound window is up.
    bool soundWindowOpen_ = false;
    // A stop paused the music; it plays again once nothing is over the table.
    bool musicHeld_ = false;
    // The score when the time ran out: what a move still landing adds is not counted.
    float scoreAtTimeUp_ = 0.0f;

    // The clock's round is the session's: no game copies it.
    void takeSessionRound();

    std::shared_ptr<GameSession> session_;
    // The rounded score the summary showed: the one a match reports.
    int summaryScore_ = 0;
    // The summary of this deal has been shown.
    bool summaryShown_ = false;
};

}  // namespace cards
