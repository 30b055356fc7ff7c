#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Clips by name, made once and shared. A recorded file <assets>/audio/<name>.wav wins;
// otherwise the built-in sound of that name is synthesised. Main thread only.
class AudioLibrary {
public:
    explicit AudioLibrary(std::filesystem::path assetsFolder = "assets")
        : assetsFolder_(std::move(assetsFolder)) {}

    // Forgets every clip made so far, so the next request looks in the new folder.
    void setAssetsFolder(std::filesystem::path folder);
    const std::filesystem::path& assetsFolder() const { return assetsFolder_; }

    // Null, with one error in the log per name, when the name is not a plain clip name
    // (letters, digits, '_', '-', '.'; no leading '.') or neither a file nor a recipe gives a
    // clip. A file that cannot be read is logged and the built-in sound stands in.
    std::shared_ptr<const AudioClip> clip(std::string_view name);

    static bool validName(std::string_view name);

private:
    std::filesystem::path assetsFolder_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace engine
