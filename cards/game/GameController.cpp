/*
 * Runs a card game's round from scene start to score report. onCreate readies the session, sounds
 * and deck; onFirstFrame lays out the cards and either opens the help or starts delayedDeal, which
 * resets the round's state, deals and ends in openPlay. Help, dialogs and the sound window call
 * stopPlay when they open and openPlay when they close, and openPlay reopens the table just when
 * playMayRun finds no other reason to keep it shut. confirmEndGame leads to showGameSummary, which
 * fixes and records the score, and leaveGame then reports it or loads the home scene.
 */
#include "cards/game/GameController.h"

#include "app/config/AppModel.h"
#include "app/screens/AlertDialog.h"
#include "app/screens/InstructionsView.h"
#include "app/screens/LoadingScreenView.h"
#include "app/screens/TransitionView.h"
#include "app/services/Ads.h"
#include "app/services/Analytics.h"
#include "app/sound/AudioPanel.h"
#include "app/sound/SolitaireAudioModel.h"
#include "app/tournament/MatchEntry.h"
#include "app/tournament/VarnexTourneyDelegateCommon.h"
#include "cards/game/GameSession.h"
#include "cards/game/GameTimerView.h"
#include "engine/base/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"

namespace cards {

bool GameController::tourneyMode() { return app::AppModel::TourneyEnabled(); }

const char* GameController::reasonName(int reasonCode) {
    switch (reasonCode) {
        case endTimeout:
            return "Timeout";
        case endNoMoves:
        // Running out of cards is reported under the same name as having no moves.
        case endOutOfCards:
            return "NoMoves";
        case endComplete:
            return "Complete";
        default:
            return "Manual";
    }
}

namespace {

using Reason = ScoreSummaryView::EndGameReason;

Reason reasonOf(int code) {
    switch (code) {
        case GameController::endTimeout:
            return Reason::Timeout;
        case GameController::endNoMoves:
        case GameController::endOutOfCards:
            return Reason::NoMoves;
        case GameController::endManual:
            return Reason::Manual;
        case GameController::endComplete:
            return Reason::Complete;
        default:
            // A code outside the list becomes Unknown for the summary, while reasonName gives
            // analytics "Manual" for it.
            return Reason::Unknown;
    }
}

bool activeObject(const engine::Component* component) {
    return component && component->sceneObject().activeInHierarchy();
}

}  // namespace

void GameController::onCreate() {
    publishInstance();
    if (input) input->setMultiTouchEnabled(false);
    app::Ads::Instance().reset();
    app::TransitionView::PrepareForGame();
    takeSession();
    // Stored sound settings are loaded before the panel that shows them is set up.
    if (store) app::AudioModel::loadSettings(*store);
    if (audioPanel) audioPanel->init(this, true);
    makeModels();
    app::Analytics::track("game Start", "mode", gameMode());
    prepareView();
}

void GameController::prepareView() {
    prepareDeck();
    if (helpView) helpView->sceneObject().setActive(false);
    if (timerView) timerView->setScore(0.0f, false, "");
    timerReset();
    undoTrackClear();
}

void GameController::prepareDeck() {
    if (!deck) deck = std::make_unique<CardDeck>();
    // A match ignores forcedDeckSeed and passes -1, as reshuffleDeck does for each new game.
    deck->shuffle(1, app::MultiplayerModel::IsMatchInProgress() ? -1 : forcedDeckSeed);
}

void GameController::onFirstFrame() {
    if (timerView) timerView->warmup();
    prepareFirstFrame();
    getGameParameters();
    computeCardSize();
    spawnCards();
    undoTrackClear();
    if (showInstructions) {
        // The help opens before any deal, so cardsDealt is still false and instructionsDone knows
        // that it has to start one.
        viewHelp(true);
        return;
    }
    hideHelp(false);
    // Input stays shut through the one-second wait and the deal; openPlay opens it at the end.
    inputPause();
    startSequence(delayedDeal(1.0f));
}

void GameController::useSession(std::shared_ptr<GameSession> session) {
    session_ = std::move(session);
    takeSessionRound();
}

void GameController::takeSessionRound() {
    if (session_) setRoundTime(session_->roundTime);
}

void GameController::getGameParameters() {
    if (app::MultiplayerModel::IsMatchInProgress()) addGameParameters(app::MultiplayerModel::GetMatchRules());
    // Comes after the match rules so that the session's round time has the last word.
    takeSessionRound();
    // The clock shows the round it will play from here, also behind the first-play help.
    timerReset();
    showInstructions = helpCount() <= 0;
}

// Without a store the count is 0, so the help is due at the start of each scene.
int GameController::helpCount() const { return store ? store->getInt(recordKeys().helpCounter, 0) : 0; }

engine::Sequence GameController::delayedDeal(float time) {
    firstInput = false;
    // These flags are set before the first wait. dealing_ keeps openPlay from opening the table
    // halfway through the deal, and cardsDealt makes help closed meanwhile resume this round
    // instead of starting a second deal.
    dealing_ = true;
    // A new game stops running sequences, including a pending releasePlayAfter, so holds left from
    // the last round are cleared here or play would stay shut.
    playHolds_ = 0;
    playDealMusic();
    cardsDealt = true;
    if (time > 0.0f) co_await engine::waitSeconds(time);
    undoTrackClear();
    gameSolving = false;
    gameDone = false;
    summaryShown_ = false;
    timerReset();
    gameSession().resetScore();
    if (timerView) timerView->setScore(gameSession().score, false, "");
    resetDealState();
    auto deal = dealSequence();
    co_await std::move(deal);
    dealing_ = false;
    // A deal that ends in the background or behind a dialog leaves the opening to the return or
    // to the dialog's close.
    openPlay();
}

bool GameController::overTable() const {
    return (helpView && helpView->isVisible()) || endGameDialogActive() || (pauseGameDialog && pauseGameDialog->shown) ||
           soundWindowOpen_ || (gameDone && activeObject(scoreSummaryView.get())) || dialogOverTable();
}

// Each condition is a separate reason to stay shut, so when two overlap, such as a deal ending
// behind a dialog, play opens after the later one clears.
bool GameController::playMayRun() const {
    return GameSession::appInForeground && !overTable() && cardsDealt && !dealing_ && playHolds_ == 0 &&
           !gameSolving && !gameDone && !timedOut();
}

void GameController::openPlay() {
    // Music is handled before the playMayRun test, so it comes back even when the pause
    // interrupted a deal or an automatic finish, while the table itself stays shut.
    if (musicHeld_ && GameSession::appInForeground && !overTable() && !gameDone) {
        musicHeld_ = false;
        if (audioModel) audioModel->ResumeMusic(true);
    }
    if (!playMayRun()) return;
    // The base versions are called directly; the overrides below add just a gameDone test, which
    // playMayRun has already made.
    TimedGameController::inputStart();
    TimedGameController::timerStart();
}

void GameController::stopPlay() {
    inputPause();
    timerPause();
    // Cards still in the player's hand go home here, so no drag outlives the stop.
    releaseHeldCards();
}

void GameController::beginFinish() {
    // Keeps openPlay from reopening the table while the cards finish by themselves; the next
    // delayedDeal clears it.
    gameSolving = true;
    stopPlay();
}

std::function<void()> GameController::whenOpen(std::function<void()> action) {
    // The test is made when the returned function runs, not when it is wrapped, so a tap during a
    // deal or dialog does nothing. It captures this, so the controller must outlive it.
    return [this, action = std::move(action)] {
        if (inputOpen() && action) action();
    };
}

// Holds are counted, so two overlapping ones need two releases. A hold blocks the next openPlay
// but does not itself stop a clock or input that is already running.
void GameController::holdPlay() { ++playHolds_; }

void GameController::releasePlay() {
    // A new deal resets the count to 0, so a late release must not push it below zero, where
    // playMayRun would stay false.
    if (playHolds_ > 0) --playHolds_;
    openPlay();
}

void GameController::holdPlayFor(float seconds) {
    holdPlay();
    startSequence(releasePlayAfter(seconds));
}

engine::Sequence GameController::releasePlayAfter(float seconds) {
    co_await engine::waitSeconds(seconds);
    releasePlay();
}

void GameController::openSoundSettings() {
    if (audioPanel && !soundWindowOpen_) audioPanel->show();
}

void GameController::audioPanelShown() {
    // overTable reads this flag, so it goes up before play stops and, in audioPanelHidden, comes
    // down before openPlay asks.
    soundWindowOpen_ = true;
    stopPlay();
}

void GameController::audioPanelHidden() {
    soundWindowOpen_ = false;
    openPlay();
}

void GameController::playDealMusic() {
    if (audioModel && store) audioModel->PlayMusicPregame(*store);
}

void GameController::onFrame() {
    // Set before the base step, which runs the clock: with a 0.02 s frame the buffer is refilled
    // to 0.04 s each time.
    if (input && input->backKeyDown()) handleBackKey();
    // Until the player's first touch the clock only eats its buffer, so no round time is lost.
    if (!firstInput) timeBuffer = frameTime() * 2.0f;
    TimedGameController::onFrame();
}

void GameController::inputStart() {
    if (gameDone) return;
    TimedGameController::inputStart();
}

void GameController::timerStart() {
    if (gameDone) return;
    TimedGameController::timerStart();
}

void GameController::registerFirstInput() {
    // Runs once per deal, because delayedDeal clears the flag; the first pick-up also ends the
    // pregame music.
    if (firstInput) return;
    firstInput = true;
    if (audioModel) audioModel->swapToGameMusic();
}

void GameController::timeout() {
    // Noted before anything else, because a move still in flight may change the session's score
    // during the delay; showGameSummary puts this value back.
    scoreAtTimeUp_ = gameSession().score;
    stopPlay();
    if (audioModel) playSound(audioModel->outOfTime);
    if (timerView) timerView->spawnTimesUp(nullptr);
    startSequence(endAfterTimesUp());
}

engine::Sequence GameController::endAfterTimesUp() {
    co_await engine::waitSeconds(gameEndDelay);
    // Does nothing if the game was ended some other way during the delay.
    confirmEndGame(endTimeout);
}

void GameController::viewHelp(bool forced) {
    if (!helpView) return;
    // The first-play help is forced because input is not open yet at that point.
    if (!inputOpen() && !forced) return;
    stopPlay();
    if (cardsDealt) toggleActiveCards(false);
    app::LoadingScreenView::Hide(true);
    // Each opening is counted, and a count above 0 keeps later scenes from opening the help by
    // themselves.
    if (store) store->setInt(recordKeys().helpCounter, store->getInt(recordKeys().helpCounter, 0) + 1);
    showInstructions = false;
    openHelp();
}

void GameController::openHelp() {
    if (helpView) helpView->showInstructions(this);
}

void GameController::hideHelp(bool /*animated*/) {
    if (helpView) helpView->hideInstructions();
}

void GameController::instructionsDone() {
    // With a deal made or under way, the cards hidden by viewHelp come back and play may resume.
    // Otherwise this was the help before the first deal, which starts now without the opening
    // wait.
    if (cardsDealt) {
        toggleActiveCards(true);
        openPlay();
        return;
    }
    clearHeldCards();
    resetAllCards();
    startSequence(delayedDeal(0.0f));
}

void GameController::requestEndGame() {
    if (!inputOpen()) return;
    stopPlay();
    if (audioModel) playSound(audioModel->endgameShow);
    showEndGameDialog();
}

void GameController::cancelEndGame() {
    if (audioModel) playSound(audioModel->endgameHide);
    // The dialog has to be hidden first, since openPlay stays shut while it counts as shown.
    hideEndGameDialog(true);
    openPlay();
}

bool GameController::endGameDialogActive() const { return endGameDialog && endGameDialog->shown; }

void GameController::showEndGameDialog() {
    if (!endGameDialog) return;
    endGameDialog->sceneObject().setActive(true);
    endGameDialog->show(true);
}

void GameController::hideEndGameDialog(bool animated) {
    if (endGameDialog) endGameDialog->hide(animated);
}

void GameController::pauseGame() {
    if (!inputOpen()) return;
    stopPlay();
    holdMusic();
    if (pauseGameDialog) {
        pauseGameDialog->sceneObject().setActive(true);
        pauseGameDialog->show(true);
    }
}

void GameController::holdMusic() {
    // A second pause leaves the music alone; openPlay resumes it and clears the flag.
    if (musicHeld_) return;
    musicHeld_ = true;
    if (audioModel) audioModel->PauseMusic(false);
}

void GameController::unpauseGame() {
    // Whatever the pause found (play open, a deal or the automatic finish running) goes on as
    // it was: the opener asks afresh.
    if (pauseGameDialog) pauseGameDialog->hide(true);
    openPlay();
}

void GameController::appPaused() {
    // A finished game has nothing to stop, and a full ad over the app is not treated as a trip to
    // the background.
    if (gameDone || app::Ads::Instance().adVisible) return;
    TimedGameController::appPaused();
    releaseHeldCards();
    holdMusic();
    // A window already over the table holds play until it closes; the pause dialog would only
    // stack a second one over it.
    if (pauseDialogOnReturn() && !overTable() && pauseGameDialog) {
        pauseGameDialog->sceneObject().setActive(true);
        pauseGameDialog->show(false);
    }
}

void GameController::appResumed() {
    // The foreground is always recorded, or the next trip to the background would find the flag
    // already down and stop neither clock nor input.
    if (GameSession::appInForeground) return;
    GameSession::appInForeground = true;
    openPlay();
}

void GameController::handleBackKey() {
    // The checks run from what covers the table down to the table itself, so one press closes one
    // thing. During a deal or an automatic finish none of them may match, and the key is ignored.
    if (helpView && helpView->isVisible()) {
        hideHelp(false);
    } else if (soundWindowOpen_ && audioPanel) {
        audioPanel->hide();
    } else if (endGameDialogActive()) {
        cancelEndGame();
    } else if (gameDone && activeObject(scoreSummaryView.get())) {
        scoreSummaryView->saveGame();
    } else if (inputOpen()) {
        requestEndGame();
    }
}

void GameController::confirmEndGame(int reasonCode) {
    if (gameDone) return;
    // Raised before the dialog is hidden, so nothing that asks openPlay on its closing can restart
    // the clock.
    gameDone = true;
    stopPlay();
    if (endGameDialogActive()) hideEndGameDialog(true);
    showGameSummary(reasonCode);
}

void GameController::showGameSummary(int reasonCode) {
    GameSession& session = gameSession();
    // A move in flight at time-up has landed since; it scores nothing, so the HUD, the summary
    // and the report all show the score the clock stopped at.
    if (summaryShown_) return;
    summaryShown_ = true;
    gameDone = true;
    stopPlay();
    if (timedOut()) session.score = scoreAtTimeUp_;
    // Comes after the time-up score is restored and before the score is shown and rounded, so a
    // change it makes to the session's score reaches the display, the records and the report
    // alike.
    const float fromTime = scoreTimeBonus(reasonCode);
    if (timerView) timerView->setScore(session.score, true, timerView->getTimerPosition(), "");

    playEndSound(reasonCode);
    // The hold is dropped so that a later openPlay does not resume this round's music.
    musicHeld_ = false;
    if (audioModel) audioModel->PauseMusic(true);

    const int finalScore = engine::Mathf::roundToInt(session.score);
    // Kept so that leaveGame reports the very number the summary showed, even if the session's
    // score changes afterwards.
    summaryScore_ = finalScore;
    if (scoreSummaryView) {
        scoreSummaryView->setTransitionColor(transitionColor);
        scoreSummaryView->sceneObject().setActive(true);
        // Called in its own statement because it also sets topScoreToday, which is passed on in
        // the next one.
        const int best = recordHiScore();
        presentSummary(reasonOf(reasonCode), finalScore, engine::Mathf::roundToInt(fromTime), bonusCardScore(),
                       best, topScoreToday);
    } else {
        recordHiScore();
    }
    trackGameDone(reasonCode, finalScore);
}

bool GameController::pauseDialogOnReturn() const { return app::AppModel::TourneyEnabled(); }

void GameController::presentSummary(ScoreSummaryView::EndGameReason reason, int finalScore, int scoreFromTime,
                                    int bonusCards, int highScore, int topToday) {
    scoreSummaryView->show(this, reason, finalScore, scoreFromTime, bonusCards, highScore, topToday);
}

void GameController::trackGameDone(int reasonCode, int finalScore) {
    // Taken from the last match entered, so the cash and fee properties describe that entry, not
    // the session.
    const auto& match = app::VarnexTourneyDelegateCommon::lastMatchInfo;
    app::AnalyticsProperties props{{"multiplayer", gameSession().multiplayer ? 1 : 0}, {"score", finalScore}};
    addDoneEventProperties(props);
    props.add("reason", std::string(reasonName(reasonCode)));
    props.add("isCash", app::MatchEntry::isCash(match));
    props.add("entryFee", app::MatchEntry::entryFee(match));
    app::Analytics::track("game Done", props);
}

void GameController::playEndSound(int reasonCode) {
    if (!audioModel) return;
    switch (reasonCode) {
        case endTimeout:
            playSound(audioModel->gameDoneTimeout);
            break;
        case endNoMoves:
            playSound(audioModel->gameDoneNoMoves);
            break;
        case endComplete:
            playSound(audioModel->gameDoneComplete);
            break;
        default:
            playSound(audioModel->gameDoneManual);
            break;
    }
}

int GameController::recordHiScore() {
    const int s = engine::Mathf::roundToInt(gameSession().score);
    // With nowhere to keep records, this score is both the best ever and the best today.
    if (!store) {
        topScoreToday = s;
        return s;
    }
    const RecordKeys& keys = recordKeys();
    int best = store->getInt(keys.highScore, 0);
    if (best < s) {
        store->setInt(keys.highScore, s);
        best = s;
    }
    const int day = engine::WallClock::localDayOfYear();
    const int year = engine::WallClock::localYear();
    const std::string todayKey = keys.todayPrefix + "TopScoreToday";
    // The year is compared as well because a day of the year comes round again. The default of -1
    // matches no date, so a missing record counts as old.
    const bool storedToday =
        store->getInt(todayKey + "Day", -1) == day && store->getInt(todayKey + "Year", -1) == year;
    // With a best of 900, yesterday's 300 stored for the day and a score of 500, the old day
    // counts as 0: 500 becomes today's top and is stored with the new date, and 900 is returned.
    const int todayBest = storedToday ? store->getInt(todayKey, 0) : 0;
    topScoreToday = todayBest;
    if (todayBest < s) {
        topScoreToday = s;
        store->setInt(todayKey, s);
        store->setInt(todayKey + "Day", day);
        store->setInt(todayKey + "Year", year);
    }
    return best;
}

// Leaves exactly as submitGame does, except that the transition is animated and the summary is not
// hidden at once.
void GameController::saveGame() { leaveGame(true); }

void GameController::submitGame() { leaveGame(false); }

void GameController::leaveGame(bool animated) {
    // Stops a pending deal, hold or time-up ending from running while the scene is being left.
    stopAllSequences();
    if (audioModel) audioModel->StopMusic(false);
    app::Ads::Instance().releaseBanner();
    if (!animated && scoreSummaryView) scoreSummaryView->hide(false);
    GameSession::setActiveGame(session_);
    if (app::MultiplayerModel::IsMatchInProgress()) {
        // Before the summary there is no summaryScore_ for this round, so the running score is
        // rounded instead. The callback holds a copy of the number and needs nothing from this
        // controller.
        const int score = gameDone ? summaryScore_ : engine::Mathf::roundToInt(gameSession().score);
        app::TransitionView::ShowBlocker(
            transitionColor, [score] { app::MultiplayerModel::ReportScore(score); }, animated);
    } else if (scenes) {
        app::TransitionView::LoadScene(*scenes, true, app::AppModel::HomeScene(),
                                       foundation::Colors::black());
    }
}

void GameController::startNewGame() {
    // An unfinished deal or timed hold from the old round would otherwise run on into the new one.
    stopAllSequences();
    shuffleAndDeal();
}

void GameController::shuffleAndDeal() {
    reshuffleDeck();
    // The drag pile lets go of its cards before they are all reset, so none stays listed there
    // when the new deal starts.
    clearHeldCards();
    resetAllCards();
    startSequence(delayedDeal(0.0f));
}

void GameController::reshuffleDeck() {
    if (deck) deck->shuffle(1, -1);
}

void GameController::goBack() {
    // A match is never left without its report: the way out is the end dialog's.
    if (app::MultiplayerModel::IsMatchInProgress()) {
        // requestEndGame works just while input is open, so in a match this does nothing during a
        // deal or behind a dialog.
        requestEndGame();
        return;
    }
    if (scenes) app::TransitionView::LoadScene(*scenes, false, app::AppModel::HomeScene());
}

void GameController::playSound(engine::Ref<engine::AudioSource> source) {
    // The callers above test audioModel too, because they read the source from it before they get
    // here.
    if (audioModel) audioModel->Play(source, 0.0f);
}

}  // namespace cards
