#pragma once

#include <filesystem>
#include <string>

#include "platform/backend/ConfigValue.h"

namespace platform {

// What one fetch brought back: the values, or why there are none.
struct FetchedConfig {
    bool success = false;
    ConfigValues values;
    std::string reason;

    static FetchedConfig failure(std::string why) { return {false, {}, std::move(why)}; }
};

// The local stand-in for the remote-configuration server: one JSON object whose members are the
// keys, each a boolean, a number or text ({"xpromo_Spider": 0.5}). Whole numbers become
// integers, others decimals.
class RemoteConfigFile {
public:
    // Never throws: a missing, unreadable or malformed file is a failure with a reason that names
    // the file and, for a bad value, its key (never the file's content).
    static FetchedConfig read(const std::filesystem::path& file);
    static FetchedConfig parse(const std::string& text, const std::string& origin);
};

}  // namespace platform
