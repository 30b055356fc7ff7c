#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/tween/Anims.h"

namespace engine {
class AudioLibrary;
class KeyValueStore;
class SceneObject;
}  // namespace engine

namespace app {

// The sound service of a scene: one-shot sounds, the one piece of music that plays at any time
// (with its fades and cross-fades), the player's sound, music and haptic settings, and the
// haptic kinds. The settings and the active music are class-wide, shared by every sound
// component for the life of the process; the rest belongs to the component and ends with its
// scene. A scene holds one of the holders derived from this class, which name its sources.
//
// Every operation takes "none" for a source (an empty or dead Ref) and then does nothing and
// answers false. The fades, delays and cross-fade timers run as this component's own step
// sequences and end with its scene object.
class AudioModel : public engine::Component {
public:
    using Source = engine::Ref<engine::AudioSource>;
    using Sources = std::vector<Source>;

    enum class Impact : int32_t {
        Light = 0,
        Medium = 1,
        Heavy = 2,
        None = 3,
        NotifSuccess = 4,
        NotifWarning = 5,
        NotifError = 6,
        SelectionChange = 7,
    };

    // --- class-wide state: the initial values hold until the first loadSettings ---

    static inline bool musicEnabled = true;
    static inline bool audioEnabled = true;
    static inline float musicVolume = 1.0f;
    static inline float audioVolume = 1.0f;
    // The track that plays or was last started; it reads as none once its scene is unloaded.
    static inline Source activeMusic;
    static inline float activeMusicBaseVolume = 1.0f;

    static bool hapticEnabled() { return hapticEnabled_; }
    static void setHapticEnabled(bool enabled) { hapticEnabled_ = enabled; }

    // --- tuning, per component ---

    bool debugSounds = false;
    float pitchStepBig = 0.05f;
    float pitchStepSmall = 0.02f;
    float pitchRandomBig = 0.3f;
    float pitchRandomSmall = 0.1f;
    int stepOffset = -10;
    float musicFadeIn = 0.5f;
    float musicFadeOut = 0.5f;
    float musicCrossFade = 1.0f;
    float musicCrossFadeFast = 0.3f;
    std::string legacyMusicName;
    std::string newMusicName;
    // 0 shuffle, 1 the legacy track, 2 the new track.
    int musicTrackIndex = 0;
    // Which track the shuffle played last.
    int shuffleTrackIndex = 0;
    int swapActive = 0;
    Source nextTrack;
    // The volume the scene gave each source this component has played.
    std::unordered_map<Source, float> baseVolume;

    // --- class-wide operations; the stored settings are read from and written to `store` ---

    static float EffectiveVolume(float pct);
    // Reads the five stored switches and volumes (a missing key reads as its default) and turns
    // the tournament platform's own sound and music down to 0. It touches no sound source.
    static void loadSettings(engine::KeyValueStore& store);
    static void enableHaptic(engine::KeyValueStore& store, bool enabled);
    static void enableAudio(engine::KeyValueStore& store, bool enabled);
    // Plays (on) at the music volume, as ResumeMusic does, or pauses (off) the active music.
    static void enableMusic(engine::KeyValueStore& store, bool enabled);
    static void setVolumeAudio(engine::KeyValueStore& store, float value);
    // Held to 0..1; the active music takes the new volume at once.
    static void setVolumeMusic(engine::KeyValueStore& store, float value);
    // At once: the delay plays no part. The device's abilities and the haptic setting decide
    // whether anything is felt.
    static void TriggerImpact(Impact which, float delay);

    // --- one-shot sounds; the gate is: sound on and its volume above 0 ---

    bool Play(Source source, float delay = 0.0f);
    // A uniformly drawn element (engine generator), no delay.
    bool Play(const Sources& sources);
    // The element at index held to the array.
    bool Play(const Sources& sources, int index, float delay);
    // Pitch 1 + step × (pitchSteps + stepOffset), set even when the gate then fails.
    bool PlayPitched(Source source, int pitchSteps, int size);
    // Pitch 1 ± a random offset, set even when the gate then fails; then as Play.
    bool PlayRandomPitch(Source source, int size, float delay);
    bool PlayRandomPitch(const Sources& sources);
    // The volume is set now; the play waits `delay` seconds on this component.
    bool PlayDelayed(Source source, float delay);
    bool PlayDelayed(const Sources& sources, float delay);
    bool PlayDelayed(const Sources& sources, int index, float delay);
    // As PlayDelayed, with the pitch of PlayPitched set when the delay ends.
    bool PlayDelayed(Source source, float delay, int pitchSteps, int size);
    void Stop(Source source);

