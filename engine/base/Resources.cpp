/*
 * Resolves relative resource names against an ordered list of root folders held in one
 * process-wide static. find walks the list and stops at the first root that has the path; locate
 * builds on find and turns an empty result into an exception. setRoots swaps the list behind both.
 */
#include "engine/base/Resources.h"

#include <string>
#include <utility>

namespace engine {

namespace {

std::vector<std::filesystem::path> defaultRoots() {
    std::vector<std::filesystem::path> roots{"."};
    std::error_code error;
    // For /src/build/debug/app/prog, going three levels up from the program's folder gives /src.
    // When the link cannot be read or that folder does not exist, the working directory is the
    // sole root.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        auto tree = (exe.parent_path() / ".." / ".." / "..").lexically_normal();
        if (std::filesystem::is_directory(tree, error)) roots.push_back(tree);
    }
    return roots;
}

std::vector<std::filesystem::path>& currentRoots() {
    // Filled on the first call, then shared by later lookups; a reference obtained from roots()
    // sees what setRoots puts here.
    static std::vector<std::filesystem::path> roots = defaultRoots();
    return roots;
}

}  // namespace

const std::vector<std::filesystem::path>& Resources::roots() { return currentRoots(); }

void Resources::setRoots(std::vector<std::filesystem::path> roots) {
    currentRoots() = roots.empty() ? defaultRoots() : std::move(roots);
}

std::optional<std::filesystem::path> Resources::find(const std::filesystem::path& relative) {
    // An absolute or climbing path would leave the roots; resources are named from inside them.
    if (relative.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    for (const auto& root : currentRoots()) {
        std::error_code error;
        auto path = root / relative;
        if (std::filesystem::exists(path, error)) return path;
    }
    return std::nullopt;
}

std::filesystem::path Resources::locate(const std::filesystem::path& relative) {
    if (auto found = find(relative)) return *found;
    std::string places;
    for (const auto& root : currentRoots()) {
        if (!places.empty()) places += ", ";
        std::error_code error;
        auto absolute = std::filesystem::absolute(root, error);
        places += (error ? root : absolute.lexically_normal()).string();
    }
    throw ResourceError("resource '" + relative.generic_string() + "' not found (looked in " + places + ")");
}

}  // namespace engine
