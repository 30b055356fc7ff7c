/*
 * Plays one-shot sounds, loops and music at volumes scaled by the player's settings, which are
 * kept in a key-value store. A one-shot sound needs a live source and an open gate;
 * applyBaseVolume then sets its volume from a remembered base before it starts. Music revolves
 * around the class-wide activeMusic: PlayMusic and swapMusic replace it, while pause, resume and
 * the music settings act on whatever it holds. Swaps run one at a time, with swapActive marking
 * the running one and nextTrack holding the latest request until finishSwap. A source can vanish
 * during a wait or fade, so deferred callbacks look it up again.
 */
#include "app/sound/AudioModel.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "app/sound/CrossfadeControl.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/store/KeyValueStore.h"
#include "foundation/device/Vibration.h"
#include "platform/tourney/TourneyPlatform.h"

namespace app {

using foundation::Anims;
using foundation::Vibration;
using Modes = foundation::Anims::Modes;

namespace {

// Names under which players' settings are already stored: changing one makes loadSettings fall
// back to its default.
constexpr const char* keyHaptic = "Setting-haptic";
constexpr const char* keyAudioVolume = "AudioVolume";
constexpr const char* keyMusicVolume = "MusicVolume";
constexpr const char* keyAudioEnabled = "AudioEnabled";
constexpr const char* keyMusicEnabled = "MusicEnabled";
constexpr const char* keyMusicTrack = "MusicTrack";

// The slider positions stored as whole percentages.
float storedFraction(const engine::KeyValueStore& store, const char* key, int defaultPercent) {
    // A stored 75 gives 0.75; a stored value outside 0 to 100 is clamped, so 130 gives 1.
    return engine::Mathf::clamp01(static_cast<float>(store.getInt(key, defaultPercent)) / 100.0f);
}

// Rounded, not cut off, so a fraction that falls just under a whole percent in floating point
// keeps its percentage: 0.756 is stored as 76.
int asPercent(float value) { return engine::Mathf::roundToInt(value * 100.0f); }

// Stream formatting drops trailing zeros: 0.5 gives "0.5", where std::to_string would give
// "0.500000".
std::string number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string nameOf(const AudioModel::Source& source) { return source ? source->name() : "none"; }

}  // namespace

// ---------------------------------------------------------------- class-wide

float AudioModel::EffectiveVolume(float pct) { return Anims::effectiveVolume(pct); }

// Reads all the settings but writes none back. On an empty store haptics, sound and music are on,
// with sound at 0.75 and music at 0.6.
void AudioModel::loadSettings(engine::KeyValueStore& store) {
    const bool haptic = store.getInt(keyHaptic, 1) != 0;
    audioVolume = storedFraction(store, keyAudioVolume, 75);
    musicVolume = storedFraction(store, keyMusicVolume, 60);
    audioEnabled = store.getInt(keyAudioEnabled, 1) != 0;
    musicEnabled = store.getInt(keyMusicEnabled, 1) != 0;
    // The platform's screens keep quiet: the game's own settings rule its sound.
    if (platform::TourneyPlatform::installed()) {
        auto& tourney = platform::TourneyPlatform::current();
        tourney.setSoundVolume(0.0f);
        tourney.setMusicVolume(0.0f);
    }
    hapticEnabled_ = haptic;
    // Passed on here because enableHaptic returns early when its value is unchanged, and so would
    // not bring Vibration into line with the loaded setting.
    Vibration::allowHaptics = hapticEnabled_;
}

void AudioModel::enableHaptic(engine::KeyValueStore& store, bool enabled) {
    if (enabled == hapticEnabled_) return;
    hapticEnabled_ = enabled;
    store.setInt(keyHaptic, enabled ? 1 : 0);
    Vibration::allowHaptics = enabled;
}

void AudioModel::enableAudio(engine::KeyValueStore& store, bool enabled) {
    if (enabled == audioEnabled) return;
    audioEnabled = enabled;
    store.setInt(keyAudioEnabled, enabled ? 1 : 0);
}

void AudioModel::enableMusic(engine::KeyValueStore& store, bool enabled) {
    if (enabled == musicEnabled) return;
    musicEnabled = enabled;
    store.setInt(keyMusicEnabled, enabled ? 1 : 0);
    // With no live track only the setting changes. PlayMusic and swapMusic make a track active
    // even while music is off, which is what lets this start it later.
    if (auto* music = activeMusic.get()) {
        if (enabled) {
            // A cross-fade made while music was off, or a pause, left the track at 0: it comes
            // back at the volume the slider gives it, as a resume brings it back.
            music->setVolume(EffectiveVolume(musicVolume) * activeMusicBaseVolume);
            music->play();
        } else {
            music->pause();
        }
    }
}

// Sounds already playing keep their volume; the new value counts from the next applyBaseVolume or
// SetLoopVolume.
void AudioModel::setVolumeAudio(engine::KeyValueStore& store, float value) {
    if (value == audioVolume) return;
    audioVolume = value;
    store.setInt(keyAudioVolume, asPercent(value));
}

void AudioModel::setVolumeMusic(engine::KeyValueStore& store, float value) {
    // Clamped before the comparison, so dragging past the end (1.2 while the volume is already 1)
    // writes nothing to the store.
    value = engine::Mathf::clamp01(value);
    if (value == musicVolume) return;
    musicVolume = value;
    store.setInt(keyMusicVolume, asPercent(value));
    // Unlike the sound volume this is heard at once, since a track may play for a long time
    // without being started again.
    if (auto* music = activeMusic.get()) music->setVolume(EffectiveVolume(value) * activeMusicBaseVolume);
}

void AudioModel::TriggerImpact(Impact which, float /*delay*/) {
    switch (which) {
        case Impact::Light:
            Vibration::TriggerImpactLight();
            break;
        case Impact::Medium:
            Vibration::TriggerImpactMedium();
            break;
        case Impact::Heavy:
            Vibration::TriggerImpactHeavy();
            break;
        case Impact::NotifSuccess:
            Vibration::TriggerNotificationSuccess();
            break;
        case Impact::NotifWarning:
            Vibration::TriggerNotificationWarning();
            break;
        case Impact::NotifError:
            Vibration::TriggerNotificationError();
            break;
        case Impact::SelectionChange:
            Vibration::TriggerSelectionChange();
            break;
        default:  // None, and any stored value outside the list
            break;
    }
}

// ---------------------------------------------------------------- one-shot sounds

void AudioModel::debug(const std::string& text) const {
    if (debugSounds) engine::Log::info(text);
}

// The list must not be empty; the callers test that first.
const AudioModel::Source& AudioModel::pick(const Sources& sources) {
    return sources[static_cast<size_t>(engine::Random::shared().range(0, static_cast<int>(sources.size())))];
}

// An index past either end takes the nearest source: with three sources, 7 gives the last and -1
// the first. The list must not be empty, because std::clamp needs its lower bound to be no higher
// than its upper one.
const AudioModel::Source& AudioModel::at(const Sources& sources, int index) {
    return sources[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(sources.size()) - 1))];
}

