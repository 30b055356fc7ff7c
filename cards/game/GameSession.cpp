/*
 * Fills a session's parameters and reports its score. Values that are unusable or absent fall back
 * to a default or to what the session already holds.
 */
#include "cards/game/GameSession.h"

#include "app/tournament/MultiplayerModel.h"

namespace cards {

// Each value falls back separately: 0, 5, 0 keeps the default difficulty and clear score but makes
// a drop worth 5.
void GameSession::addParamDifficulty(int newDifficulty, float newScoreDrop, float newScoreClear) {
    difficulty = newDifficulty > 0 ? newDifficulty : difficultyDefault;
    scoreClear = newScoreClear > 0.0f ? newScoreClear : scoreClearDefault;
    scoreDrop = newScoreDrop > 0.0f ? newScoreDrop : scoreDropDefault;
}

void GameSession::setRoundDefault(bool tourneyMode) {
    // The mode must be stored first, because resetRoundDefault reads it to choose between the solo
    // and tournament rounds.
    tourneyMode_ = tourneyMode;
    resetRoundDefault();
    roundTime = roundTimeDefault;
}

void GameSession::resetRoundDefault() {
    if (!tourneyMode_)
        roundTimeDefault = rounds_.solo;
    else if (rounds_.tourney > 0.0f)
        roundTimeDefault = rounds_.tourney;
}

void GameSession::addParam(std::string newPlayerId, std::string newEntryId) {
    playerId = std::move(newPlayerId);
    entryId = std::move(newEntryId);
}

void GameSession::updateFromJson(const nlohmann::json& data) {
    gameId = foundation::Tools::parseJson("game", data, gameId);
    playerId = foundation::Tools::parseJson("player", data, playerId);
    entryId = foundation::Tools::parseJson("entry", data, entryId);
}

void GameSession::finishGame() {
    if (app::MultiplayerModel::IsMatchInProgress()) app::MultiplayerModel::ReportScore(score);
}

}  // namespace cards
