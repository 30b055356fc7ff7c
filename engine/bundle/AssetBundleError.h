#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {

// A bundle that cannot be read or written: names the problem and, for a bundle being read, the
// byte offset where it was found.
class AssetBundleError : public std::runtime_error {
public:
    AssetBundleError(const std::string& problem, size_t offset)
        : std::runtime_error("asset bundle: " + problem + " (at offset " + std::to_string(offset) + ")"),
          offset_(offset) {}
    explicit AssetBundleError(const std::string& problem)
        : std::runtime_error("asset bundle: " + problem), offset_(0) {}

    size_t offset() const { return offset_; }

private:
    size_t offset_;
};

}  // namespace engine
