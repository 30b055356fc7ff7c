/*
 * Finds clips by name and remembers the outcome. A lookup tries the cache, then a WAV file in the
 * audio folder under the assets folder, then the built-in synthesised sound. Changing the assets
 * folder empties the cache, so later lookups search again.
 */
#include "engine/audio/AudioLibrary.h"

#include "engine/audio/ClipSynth.h"
#include "engine/audio/WavReader.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr size_t maxNameLength = 64;

std::shared_ptr<const AudioClip> synthesise(std::string_view name) { return ClipSynth::shared(name); }
}  // namespace

void AudioLibrary::setAssetsFolder(std::filesystem::path folder) {
    assetsFolder_ = std::move(folder);
    // Cached results, nulls included, belong to the old folder. Clips already handed out stay
    // alive through their shared pointers.
    clips_.clear();
}

bool AudioLibrary::validName(std::string_view name) {
    // Refusing a leading dot rules out "." and "..", and the character test below refuses slashes,
    // so a name stays a single path component.
    if (name.empty() || name.size() > maxNameLength || name.front() == '.') return false;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-' || c == '.';
        if (!plain) return false;
    }
    return true;
}

std::shared_ptr<const AudioClip> AudioLibrary::clip(std::string_view name) {
    if (auto found = clips_.find(name); found != clips_.end()) return found->second;

    std::shared_ptr<const AudioClip> made;
    // The name becomes part of a path: anything but a plain name could leave the folder.
    if (!validName(name)) {
        Log::error("Audio clip name '" + std::string(name) + "' is not a plain name; no clip");
    } else {
        auto path = assetsFolder_ / "audio" / (std::string(name) + ".wav");
        // With an error code the file check does not throw; a path that cannot be examined counts
        // as no file and falls to the built-in sound.
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            try {
                made = std::make_shared<const AudioClip>(WavReader::readFile(std::string(name), path));
            } catch (const WavError& e) {
                // An unreadable file is logged even when the built-in sound replaces it, whereas a
                // missing file is logged only if there is no built-in sound either.
                made = synthesise(name);
                Log::error(std::string(e.what()) + (made ? "; using the built-in sound" : "; no clip"));
            }
        } else {
            made = synthesise(name);
            if (!made)
                Log::error("No audio clip named '" + std::string(name) + "': no " + path.string() +
                           " and no built-in sound");
        }
    }
    // Failures are stored as null too, so a bad or unknown name is searched for and logged once,
    // not on every request.
    clips_.emplace(std::string(name), made);
    return made;
}

}  // namespace engine
