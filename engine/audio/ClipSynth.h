#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's built-in sounds, made in code for when no recorded file exists: card handling,
// scoring cues and a few short music loops. Every clip is mono and the same on every run
// (the noise is seeded). Making one costs a little CPU, so shared() hands out clips made on
// first use, each at most once per process. Arrays (a line of notes played by index, or
// variants picked at random) are "<name>-<index>".
class ClipSynth {
public:
    static constexpr int sampleRate = 44100;

    // Every name make() knows, effects first, then the music loops.
    static const std::vector<std::string>& names();
    static bool knows(std::string_view name);
    // How many entries the array "<base>-0", "<base>-1", ... has; 0 when there is none.
    static int arrayLength(std::string_view base);
    // Made now; nothing for a name without a recipe.
    static std::optional<AudioClip> make(std::string_view name);
    // The one copy of the clip for the whole process (every engine and library share it,
    // which is safe because clips never change); null for a name without a recipe.
    static std::shared_ptr<const AudioClip> shared(std::string_view name);
};

}  // namespace engine