// Sets the source to its base volume times the effective volume of pct and returns the result, or
// 0 for an empty source. The base is whatever volume the source has on its first call here, so
// nothing should change that volume beforehand.
float AudioModel::applyBaseVolume(Source source, float pct) {
    auto* s = source.get();
    if (!s) return 0.0f;
    // Restoring the base first keeps the scaling from piling up: with a base of 0.8 and an
    // effective volume of 0.5, each call gives 0.4, where scaling the current volume would give
    // 0.2 the second time.
    if (auto found = baseVolume.find(source); found != baseVolume.end())
        s->setVolume(found->second);
    else
        baseVolume.emplace(source, s->volume());
    s->setVolume(s->volume() * EffectiveVolume(pct));
    return s->volume();
}

void AudioModel::startNow(engine::AudioSource& source, float delay) {
    if (delay > 0.0f)
        source.playDelayed(delay);
    else
        source.play();
}

// Steps count from normal pitch 1, shifted by stepOffset: with a step of 0.05, an offset of 0 and
// 3 pitch steps the pitch is 1.15. Negative steps lower it.
void AudioModel::pitchFor(engine::AudioSource& source, int pitchSteps, float step) {
    source.setPitch(1.0f + step * static_cast<float>(pitchSteps + stepOffset));
}

// The volume is fixed now even when the start is delayed, so a slider moved during the delay does
// not reach this sound. False means that nothing was started.
bool AudioModel::Play(Source source, float delay) {
    auto* s = source.get();
    if (!s || !gateOpen()) return false;
    applyBaseVolume(source, audioVolume);
    debug(delay > 0.0f ? "Playing Clip: " + s->name() + ", delay:" + number(delay)
                       : "Playing Clip: " + s->name());
    startNow(*s, delay);
    return true;
}

bool AudioModel::Play(const Sources& sources) { return !sources.empty() && Play(pick(sources)); }

bool AudioModel::Play(const Sources& sources, int index, float delay) {
    return !sources.empty() && Play(at(sources, index), delay);
}

