#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/sound/AudioModel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "foundation/device/Vibration.h"
#include "platform/android/RecordingAndroidBridge.h"
#include "support/TestEngine.h"

namespace soundtest {

// The sound model's settings and active music, and the haptic service, are class-wide: every
// test starts from a process that has loaded nothing.
inline void resetClassWideSound() {
    app::AudioModel::musicEnabled = true;
    app::AudioModel::audioEnabled = true;
    app::AudioModel::musicVolume = 1.0f;
    app::AudioModel::audioVolume = 1.0f;
    app::AudioModel::activeMusic.reset();
    app::AudioModel::activeMusicBaseVolume = 1.0f;
    app::AudioModel::setHapticEnabled(true);
    foundation::Vibration::allowHaptics = true;
    foundation::Vibration::isInitialized = false;
    foundation::Vibration::hasVibrator = false;
    foundation::Vibration::hasAmplitudeControl = false;
    foundation::Vibration::defaultAmplitude = 255;
    foundation::Vibration::ApiLevel = 1;
    foundation::Vibration::doesSupportVibrationEffect = false;
}

// A silent clip of its own for each source, so the mixer's voices tell the sources apart.
inline std::shared_ptr<const engine::AudioClip> silence(const std::string& name, float seconds) {
    constexpr int rate = 1000;
    return std::make_shared<const engine::AudioClip>(name, rate, 1,
                                                     std::vector<float>(static_cast<size_t>(seconds * rate)));
}

// A headless engine with the mixer, a recording phone for the haptics, and the class-wide sound
// state reset around each test.
class SoundFixture : public ::testing::Test {
public:
    testing_support::TestEngine t{testing_support::Sound::HeadlessMixer};
    std::shared_ptr<platform::RecordingAndroidBridge> phone =
        std::make_shared<platform::RecordingAndroidBridge>();

    void SetUp() override {
        resetClassWideSound();
        platform::AndroidBridge::install(phone);
        foundation::Vibration::Initialize();
        phone->clearCalls();
        t.step();  // a frame has run, so tweens see the frame time
    }
    void TearDown() override {
        resetClassWideSound();
        platform::AndroidBridge::install(nullptr);
    }

    engine::KeyValueStore& store() { return t.engine.store(); }

    // A source of the scene with its own clip, at the scene's volume.
    engine::AudioSource& source(const std::string& name, float volume = 1.0f, float seconds = 30.0f,
                                bool loop = false) {
        auto& s = t.create(name).addComponent<engine::AudioSource>(silence(name, seconds));
        s.setVolume(volume);
        s.setLoop(loop);
        return s;
    }
    // The mixer's voice of a source's clip, or nothing when it does not sound.
    std::optional<engine::AudioVoice> voice(const engine::AudioSource& s) {
        for (const auto& [id, v] : t.mixer().voices())
            if (v.clip == s.clip()) return v;
        return std::nullopt;
    }
    bool sounding(const engine::AudioSource& s) {
        auto v = voice(s);
        return v && !v->paused;
    }
};

}  // namespace soundtest
