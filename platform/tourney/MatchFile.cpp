#include "platform/tourney/MatchFile.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <unordered_set>
#include <vector>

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

std::string describe(const std::string& fileName, const FieldError& e) {
    return fileName + ": " + (e.path.empty() ? "" : e.path + ": ") + e.message;
}

// Builds the document from the parser's events and refuses, before building it, a value nested
// past MatchFile::maxDepth (the parser keeps its own stack, so nothing here recurses deeper), a
// key that its table already has and a number beyond a double's range, naming where each stands.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    Json root;
    std::optional<FieldError> fieldError;
    // Where the parser stopped on text that is not JSON, counted from 1 as the parser counts.
    size_t syntaxErrorByte = 0;

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t&) override { return false; }  // JSON text has none
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override {
        Container& table = open_.back();
        table.key = name;
        if (!table.keys.insert(std::move(name)).second)
            return refuse(pathOfNextValue(), "is given more than once");
        return true;
    }

    bool parse_error(std::size_t byte, const std::string&, const Json::exception& e) override {
        constexpr int numberOverflow = 406;
        if (e.id == numberOverflow) return refuse(pathOfNextValue(), "is a number too large to read");
        syntaxErrorByte = byte;
        return false;
    }

private:
    // A too-deep value is named by the field that holds it ("matches[0].rules.X"), not by the
    // whole way down to the limit.
    static constexpr size_t namedLevels = 4;

    // A list or a table being built; a table's `key` names the value it is reading.
    struct Container {
        Json* value;
        std::string key;
        std::unordered_set<std::string> keys;
    };

    bool add(Json value) {
        place(std::move(value));
        return true;
    }

    Json& place(Json value) {
        if (open_.empty()) return root = std::move(value);
        Container& parent = open_.back();
        if (parent.value->is_array()) {
            parent.value->push_back(std::move(value));
            return parent.value->back();
        }
        // key() has seen that the key is new, so the table's own search for it is not needed.
        auto& entries = parent.value->get_ref<Json::object_t&>();
        entries.emplace_back(parent.key, std::move(value));
        return entries.back().second;
    }

    bool open(Json container) {
        if (open_.size() == MatchFile::maxDepth)
            return refuse(pathOfNextValue(namedLevels), "is nested deeper than the " +
                                                            std::to_string(MatchFile::maxDepth) +
                                                            " levels a match file may have");
        open_.push_back({&place(std::move(container)), {}, {}});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    bool refuse(std::string path, std::string message) {
        fieldError = FieldError{std::move(path), std::move(message)};
        return false;
    }

    // The path of the value the parser is about to hand over, in the form readMatch() uses.
    std::string pathOfNextValue(size_t levels = std::numeric_limits<size_t>::max()) const {
        std::string path;
        for (size_t i = 0; i < open_.size() && i < levels; ++i) {
            const Container& container = open_[i];
            if (container.value->is_array()) {
                // Each list above the innermost one holds the value being read as its last.
                size_t index = container.value->size() - (i + 1 < open_.size() ? 1 : 0);
                path += "[" + std::to_string(index) + "]";
            } else {
                path += (path.empty() ? "" : ".") + container.key;
            }
        }
        return path;
    }

    std::vector<Container> open_;
};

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
        // Games report the entry in whole hundredths, so every amount the file holds must have them.
        if (!MatchInfo::hundredthsOf(it->get_ref<const std::string&>()))
            throw FieldError{at + ".entryCash", "is an amount too large to read"};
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
    DocumentBuilder document;
    if (!Json::sax_parse(text, &document)) {
        if (document.fieldError) {
            result.error = describe(fileName, *document.fieldError);
            return result;
        }
        // Past the end means the text stopped in the middle of a value.
        size_t at = document.syntaxErrorByte > 0 ? document.syntaxErrorByte - 1 : 0;
        result.error = at >= text.size()
                           ? fileName + ": not valid JSON: it ends too soon (" + lineAndColumn(text, at) + ")"
                           : fileName + ": not valid JSON at " + lineAndColumn(text, at);
        return result;
    }
    const Json& root = document.root;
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
        result.error = describe(fileName, e);
    }
    return result;
}

MatchFile::Result MatchFile::load(const std::filesystem::path& path) {
    std::optional<std::string> text;
    try {
        text = engine::AtomicFile::read(path, maxFileBytes);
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