bool AudioModel::PlayPitched(Source source, int pitchSteps, int size) {
    auto* s = source.get();
    if (!s) return false;
    // Set before the gate is tested, so the source takes the new pitch even when the sound is not
    // played. The pitch stays on the source until something sets it again.
    pitchFor(*s, pitchSteps, size < 1 ? pitchStepSmall : pitchStepBig);
    if (!gateOpen()) return false;
    applyBaseVolume(source, audioVolume);
    debug("Playing Pitched Clip: " + s->name() + ", pitch: " + number(s->pitch()));
    s->play();
    return true;
}

bool AudioModel::PlayRandomPitch(Source source, int size, float delay) {
    auto* s = source.get();
    if (!s) return false;
    const float range = size < 1 ? pitchRandomSmall : pitchRandomBig;
    // Spread evenly around normal pitch: a range of 0.1 gives something between 0.9 and 1.1.
    s->setPitch(1.0f + engine::Random::shared().range(-range, range));
    if (!gateOpen()) return false;
    applyBaseVolume(source, audioVolume);
    debug(delay > 0.0f ? "Playing Random Clip: " + s->name() + ", delay: " + number(delay)
                       : "Playing Random Clip: " + s->name());
    startNow(*s, delay);
    return true;
}

bool AudioModel::PlayRandomPitch(const Sources& sources) {
    return !sources.empty() && PlayRandomPitch(pick(sources), 0, 0.0f);
}

// Waits in a sequence instead of using the source's own delayed start. Gate and volume are settled
// at the call, and true means that the wait has begun, not that the sound was heard.
bool AudioModel::PlayDelayed(Source source, float delay) {
    auto* s = source.get();
    if (!s || !gateOpen()) return false;
    applyBaseVolume(source, audioVolume);
    debug("Playing Delayed Clip: " + s->name());
    startSequence(Anims::delay(delay, [source] {
        if (auto* later = source.get()) later->play();
    }));
    return true;
}

bool AudioModel::PlayDelayed(const Sources& sources, float delay) {
    return !sources.empty() && PlayDelayed(pick(sources), delay);
}

bool AudioModel::PlayDelayed(const Sources& sources, int index, float delay) {
    return !sources.empty() && PlayDelayed(at(sources, index), delay);
}

bool AudioModel::PlayDelayed(Source source, float delay, int pitchSteps, int size) {
    auto* s = source.get();
    if (!s || !gateOpen()) return false;
    applyBaseVolume(source, audioVolume);
    debug("Playing Delayed Clip: " + s->name());
    const float step = size <= 0 ? pitchStepSmall : pitchStepBig;
    // The pitch is set when the wait ends, so a sound still playing on this source is not bent
    // meanwhile. stepOffset is also read at that moment, through this, so the sequence must not
    // outlive the model.
    startSequence(Anims::delay(delay, [this, source, pitchSteps, step] {
        if (auto* later = source.get()) {
            pitchFor(*later, pitchSteps, step);
            later->play();
        }
    }));
    return true;
}

void AudioModel::Stop(Source source) {
    if (auto* s = source.get()) s->stop();
}

bool AudioModel::PlayLoop(Source source, bool animated) {
    auto* s = source.get();
    // A loop that is already playing is left alone, so repeated calls neither restart it nor begin
    // another fade.
    if (!s || s->isPlaying() || !gateOpen()) return false;
    applyBaseVolume(source, audioVolume);
    debug("Playing Looping Clip: " + s->name());
    s->play();
    if (animated) startSequence(Anims::fadeIn(s, audioVolume, musicFadeIn, 0.0f, Modes::EaseIn));
    return true;
}

bool AudioModel::SetLoopVolume(Source source, float pct) {
    auto* s = source.get();
    if (!s) return false;
    // A shut gate silences the loop without stopping it, so a later call with the gate open makes
    // it audible again.
    if (!gateOpen()) {
        s->setVolume(0.0f);
        return false;
    }
    // Computed without the remembered base: pct takes its place as the loop's own share of the
    // sound volume.
    s->setVolume(EffectiveVolume(audioVolume) * pct);
    return true;
}

// With animated the loop is still playing on return; it stops when the fade ends.
bool AudioModel::StopLoop(Source source, bool animated) {
    auto* s = source.get();
    if (!s || !s->isPlaying()) return false;
    if (animated)
        fadeOutThenStop(source, musicFadeOut, Modes::EaseInOut);
    else
        s->stop();
    return true;
}

// ---------------------------------------------------------------- music

