#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <stdio.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/store/AtomicFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kVersion = 1;
// A store nests two deep (its sections in the document); one level more still lets an array or
// object where a value belongs be reported by its key. Anything deeper is refused before parsing:
// the JSON library recurses once per level to print or copy a value, and 100,000 levels overflow
// the stack.
constexpr int kMaxNesting = 3;
// A damaged file can hold keys and tokens of any length; messages carry this much of them.
constexpr size_t kKeyInMessage = 48;
constexpr size_t kParserReportInMessage = 200;

struct DamagedFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// At most `limit` bytes of `text`, never splitting a UTF-8 sequence, "..." marking a cut.
std::string shortened(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}

std::string quoted(const std::string& key) { return "\"" + shortened(key, kKeyInMessage) + "\""; }

// What a JSON value is, for messages that must not print the value itself.
std::string typeOf(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer";
        case json::value_t::number_float:
            return "a float";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return std::string("a ") + value.type_name();
    }
}

// Counts brackets outside strings in one pass, without recursion. Past the first fault of text
// that is not JSON the count may be off, but the parser stops at that fault anyway.
bool nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

const char* kindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::character:
            return "a character device";
        case fs::file_type::block:
            return "a block device";
        default:
            return "of an unknown kind";
    }
}

// JSON can only carry UTF-8; asking the serializer itself keeps this check and the writer in agreement.
bool isValidUtf8(const std::string& text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

// The float a double rounds to, or nullopt when it rounds to an infinity (or is NaN). The shortest
// decimal for the largest float lies just above it, so that edge is rounded here by hand: a cast
// of a double beyond the float range is undefined.
std::optional<float> nearestFloat(double d) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    constexpr double kRoundsToInfinity = 0x1.ffffffp+127;  // halfway between the largest float and 2^128
    const double magnitude = std::fabs(d);
    if (!(magnitude < kRoundsToInfinity)) return std::nullopt;
    if (magnitude > kLargest) return static_cast<float>(std::copysign(kLargest, d));
    return static_cast<float>(d);
}

int readInt(const std::string& key, const json& value) {
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return static_cast<int>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    } else {
        throw DamagedFile("int " + quoted(key) + " is not an integer but " + typeOf(value));
    }
    throw DamagedFile("int " + quoted(key) + " is out of range");
}

float readFloat(const std::string& key, const json& value) {
    if (!value.is_number())
        throw DamagedFile("float " + quoted(key) + " is not a number but " + typeOf(value));
    auto f = nearestFloat(value.get<double>());
    if (!f) throw DamagedFile("float " + quoted(key) + " is out of range");
    return *f;
}

// The double to write for `f`: the shortest decimal that reads back as `f` when there is one
// (0.1f is written 0.1, not 0.10000000149011612), else `f` itself, which is always exact.
double forJson(float f) {
    char text[32];
    auto shortest = std::to_chars(text, text + sizeof text, f);
    double d = 0;
    auto parsed = std::from_chars(text, shortest.ptr, d);
    if (shortest.ec == std::errc() && parsed.ec == std::errc()) {
        auto back = nearestFloat(d);
        if (back && std::bit_cast<std::uint32_t>(*back) == std::bit_cast<std::uint32_t>(f)) return d;
    }
    return static_cast<double>(f);
}

bool sameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Renames without ever replacing an existing file, so a set-aside file is never lost to another.
int renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // File systems without RENAME_NOREPLACE: check first; only this process writes these names.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

}  // namespace

KeyValueStore::KeyValueStore(fs::path file) : file_(std::move(file)) {
    if (!file_.empty()) load();
}