    // Loops: refused for a source that already plays (PlayLoop) or does not (StopLoop).
    bool PlayLoop(Source source, bool animated);
    bool SetLoopVolume(Source source, float pct);
    bool StopLoop(Source source, bool animated);

    // --- music ---

    // Makes the source the active music and plays it, stopping any other active track. False,
    // with the source active but silent, while music is off or at volume 0.
    bool PlayMusic(Source source, bool animated, bool forceRestart, float delay = 0.0f);
    bool PlayMusic(const Sources& sources, bool animated, bool forceRestart);
    bool PauseMusic(bool animated);
    bool ResumeMusic(bool animated);
    // The track stays the active music.
    bool StopMusic(bool animated);

    virtual void StopTrailingSounds() {}
    virtual void toggleMusicTrack(engine::KeyValueStore& /*store*/) {}
    void initMusicTrack(const engine::KeyValueStore& store);
    std::string getTrackName() const;
    void triggerImpact(Impact which) { TriggerImpact(which, 0.0f); }
    void PauseListener() {}
    void ResumeListener() {}

    // Recorded base volume restored (or first recorded), then scaled by EffectiveVolume(pct).
    float applyBaseVolume(Source source, float pct);

    void StopMusic(Source source, bool animated);
    void FadeOutAnimated(Source source);
    // A source with a CrossfadeControl fades through it; customTime <= 0 means musicFadeOut.
    void FadeOutAnimated(Source source, float customTime);
    void FadeInAnimated(Source source, float customTime);
    // A cross-fade from the active music to the source. One runs at a time; a call during it
    // waits in nextTrack (the last one wins) and follows fast when it ends.
    void swapMusic(Source source, bool swapFast);
    void finishSwap();

    // A holder's sources, made from the clips named after its fields; the holders fill in
    // their own. The one-argument form takes the process's clip library; without a sound system
    // nothing could play, so the fields stay none and one warning says so.
    virtual void fillFromClips(engine::SceneObject& /*parent*/, engine::AudioLibrary& /*clips*/) {}
    void fillFromClips(engine::SceneObject& parent);

protected:
    // A cross-fade's finishing timer ends with the object; without this, every later swap
    // would wait for it for ever.
    void onDisable() override;

    // The track cycle of the holders with music: 0 -> 1 (legacy) -> 2 (new) -> 0 (shuffle,
    // the music goes on as it is), with fast cross-fades; the choice is stored.
    void cycleMusicTrack(engine::KeyValueStore& store, const Source& legacyTrack, const Source& newTrack);

    // For the holders' fillFromClips: a child of `parent` named `clipName` with an AudioSource
    // playing that clip of `clips`, or none, with the library's one error, when there is no such
    // clip. Music sources loop and carry a CrossfadeControl.
    static Source sourceFromClip(engine::SceneObject& parent, engine::AudioLibrary& clips,
                                 const std::string& clipName);
    static Source musicFromClip(engine::SceneObject& parent, engine::AudioLibrary& clips,
                                const std::string& clipName);
    // "<name>-0" .. "<name>-<count - 1>"; a missing element stays none, so indexes keep their place.
    static Sources sourcesFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips,
                                    const std::string& name, int count);

private:
    static inline bool hapticEnabled_ = true;

    bool gateOpen() const { return audioEnabled && audioVolume > 0.0f; }
    void startNow(engine::AudioSource& source, float delay);
    void pitchFor(engine::AudioSource& source, int pitchSteps, float step);
    void fadeOutThenStop(Source source, float time, foundation::Anims::Modes mode);
    void debug(const std::string& text) const;
    static const Source& pick(const Sources& sources);
    static const Source& at(const Sources& sources, int index);
};

}  // namespace app