bool AudioModel::PlayMusic(Source source, bool animated, bool forceRestart, float delay) {
    auto* s = source.get();
    if (!s) return false;
    if (activeMusic.get() == s && !forceRestart) return false;
    // A forced restart of the active track skips this, so the track is not faded out while it is
    // being started again.
    if (activeMusic && activeMusic.get() != s) StopMusic(activeMusic, animated);
    applyBaseVolume(source, musicVolume);
    activeMusic = source;
    // Has to follow applyBaseVolume, which creates the entry: looking up a missing one with []
    // would insert a base of 0 and mute the track at the next slider move.
    activeMusicBaseVolume = baseVolume[source];
    // False although the track is now active: enableMusic can still start it when music is
    // switched on.
    if (!musicEnabled || musicVolume <= 0.0f) return false;
    debug("Playing Music Clip: " + s->name());
    if (animated) startSequence(Anims::fadeIn(s, musicVolume, musicFadeIn, delay, Modes::EaseIn));
    s->play();
    return true;
}

bool AudioModel::PlayMusic(const Sources& sources, bool animated, bool forceRestart) {
    if (sources.empty()) return false;
    // A single track needs no draw, which leaves the shared random sequence untouched.
    return PlayMusic(sources.size() == 1 ? sources.front() : pick(sources), animated, forceRestart);
}

bool AudioModel::PauseMusic(bool animated) {
    auto* music = activeMusic.get();
    if (!music) return false;
    if (animated) {
        // Whatever track is active when the fade ends is the one paused.
        startSequence(Anims::fadeOut(music, musicFadeOut, 0.0f, Modes::EaseIn, [] {
            if (auto* now = activeMusic.get()) now->pause();
        }));
    } else {
        // Only the source's volume drops; its entry in baseVolume stays, and ResumeMusic scales
        // from that.
        applyBaseVolume(activeMusic, 0.0f);
        music->pause();
    }
    return true;
}

// True means that there is an active track, not that it can be heard: with music off or at volume
// 0 it is not started.
bool AudioModel::ResumeMusic(bool animated) {
    auto* music = activeMusic.get();
    if (!music) return false;
    if (animated) startSequence(Anims::fadeIn(music, musicVolume, musicFadeIn, 0.0f, Modes::EaseIn));
    applyBaseVolume(activeMusic, musicVolume);
    if (musicEnabled && musicVolume > 0.0f) music->play();
    return true;
}

// The stopped track remains the active one, so ResumeMusic can start it again, while PlayMusic
// with the same source needs forceRestart.
bool AudioModel::StopMusic(bool animated) {
    if (!activeMusic) return false;
    StopMusic(activeMusic, animated);
    return true;
}

// The source must be live at the call. It is held by value, so the fade still stops the right
// track after activeMusic has moved on.
void AudioModel::fadeOutThenStop(Source source, float time, Modes mode) {
    startSequence(Anims::fadeOut(source.get(), time, 0.0f, mode, [source] {
        if (auto* s = source.get()) s->stop();
    }));
}

void AudioModel::StopMusic(Source source, bool animated) {
    auto* s = source.get();
    if (!s) return;
    if (animated)
        FadeOutAnimated(source);
    else
        s->stop();
}

void AudioModel::FadeOutAnimated(Source source) {
    if (source) fadeOutThenStop(source, musicFadeOut, Modes::EaseIn);
}

void AudioModel::FadeOutAnimated(Source source, float customTime) {
    auto* s = source.get();
    if (!s) return;
    // Tracks made by musicFromClip carry a CrossfadeControl, which then does the fade; other
    // sources get a sequence, with musicFadeOut standing in for a time that is not positive.
    if (auto* fader = s->getComponent<CrossfadeControl>())
        fader->fadeTo(0.0f, customTime);
    else
        fadeOutThenStop(source, customTime > 0.0f ? customTime : musicFadeOut, Modes::EaseIn);
}

void AudioModel::FadeInAnimated(Source source, float customTime) {
    auto* s = source.get();
    if (!s) return;
    if (auto* fader = s->getComponent<CrossfadeControl>())
        fader->fadeTo(EffectiveVolume(musicVolume), customTime);
    else
        startSequence(Anims::fadeIn(s, musicVolume, customTime > 0.0f ? customTime : musicFadeOut, 0.0f,
                                    Modes::EaseIn));
}

