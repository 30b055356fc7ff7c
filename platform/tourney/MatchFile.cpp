#include "platform/tourney/MatchFile.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/store/AtomicFile.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// Thrown inside the parser only, with the field's path; parse() adds the file name.
struct FieldError {
    std::string path;
    std::string message;
};

std::string lineAndColumn(std::string_view text, size_t position) {
    position = std::min(position, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < position; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(position - lineStart + 1);
}

// A whole number in [0, max]; JSON numbers with a fraction or an exponent are not whole here.
std::optional<uint64_t> wholeNumber(const Json& value, uint64_t max) {
    if (value.is_number_unsigned()) {
        auto n = value.get<uint64_t>();
        if (n <= max) return n;
    } else if (value.is_number_integer() && value.get<int64_t>() == 0) {
        return 0;  // "-0"
    }
    return std::nullopt;
}

bool isDecimalText(const std::string& text) {
    size_t i = 0;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (digits == 0) return false;
    if (i == text.size()) return true;
    if (text[i++] != '.') return false;
    digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    return digits > 0 && i == text.size();
}

const Json& field(const Json& match, const std::string& at, const char* name) {
    auto it = match.find(name);
    if (it == match.end()) throw FieldError{at + "." + name, "missing"};
    return *it;
}

MatchInfo readMatch(const Json& match, const std::string& at) {
    if (!match.is_object()) throw FieldError{at, "must be an object"};
    MatchInfo info;

    const Json& id = field(match, at, "id");
    if (!id.is_string() || id.get_ref<const std::string&>().empty())
        throw FieldError{at + ".id", "must be a text that is not empty"};
    info.id = id.get<std::string>();

    const Json& name = field(match, at, "name");
    if (!name.is_string()) throw FieldError{at + ".name", "must be a text"};
    info.name = name.get<std::string>();

    auto seed = wholeNumber(field(match, at, "seed"), std::numeric_limits<uint32_t>::max());
    if (!seed) throw FieldError{at + ".seed", "must be a whole number from 0 to 4294967295"};
    info.seed = static_cast<uint32_t>(*seed);

    const Json& rules = field(match, at, "rules");
    if (!rules.is_object()) throw FieldError{at + ".rules", "must be a table of rule names and values"};
    for (const auto& [key, value] : rules.items()) {
        if (value.is_number())
            info.rules.set(key, RuleValue::number(value.get<double>()));
        else if (value.is_string())
            info.rules.set(key, RuleValue::text(value.get<std::string>()));
        else
            throw FieldError{at + ".rules." + key, "must be a number or a text"};
    }

    const Json& cash = field(match, at, "cash");
    if (!cash.is_boolean()) throw FieldError{at + ".cash", "must be true or false"};
    info.isCash = cash.get<bool>();

    if (auto it = match.find("entryCash"); it != match.end()) {
        if (!it->is_string() || !isDecimalText(it->get_ref<const std::string&>()))
            throw FieldError{at + ".entryCash", "must be a decimal amount in a text, such as \"1.50\""};
        info.entryCash = it->get<std::string>();
    }
    if (auto it = match.find("entryPoints"); it != match.end()) {
        auto points = wholeNumber(*it, static_cast<uint64_t>(std::numeric_limits<int32_t>::max()));
        if (!points) throw FieldError{at + ".entryPoints", "must be a whole number from 0 to 2147483647"};
        info.entryPoints = static_cast<int32_t>(*points);
    }
    return info;
}

}  // namespace

MatchFile::Result MatchFile::parse(std::string_view text, const std::string& fileName) {
    Result result;
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The parser names the byte it stopped at, counted from 1; past the end means the text
        // stopped in the middle of a value.
        size_t at = e.byte > 0 ? e.byte - 1 : 0;
        result.error = at >= text.size()
                           ? fileName + ": not valid JSON: it ends too soon (" + lineAndColumn(text, at) + ")"
                           : fileName + ": not valid JSON at " + lineAndColumn(text, at);
        return result;
    }
    try {
        if (!root.is_object()) throw FieldError{"", "must be an object with a list of matches"};
        auto list = root.find("matches");
        if (list == root.end()) throw FieldError{"matches", "missing"};
        if (!list->is_array()) throw FieldError{"matches", "must be a list"};
        for (size_t i = 0; i < list->size(); ++i) {
            std::string at = "matches[" + std::to_string(i) + "]";
            MatchInfo info = readMatch((*list)[i], at);
            for (size_t j = 0; j < result.matches.size(); ++j)
                if (result.matches[j].id == info.id)
                    throw FieldError{at + ".id", "\"" + info.id + "\" is already the id of matches[" +
                                                     std::to_string(j) + "]"};
            result.matches.push_back(std::move(info));
        }
    } catch (const FieldError& e) {
        result.matches.clear();
        result.error = fileName + ": " + (e.path.empty() ? "" : e.path + ": ") + e.message;
    }
    return result;
}

MatchFile::Result MatchFile::load(const std::filesystem::path& path) {
    std::optional<std::string> text;
    try {
        text = engine::AtomicFile::read(path);
    } catch (const std::exception& e) {
        Result result;
        result.error = e.what();
        return result;
    }
    if (!text) {
        Result result;
        result.error = path.string() + ": no such file";
        return result;
    }
    return parse(*text, path.string());
}

}  // namespace platform
