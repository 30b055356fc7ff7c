#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

namespace engine {

class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Finds the app's resource files (config/..., assets/...) for every layer: under the working
// directory first (a run from the source tree or an installed copy), then under the source tree
// the executable was built in (build/<preset>/<folder>/<program>), so tests and benchmarks find
// them from any working directory.
class Resources {
public:
    // The folders searched, in order. setRoots replaces them (tests, a custom layout); an empty
    // list restores the default.
    static const std::vector<std::filesystem::path>& roots();
    static void setRoots(std::vector<std::filesystem::path> roots);

    // The first existing `relative` path under the roots, or none.
    static std::optional<std::filesystem::path> find(const std::filesystem::path& relative);
    // The same, but a missing file throws ResourceError naming it and every place looked in.
    static std::filesystem::path locate(const std::filesystem::path& relative);
};

}  // namespace engine
