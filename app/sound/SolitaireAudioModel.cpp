/*
 * Chooses the music for a game, moves it on from the pre-game track, and fills the table's sounds.
 * PlayMusicPregame decides the track at the deal; swapToGameMusic then acts only if that choice
 * was `pregameMusic`, so a game on the legacy track keeps it. In shuffle mode the last choice is
 * kept in the store, which carries the alternation from game to game.
 */
#include "app/sound/SolitaireAudioModel.h"

#include "engine/store/KeyValueStore.h"

namespace app {

namespace {
constexpr const char* keyMusicTrackShuffle = "MusicTrackShuffle";
}  // namespace

// The force flags are tested before the player's choice in musicTrackIndex, where 1 is the legacy
// track, 2 the new one, and other values shuffle.
void SolitaireAudioModel::PlayMusicPregame(engine::KeyValueStore& store) {
    if (forceNewMusic) {
        PlayMusic(pregameMusic, true, true);
    } else if (forceLegacyMusic || musicTrackIndex == 1) {
        PlayMusic(music, true, true);
    } else if (musicTrackIndex == 2) {
        PlayMusic(pregameMusic, true, true);
    } else {
        // The stored number is the track played last, 0 for legacy and 1 for new, and the other
        // one is played now. A stored 1 plays `music` and stores 0; the next game reads 0, plays
        // `pregameMusic` and stores 1. Without a `pregameMusic`, the legacy track plays each time.
        if (store.getInt(keyMusicTrackShuffle, shuffleTrackIndex) != 0 || !pregameMusic) {
            PlayMusic(music, true, true);
            shuffleTrackIndex = 0;
        } else {
            PlayMusic(pregameMusic, true, true);
            shuffleTrackIndex = 1;
        }
        store.setInt(keyMusicTrackShuffle, shuffleTrackIndex);
    }
}

void SolitaireAudioModel::swapToGameMusic() {
    // The first test matters when nothing is playing: an empty `pregameMusic` would equal an empty
    // `activeMusic` and start a swap.
    if (pregameMusic && activeMusic.get() == pregameMusic.get()) swapMusic(gameMusic, false);
}

void SolitaireAudioModel::StopTrailingSounds() {
    // Only the end-of-game sounds are stopped; the other table sounds are left to finish.
    for (const Source* s : {&gameDoneComplete, &gameDoneManual, &gameDoneNoMoves, &gameDoneTimeout}) Stop(*s);
}

void SolitaireAudioModel::fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) {
    auto one = [&](const char* name) { return sourceFromClip(parent, clips, name); };
    deckDealt = one("deckDealt");
    draw3 = one("draw3");
    draw3Undo = one("draw3Undo");
    dropCard = one("dropCard");
    dropStack = one("dropStack");
    endgameHide = one("endgameHide");
    endgameShow = one("endgameShow");
    flipCard = one("flipCard");
    matchSolved = one("matchSolved");
    outOfMoves = one("outOfMoves");
    outOfTime = one("outOfTime");
    gameDoneComplete = one("gameDoneComplete");
    gameDoneManual = one("gameDoneManual");
    gameDoneNoMoves = one("gameDoneNoMoves");
    gameDoneTimeout = one("gameDoneTimeout");
    highlightCard = one("highlightCard");
    matchCards = one("matchCards");
    moveCard = one("moveCard");
    moveCollideStart = one("moveCollideStart");
    moveCollideReturn = one("moveCollideReturn");
    moveCollideHit = one("moveCollideHit");
    moveStack = one("moveStack");
    moveToFoundation = sourcesFromClips(parent, clips, "moveToFoundation", 13);
    clearStack = sourcesFromClips(parent, clips, "clearStack", 8);
    music = musicFromClip(parent, clips, "music_1");
    pregameMusic = musicFromClip(parent, clips, "music_2");
    gameMusic = musicFromClip(parent, clips, "music_3");
    pairCards = one("pairCards");
    pickupCard = one("pickupCard");
    placeCard = one("placeCard");
    placeStack = one("placeStack");
    redrawWaste = one("redrawWaste");
    rejectMove = one("rejectMove");
    selectCard = one("selectCard");
    shakeCard = one("shakeCard");
    throwCard = one("throwCard");
    bustedStack = one("bustedStack");
    solvedStack = one("solvedStack");
    gameCompleteBonus = one("gameCompleteBonus");
}

}  // namespace app
