/*
 * Turns a JSON file into typed configuration values in two steps: read() loads the text and
 * reports a missing or unreadable file, then parse() checks its shape and converts each member. A
 * failure carries a reason and no values.
 */
#include "platform/backend/RemoteConfigFile.h"

#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/store/AtomicFile.h"

namespace platform {

FetchedConfig RemoteConfigFile::read(const std::filesystem::path& file) {
    if (file.empty()) return FetchedConfig::failure("no remote configuration file is set");
    std::optional<std::string> text;
    try {
        text = engine::AtomicFile::read(file);
    } catch (const std::exception& e) {
        return FetchedConfig::failure(std::string("remote configuration cannot be read: ") + e.what());
    }
    // An empty optional means the file does not exist; read errors arrive as exceptions above.
    if (!text) return FetchedConfig::failure("remote configuration file not found: " + file.string());
    return parse(*text, file.string());
}

FetchedConfig RemoteConfigFile::parse(const std::string& text, const std::string& origin) {
    using nlohmann::json;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // Gives only the byte position, because the parser's own message can quote the file's
        // text.
        return FetchedConfig::failure("remote configuration " + origin + " is not valid JSON (near byte " +
                                      std::to_string(e.byte) + ")");
    }
    if (!root.is_object())
        return FetchedConfig::failure("remote configuration " + origin + " must hold one JSON object");

    FetchedConfig out;
    out.success = true;
    for (const auto& [key, value] : root.items()) {
        if (value.is_boolean()) {
            out.values[key] = value.get<bool>();
        } else if (value.is_number_integer() && !value.is_number_unsigned()) {
            // The JSON library also reports unsigned numbers as integers, hence the extra test.
            // Its parser stores -5 as signed and 5 as unsigned, so only negative numbers from the
            // text come here.
            out.values[key] = value.get<int64_t>();
        } else if (value.is_number_unsigned()) {
            auto u = value.get<uint64_t>();
            // 9223372036854775807 still fits and stays an integer; 9223372036854775808 becomes a
            // double, which may round larger values.
            if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                out.values[key] = static_cast<int64_t>(u);
            else
                out.values[key] = static_cast<double>(u);
        } else if (value.is_number_float()) {
            out.values[key] = value.get<double>();
        } else if (value.is_string()) {
            out.values[key] = value.get<std::string>();
        } else {
            // One null, array or nested object rejects the whole file, and the values gathered so
            // far are discarded.
            return FetchedConfig::failure("remote configuration " + origin + ": the value of '" + key +
                                          "' must be a boolean, a number or text");
        }
    }
    return out;
}

}  // namespace platform
