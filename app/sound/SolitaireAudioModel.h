#pragma once

#include "app/sound/AudioModel.h"

namespace app {

// The sound holder of every game scene: the table's sounds, and the music with its track choice
// (shuffle, the legacy track `music`, or the new track: `pregameMusic` from the deal until the
// player's first input, `gameMusic` after it).
class SolitaireAudioModel : public AudioModel {
public:
    Source deckDealt;
    Source draw3;
    Source draw3Undo;
    Source dropCard;
    Source dropStack;
    Source endgameHide;
    Source endgameShow;
    Source flipCard;
    Source matchSolved;
    Source outOfMoves;
    Source outOfTime;
    Source gameDoneComplete;
    Source gameDoneManual;
    Source gameDoneNoMoves;
    Source gameDoneTimeout;
    Source highlightCard;
    Source matchCards;
    Source moveCard;
    Source moveCollideStart;
    Source moveCollideReturn;
    Source moveCollideHit;
    Source moveStack;
    // The game picks the element.
    Sources moveToFoundation;
    Sources clearStack;
    Source music;
    Source pregameMusic;
    Source gameMusic;
    Source pairCards;
    Source pickupCard;
    Source placeCard;
    Source placeStack;
    Source redrawWaste;
    Source rejectMove;
    Source selectCard;
    Source shakeCard;
    Source throwCard;
    Source bustedStack;
    Source solvedStack;
    Source gameCompleteBonus;
    bool forceLegacyMusic = false;
    // Wins over forceLegacyMusic.
    bool forceNewMusic = false;

    // The game's music from the deal, faded in and restarted. In shuffle mode successive games
    // alternate, starting with the new track; the one played is stored.
    void PlayMusicPregame(engine::KeyValueStore& store);
    // The slow cross-fade to `gameMusic`, only while `pregameMusic` is the active music.
    void swapToGameMusic();
    bool useLegacyMusic() const { return musicTrackIndex != 2; }

    void StopTrailingSounds() override;
    void toggleMusicTrack(engine::KeyValueStore& store) override { cycleMusicTrack(store, music, gameMusic); }

    using AudioModel::fillFromClips;
    // Each field from the clip of its name; the music from "music_1" (legacy), "music_2"
    // (pre-game) and "music_3" (game).
    void fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) override;
};

}  // namespace app
