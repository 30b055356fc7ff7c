#include "engine/render/FontLibrary.h"

#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace {

const char* fileName(FontFace face) {
    switch (face) {
        case FontFace::Regular:
            return "DejaVuSans.ttf";
        case FontFace::Bold:
            return "DejaVuSans-Bold.ttf";
        case FontFace::CondensedBold:
            return "DejaVuSansCondensed-Bold.ttf";
    }
    return "DejaVuSans.ttf";
}

}  // namespace

FontLibrary::FontLibrary(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

std::vector<std::filesystem::path> FontLibrary::systemFolders() {
    return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF"};
}

FontLibrary& FontLibrary::system() {
    static FontLibrary library;
    return library;
}

std::filesystem::path FontLibrary::fileOf(FontFace face) const {
    for (const auto& folder : folders_) {
        std::filesystem::path path = folder / fileName(face);
        // With an error code, a folder that cannot be examined counts as lacking the file instead
        // of throwing.
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) return path;
    }
    // Even when nothing was found a path is returned, so Font fails on it and the log can name it.
    return (folders_.empty() ? std::filesystem::path() : folders_.front()) / fileName(face);
}

const Font& FontLibrary::face(FontFace face) {
    auto& slot = faces_[static_cast<size_t>(face)];
    if (!slot) {
        std::filesystem::path path = fileOf(face);
        slot = std::make_unique<Font>(path);
        // One flag serves all the faces, so several missing files produce a single message.
        if (!slot->loaded() && !reported_) {
            reported_ = true;
            Log::error("cannot read the font " + path.string() + " (" + slot->error() +
                       "; install fonts-dejavu-core): text is laid out with stand-in metrics");
        }
    }
    return *slot;
}

}  // namespace engine
