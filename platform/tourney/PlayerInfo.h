#pragma once

#include <string>

namespace platform {

// The player signed in to the platform.
struct PlayerInfo {
    std::string id;
    std::string displayName;

    bool operator==(const PlayerInfo&) const = default;
};

}  // namespace platform
