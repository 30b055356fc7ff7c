/*
 * Reads the build configuration from JSON and keeps one instance of it for the program. Instance()
 * locates the file on first use, load() fetches its text and parse() lays the fields over the
 * defaults; problems are gathered into one error text instead of stopping the load. A single table
 * ties each listed product to its JSON keys and to its version and splash members, and both the
 * reader and the per-product accessors go through it. install() and unload() replace or drop the
 * shared instance, so references obtained earlier must not be used after them.
 */
#include "app/config/VarnexBuildConfig.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/store/AtomicFile.h"

namespace app {

// Null until the first Instance() or install(), and again after unload(); null is what makes
// Instance() read the file.
std::unique_ptr<VarnexBuildConfig> VarnexBuildConfig::_instance;

namespace {

using nlohmann::json;
using GameConfig = AppModel::GameConfig;
using Version = VarnexBuildConfig::Version;

// Pointers to members rather than to data, so one constant table serves any VarnexBuildConfig
// object, including the one parse() is still filling.
struct ProductFields {
    GameConfig which;
    const char* versionName;
    Version VarnexBuildConfig::*version;
    const char* splashName;
    SplashScreenConfig VarnexBuildConfig::*splash;
};

// The suffix makes both the JSON key and the member name, so the two cannot drift apart. It is
// separate from the product name because they can differ: Flenz21 with suffix 21Flenz gives
// "version21Flenz".
#define PRODUCT_FIELDS(config, suffix)                                                                      \
    ProductFields {                                                                                         \
        GameConfig::config, "version" #suffix, &VarnexBuildConfig::version##suffix, "splashConfig" #suffix, \
            &VarnexBuildConfig::splashConfig##suffix                                                        \
    }

// The order is free, but the size must equal the number of entries: a missing one would leave null
// key names for readField() to compare with. The eight products not listed have neither a version
// nor a splash field.
const std::array<ProductFields, 25> productFields{
    PRODUCT_FIELDS(Cribbage, Cribbage),
    PRODUCT_FIELDS(Flenz21, 21Flenz),
    PRODUCT_FIELDS(Freecell, Freecell),
    PRODUCT_FIELDS(Klondike, Klondike),
    PRODUCT_FIELDS(Tandrel, Tandrel),
    PRODUCT_FIELDS(GolfSolitaire, GolfSolitaire),
    PRODUCT_FIELDS(Poker, Poker),
    PRODUCT_FIELDS(Pyramid, Pyramid),
    PRODUCT_FIELDS(Spider, Spider),
    PRODUCT_FIELDS(Hilo, Hilo),
    PRODUCT_FIELDS(Quintan, Quintan),
    PRODUCT_FIELDS(Canfield, Canfield),
    PRODUCT_FIELDS(Yukon, Yukon),
    PRODUCT_FIELDS(Scorpion, Scorpion),
    PRODUCT_FIELDS(FortyThieves, FortyThieves),
    PRODUCT_FIELDS(BakersDozen, BakersDozen),
    PRODUCT_FIELDS(GinRummy, GinRummy),
    PRODUCT_FIELDS(Hearts, Hearts),
    PRODUCT_FIELDS(Spades, Spades),
    PRODUCT_FIELDS(Euchre, Euchre),
    PRODUCT_FIELDS(Blackjack, Blackjack),
    PRODUCT_FIELDS(Mahjong, Mahjong),
    PRODUCT_FIELDS(Sudoku, Sudoku),
    PRODUCT_FIELDS(Bingo, Bingo),
    PRODUCT_FIELDS(VideoPoker, VideoPoker),
};

#undef PRODUCT_FIELDS

// Null is an ordinary answer for a product outside the table, so callers test it before following
// the member pointers.
const ProductFields* fieldsOf(GameConfig which) {
    for (const auto& fields : productFields)
        if (fields.which == which) return &fields;
    return nullptr;
}

// A key as JSON writes it: quoted, with control characters escaped, so the error stays one line.
std::string quoted(const std::string& key) { return json(key).dump(); }

// A type of its own, so readOrKeep() catches refused fields and lets other failures, such as
// running out of memory, pass through.
class BadField : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Being noreturn, it can end a function that must return a value, as in versionOf(). An empty
// field name leaves out the "name: " prefix, for problems that belong to no known field.
[[noreturn]] void refuse(const std::string& field, const std::string& problem) {
    throw BadField(field.empty() ? problem : field + ": " + problem);
}

// Unsigned is tested first because the library also counts unsigned values as integers, and
// reading 18446744073709551615 as int64_t would give -1. Fractional notation is refused even for
// whole values: 5 reads, 5.0 does not.
std::optional<int32_t> int32Of(const json& value) {
    if (value.is_number_unsigned()) {
        auto n = value.get<uint64_t>();
        if (n <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(n);
    } else if (value.is_number_integer()) {
        auto n = value.get<int64_t>();
        if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(n);
    }
    return std::nullopt;
}

Version versionOf(const json& value, const std::string& field) {
    // Filled apart from the target and returned only when complete, so [1, 18, "x"] leaves the old
    // version whole instead of half replaced.
    Version version{};
    if (value.is_array() && value.size() == version.size()) {
        bool whole = true;
        for (size_t i = 0; i < version.size() && whole; ++i) {
            auto n = int32Of(value[i]);
            whole = n.has_value();
            if (whole) version[i] = *n;
        }
        if (whole) return version;
    }
    refuse(field, "must be a list of three whole numbers (major, minor, build)");
}

engine::Color colorOf(const json& value, const std::string& field) {
    std::array<float, 4> channels{};
    // A wrong shape makes this false and the loop never runs, so value[i] is only used on an array
    // of four. Channels are not limited to 0 to 1.
    bool good = value.is_array() && value.size() == channels.size();
    for (size_t i = 0; good && i < channels.size(); ++i) {
        good = value[i].is_number() && std::isfinite(value[i].get<double>());
        if (good) channels[i] = static_cast<float>(value[i].get<double>());
    }
    if (!good) refuse(field, "must be a list of four numbers (red, green, blue, alpha)");
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string textOf(const json& value, const std::string& field) {
    if (!value.is_string()) refuse(field, "must be a text");
    return value.get<std::string>();
}

// A field that does not read keeps what it had; its problem joins the others, so one bad field
// costs that field and nothing else.
using Problems = std::vector<std::string>;

template <typename Read>
void readOrKeep(Problems& problems, Read read) {
    // Works because the readers check a value before assigning it: when BadField arrives, the
    // target has not been touched.
    try {
        read();
    } catch (const BadField& e) {
        problems.emplace_back(e.what());
    }
}

// Members the object leaves out, or that do not read, keep what `splash` had.
void readSplash(const json& value, const std::string& field, SplashScreenConfig& splash, Problems& problems) {
    // Thrown outside the per-member guard below, so it reaches the one in parse() and counts as a
    // single problem for the whole object.
    if (!value.is_object()) refuse(field, "must be an object");
    for (const auto& [key, member] : value.items()) {
        const std::string path = field + "." + key;
        // Each member has its own guard, so a bad color is noted under
        // "splashConfigKlondike.color" and the splash names beside it are still read.
        readOrKeep(problems, [&] {
            if (key == "color")
                splash.color = colorOf(member, path);
            else if (key == "nameSplashPhone")
                splash.nameSplashPhone = textOf(member, path);
            else if (key == "nameSplashTablet")
                splash.nameSplashTablet = textOf(member, path);
            else
                refuse(field, "a splash setting has no field " + quoted(key));
        });
    }
}

void readField(const std::string& key, const json& value, VarnexBuildConfig& config, Problems& problems) {
    if (key == "TourneyEnabled") {
        if (!value.is_boolean()) refuse(key, "must be true or false");
        config.TourneyEnabled = value.get<bool>();
    } else if (key == "TourneyEnvironment") {
        // A value that is not a string becomes a text matching neither name, so it ends in the
        // same refusal as a misspelt one.
        const std::string text = value.is_string() ? value.get<std::string>() : std::string();
        if (text == "Sandbox")
            config.TourneyEnvironment = PlatformEnvironment::Sandbox;
        else if (text == "Production")
            config.TourneyEnvironment = PlatformEnvironment::Production;
        else
            refuse(key, "must be \"Sandbox\" or \"Production\"");
    } else if (key == "ActiveConfig") {
        auto product = value.is_string() ? AppModel::configNamed(value.get<std::string>()) : std::nullopt;
        if (!product) refuse(key, "must be the name of a product of the catalogue, such as \"Klondike\"");
        config.ActiveConfig = *product;
    } else {
        for (const auto& fields : productFields) {
            // versionOf() throws before the assignment happens, so a refused version keeps its
            // default. The return also skips the unknown-field refusal after the loop.
            if (key == fields.versionName) return void(config.*fields.version = versionOf(value, key));
            if (key == fields.splashName) return readSplash(value, key, config.*fields.splash, problems);
        }
        refuse("", "a build configuration has no field " + quoted(key));
    }
}

}  // namespace

VarnexBuildConfig::Loaded VarnexBuildConfig::parse(std::string_view text, const std::string& fileName) {
    Loaded loaded;
    // Moves the result out, leaving `loaded` spent, so each use is a return and anything else to
    // be stored must be set first.
    auto fail = [&](const std::string& problem) {
        loaded.error = fileName + ": " + problem;
        return std::move(loaded);
    };
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        return fail("not valid JSON (near byte " + std::to_string(e.byte) + ")");
    } catch (const json::exception&) {
        // Reached by library errors other than syntax, such as a number too large for a double
        // (1e999).
        return fail("not valid JSON");
    }
    if (!root.is_object()) return fail("must hold one JSON object");
    Problems problems;
    // The library keeps keys sorted, so problems come in key order, not file order; of a repeated
    // key the last value counts.
    for (const auto& [key, value] : root.items())
        readOrKeep(problems, [&] { readField(key, value, loaded.config, problems); });
    if (problems.empty()) return loaded;
    // Counts problems, not top-level keys: one splash object with two bad members adds two. It
    // must be set before fail() moves the result away.
    loaded.fieldsRefused = static_cast<int>(problems.size());
    std::string joined;
    for (const auto& problem : problems) joined += (joined.empty() ? "" : "; ") + problem;
    return fail(joined);
}

VarnexBuildConfig::Loaded VarnexBuildConfig::load(const std::filesystem::path& file) {
    std::optional<std::string> text;
    // Read failures become an error text beside a default configuration, so callers check ok()
    // instead of catching.
    try {
        text = engine::AtomicFile::read(file, maxFileBytes);
    } catch (const std::exception& e) {
        Loaded loaded;
        loaded.error = e.what();
        return loaded;
    }
    if (!text) {
        Loaded loaded;
        loaded.error = file.string() + ": no such file";
        return loaded;
    }
    return parse(*text, file.string());
}

VarnexBuildConfig& VarnexBuildConfig::Instance() {
    if (_instance) return *_instance;
    Loaded loaded;
    try {
        loaded = load(engine::Resources::locate(resourcePath));
    } catch (const engine::ResourceError& e) {
        // `loaded` still holds the defaults here, so a resource that cannot be located ends like
        // an unreadable file.
        loaded.error = e.what();
    }
    if (!loaded.ok()) {
        const VarnexBuildConfig& serving = loaded.config;
        const char* outcome = loaded.fieldsRefused == 0 ? "using the defaults"
                              : loaded.fieldsRefused == 1
                                  ? "that field keeps its default, the rest holds"
                                  : "those fields keep their defaults, the rest holds";
        // Uses the configuration just loaded, since _instance is still null and
        // AppModel::ActiveConfig() would re-enter this function. A missing file ends the message
        // with "using the defaults (Poker, tournament mode on)".
        engine::Log::error("Build configuration: " + loaded.error + "; " + outcome + " (" +
                           std::string(AppModel::nameOf(serving.ActiveConfig)) + ", tournament mode " +
                           (serving.TourneyEnabled ? "on" : "off") + ")");
    }
    // Stored even after an error, so later calls neither read the file nor log again.
    _instance = std::make_unique<VarnexBuildConfig>(std::move(loaded.config));
    return *_instance;
}

// Taken by value, so passing the current configuration works: the copy is made before the old
// object is destroyed.
void VarnexBuildConfig::install(VarnexBuildConfig config) {
    _instance = std::make_unique<VarnexBuildConfig>(std::move(config));
}

void VarnexBuildConfig::unload() { _instance.reset(); }

VarnexBuildConfig::Version VarnexBuildConfig::getVersion(AppModel::GameConfig which) const {
    const ProductFields* fields = fieldsOf(which);
    // The arrow binds tighter than ->*, so this reads the member that fields->version selects in
    // this object.
    return fields ? this->*fields->version : Version{0, 0, 0};
}

void VarnexBuildConfig::setVersion(AppModel::GameConfig which, Version vers) {
    if (const ProductFields* fields = fieldsOf(which)) this->*fields->version = vers;
}

const SplashScreenConfig* VarnexBuildConfig::getSplashScreenConfig(AppModel::GameConfig which) const {
    const ProductFields* fields = fieldsOf(which);
    // Points into this object, so the pointer lasts only as long as the configuration it came
    // from.
    return fields ? &(this->*fields->splash) : nullptr;
}

}  // namespace app
