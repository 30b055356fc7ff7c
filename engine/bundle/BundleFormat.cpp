/*
 * Holds the name, type and JSON rules that the bundle reader and writer both call, so the two
 * sides accept the same entries.
 */
#include "engine/bundle/BundleFormat.h"

#include <stdexcept>

namespace engine {

bool BundleFormat::validName(std::string_view name) {
    if (name.empty() || name.size() > maxNameLength || name.front() == ' ' || name.back() == ' ')
        return false;
    // Bytes above 0x7f are refused whether char is signed or not: they are negative and below
    // 0x20, or else above 0x7e.
    for (char c : name)
        if (c < 0x20 || c > 0x7e || c == '=' || c == ':') return false;
    return true;
}

bool BundleFormat::validType(std::string_view type) {
    if (type.size() > maxTypeLength) return false;
    for (size_t i = 0; i < type.size(); ++i) {
        char c = type[i];
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (!letter && (i == 0 || c < '0' || c > '9')) return false;
    }
    return true;
}

nlohmann::json BundleFormat::parseRecord(std::string_view text) {
    // Depth is capped while parsing, before a deeply nested value is built.
    auto limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        // This is not a JSON library exception, so it passes the handler below and keeps its own
        // message.
        if (depth >= maxJsonDepth)
            throw std::invalid_argument("JSON nested deeper than " + std::to_string(maxJsonDepth));
        // True tells the parser to keep the value.
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), limitDepth);
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument(std::string("malformed JSON: ") + e.what());
    }
}

}  // namespace engine