void KeyValueStore::load() {
    AtomicFile::removeStaleTemporaries(file_);
    // Opening a FIFO waits for a writer and a device may never end, so only a regular file is
    // opened. A type that cannot be told (missing, no access) is left to the read to report.
    std::error_code ec;
    const fs::file_type type = fs::status(file_, ec).type();
    if (type != fs::file_type::regular && type != fs::file_type::not_found && type != fs::file_type::none &&
        type != fs::file_type::unknown) {
        setAside(std::string("unreadable: not a regular file but ") + kindOf(type));
        return;
    }
    std::optional<std::string> content;
    try {
        content = AtomicFile::read(file_);
    } catch (const std::exception& e) {
        setAside(std::string("unreadable: ") + e.what());
        return;
    }
    if (!content) return;

    try {
        // The parser takes a NUL for the end of the text and would accept whatever follows it.
        if (auto nul = content->find('\0'); nul != std::string::npos)
            throw DamagedFile("not valid JSON: a NUL byte at offset " + std::to_string(nul));
        if (nestsDeeperThan(*content, kMaxNesting))
            throw DamagedFile("nested more than " + std::to_string(kMaxNesting) + " levels deep");
        json doc = json::parse(*content);
        if (!doc.is_object()) throw DamagedFile("the top level is not an object");
        auto version = doc.find("version");
        if (version == doc.end()) throw DamagedFile("no version");
        if (!version->is_number_integer())
            throw DamagedFile("version is not an integer but " + typeOf(*version));
        if (version->get<std::int64_t>() != kVersion) throw DamagedFile("unknown version " + version->dump());

        for (const auto& [name, section] : doc.items()) {
            if (name == "version") continue;
            if (name != "ints" && name != "floats" && name != "texts")
                throw DamagedFile("unknown member " + quoted(name));
            if (!section.is_object()) throw DamagedFile(quoted(name) + " is not an object");
            for (const auto& [key, value] : section.items()) {
                Value parsed;
                if (name == "ints") {
                    parsed = readInt(key, value);
                } else if (name == "floats") {
                    parsed = readFloat(key, value);
                } else if (value.is_string()) {
                    parsed = value.get<std::string>();
                } else {
                    throw DamagedFile("text " + quoted(key) + " is not a string but " + typeOf(value));
                }
                if (!values_.emplace(key, std::move(parsed)).second)
                    throw DamagedFile("key " + quoted(key) + " appears under two types");
            }
        }
    } catch (const json::parse_error& e) {
        // The parser's report quotes the token it stopped at, which can be a whole text.
        setAside("not valid JSON: " + shortened(e.what(), kParserReportInMessage));
    } catch (const json::exception& e) {
        setAside(shortened(e.what(), kParserReportInMessage));
    } catch (const DamagedFile& e) {
        setAside(e.what());
    }
}

void KeyValueStore::setAside(const std::string& reason) {
    values_.clear();
    const std::string stamp = utcStamp();
    for (int n = 0;; ++n) {
        fs::path aside = file_;
        aside += ".damaged-" + stamp + (n == 0 ? "" : "-" + std::to_string(n));
        if (renameNoReplace(file_, aside) == 0) {
            Log::error("KeyValueStore: " + file_.string() + " is damaged (" + reason + "); moved it to " +
                       aside.string() + " and starting empty");
            return;
        }
        if (errno == EEXIST && n < 1000) continue;
        const int error = errno;
        readOnlyToDisk_ = true;
        Log::error("KeyValueStore: " + file_.string() + " is damaged (" + reason +
                   ") and cannot be set aside (" + std::generic_category().message(error) +
                   "); starting empty and leaving the file untouched, changes will not be saved");
        return;
    }
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float KeyValueStore::getFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void KeyValueStore::set(const std::string& key, Value value) {
    if (!isValidUtf8(key)) {
        Log::error("KeyValueStore: refusing a key that is not valid UTF-8");
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && sameValue(it->second, value)) return;
    values_.insert_or_assign(key, std::move(value));
    dirty_ = true;
}

void KeyValueStore::setInt(const std::string& key, int value) { set(key, value); }

void KeyValueStore::setFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        char text[16];
        auto end = std::to_chars(text, text + sizeof text, value).ptr;
        Log::error("KeyValueStore: refusing " + std::string(text, end) + " for " + quoted(key) +
                   ": only finite floats are stored");
        return;
    }
    set(key, value);
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    if (!isValidUtf8(value)) {
        Log::error("KeyValueStore: refusing the text for " + quoted(key) + ": it is not valid UTF-8");
        return;
    }
    set(key, value);
}

bool KeyValueStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void KeyValueStore::deleteKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

void KeyValueStore::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

std::string KeyValueStore::serialize() const {
    using Json = nlohmann::ordered_json;
    Json ints = Json::object();
    Json floats = Json::object();
    Json texts = Json::object();
    // The ordered map's operator[] searches every key from the start, which made a save quadratic
    // in the store's size; values_ hands the keys over sorted and unique, so each is appended.
    auto append = [](Json& section, const std::string& key, Json value) {
        section.get_ref<Json::object_t&>().emplace_back(key, std::move(value));
    };
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value)) {
            append(ints, key, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            append(floats, key, forJson(*f));
        } else {
            append(texts, key, std::get<std::string>(value));
        }
    }
    Json doc;
    doc["version"] = kVersion;
    doc["ints"] = std::move(ints);
    doc["floats"] = std::move(floats);
    doc["texts"] = std::move(texts);
    return doc.dump(2) + "\n";
}

void KeyValueStore::save() {
    if (readOnlyToDisk_) return;
    if (file_.empty()) {
        dirty_ = false;
        return;
    }
    AtomicFile::write(file_, serialize());
    dirty_ = false;
    failing_ = false;
}

void KeyValueStore::flushIfDirty() {
    if (!dirty_ || readOnlyToDisk_) return;
    try {
        save();
    } catch (const std::exception& e) {
        // A full or missing disk fails every frame; one error per outage is enough.
        if (!failing_) Log::error("KeyValueStore: could not save, will retry: " + std::string(e.what()));
        failing_ = true;
    }
}

}  // namespace engine
