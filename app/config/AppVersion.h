#pragma once

#include <cstdint>
#include <string>

namespace app {

// A product version as players read it: "1.05 (37)".
struct AppVersion {
    AppVersion(int32_t major, int32_t minor, int32_t build) : Major(major), Minor(minor), Build(build) {}

    // The minor number takes at least two digits, so 1.5 and 1.50 cannot be mistaken for each other.
    std::string ToString() const;

    int32_t Major;
    int32_t Minor;
    int32_t Build;
};

}  // namespace app