// Cross-fades from the active track to source. Asking for the track that is already active does
// nothing.
void AudioModel::swapMusic(Source source, bool swapFast) {
    auto* s = source.get();
    if (!s || activeMusic.get() == s) return;
    // One waiting place, and the latest request wins: if C and then D are asked for while A fades
    // into B, D follows B and C is never played.
    if (swapActive > 0) {
        nextTrack = source;
        return;
    }
    const float time = swapFast ? musicCrossFadeFast : musicCrossFade;
    if (activeMusic) FadeOutAnimated(activeMusic, time);
    activeMusic = source;
    // This comes before the track is silenced because a first use records its base volume here;
    // the other way round the base would be remembered as 0.
    applyBaseVolume(source, musicVolume);
    s->setVolume(0.0f);
    // Leaves before swapActive is raised: no fade-in has begun, so later swaps need not wait for
    // one.
    if (!musicEnabled || musicVolume <= 0.0f) return;
    debug("Swapping to Music Clip: " + s->name());
    FadeInAnimated(source, time);
    s->play();
    ++swapActive;
    // A little past the fade, so the faded track has stopped when a waiting one starts.
    startSequence(Anims::delay(time + 0.05f, [this] { finishSwap(); }));
}

void AudioModel::finishSwap() {
    --swapActive;
    debug("Finish Swap " + std::to_string(swapActive) + ", next " + nameOf(nextTrack));
    if (swapActive <= 0 && nextTrack) {
        // Emptied before the call, so the waiting track is taken once. With one swap running the
        // count goes from 1 to 0 here, and the fast swap can raise it to 1 again.
        Source waiting = std::exchange(nextTrack, Source{});
        swapMusic(waiting, true);
    }
}

// Forgets the running swap and the waiting track. If a swap's finish never came, a count left
// above 0 would make swapMusic park each new track without playing it.
void AudioModel::onDisable() {
    swapActive = 0;
    nextTrack.reset();
}

void AudioModel::initMusicTrack(const engine::KeyValueStore& store) {
    musicTrackIndex = store.getInt(keyMusicTrack, 0);
}

// The index is 0 for shuffle, 1 for the legacy track and 2 for the new one; a stored value outside
// these also reads as shuffle.
std::string AudioModel::getTrackName() const {
    if (musicTrackIndex == 2) return "Music: " + newMusicName;
    if (musicTrackIndex == 1) return "Music: " + legacyMusicName;
    return "Music: Shuffle";
}

void AudioModel::cycleMusicTrack(engine::KeyValueStore& store, const Source& legacyTrack,
                                 const Source& newTrack) {
    ++musicTrackIndex;
    // The order is 0, 1, 2 and back to 0. Wrapping round to shuffle swaps nothing, so the current
    // track plays on.
    if (musicTrackIndex > 2)
        musicTrackIndex = 0;
    else if (musicTrackIndex == 2)
        swapMusic(newTrack, true);
    else if (musicTrackIndex == 1)
        swapMusic(legacyTrack, true);
    store.setInt(keyMusicTrack, musicTrackIndex);
}

// ---------------------------------------------------------------- sources from clips

void AudioModel::fillFromClips(engine::SceneObject& parent) {
    if (auto* system = engine::AudioSystem::find()) {
        fillFromClips(parent, system->library());
        return;
    }
    engine::Log::warning(typeName() + ": no sound system, so the scene's sounds stay silent");
}

// A missing clip gives an empty source, which the play methods answer with false. Otherwise the
// source sits on a new object named after the clip, under parent.
AudioModel::Source AudioModel::sourceFromClip(engine::SceneObject& parent, engine::AudioLibrary& clips,
                                              const std::string& clipName) {
    auto clip = clips.clip(clipName);
    if (!clip) return {};
    auto& object = parent.scene().create(clipName, &parent);
    return object.addComponent<engine::AudioSource>(std::move(clip));
}

AudioModel::Source AudioModel::musicFromClip(engine::SceneObject& parent, engine::AudioLibrary& clips,
                                             const std::string& clipName) {
    Source music = sourceFromClip(parent, clips, clipName);
    if (auto* s = music.get()) {
        s->setLoop(true);
        // FadeInAnimated and FadeOutAnimated look for this control when they are given a time, as
        // swapMusic does.
        s->sceneObject().addComponent<CrossfadeControl>();
    }
    return music;
}

// Clips are numbered from 0: "deal" with a count of 3 asks for deal-0, deal-1 and deal-2. A
// missing clip still takes its place as an empty source, so an index keeps matching its clip
// number. A count of 0 or less gives an empty list.
AudioModel::Sources AudioModel::sourcesFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips,
                                                 const std::string& name, int count) {
    Sources out;
    for (int i = 0; i < count; ++i)
        out.push_back(sourceFromClip(parent, clips, name + "-" + std::to_string(i)));
    return out;
}

}  // namespace app
