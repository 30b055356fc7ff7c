#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/Font.h"

namespace engine {

enum class FontFace { Regular, Bold, CondensedBold };

// The DejaVu Sans faces, found in the first font folder that holds each file and opened on
// first use. A face that cannot be read measures with the font's stand-in metrics; the first
// such failure is logged as one error naming the file, the reason and the package to install,
// and later ones stay quiet (they have the same cause). Not thread-safe: text is laid out and
// drawn on the main thread.
class FontLibrary {
public:
    explicit FontLibrary(std::vector<std::filesystem::path> folders = systemFolders());

    const Font& face(FontFace face);
    // Where the face's file is, or would be in the first folder when no folder holds it.
    std::filesystem::path fileOf(FontFace face) const;

    // The process's library over the system folders; the window and headless runs share it.
    static FontLibrary& system();
    static std::vector<std::filesystem::path> systemFolders();

private:
    std::vector<std::filesystem::path> folders_;
    std::array<std::unique_ptr<Font>, 3> faces_;
    bool reported_ = false;
};

}  // namespace engine
