#include "app/config/AppVersion.h"

namespace app {

std::string AppVersion::ToString() const {
    // Widened first, so the smallest 32-bit minor number has a magnitude too.
    const int64_t minor = Minor;
    std::string digits = std::to_string(minor < 0 ? -minor : minor);
    if (digits.size() < 2) digits.insert(0, "0");
    if (minor < 0) digits.insert(0, "-");
    return std::to_string(Major) + "." + digits + " (" + std::to_string(Build) + ")";
}

}  // namespace app
