/*
 * Reads the command line into options, and lays those that concern the build over its
 * configuration. `parseOptions` walks the arguments once, letting each option take its own value,
 * then checks the combinations; the first problem ends the parse with a message in `error`.
 * `overrideBuild` is a separate step for the caller, and touches only the product and the
 * tournament switch. `usage` gives the help text, with the tournament platform's own options in
 * the middle.
 */
#include "apps/cardgames/Options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "app/config/VarnexBuildConfig.h"
#include "engine/base/Culture.h"

namespace cardgames {

namespace {
// The whole text must be one unsigned decimal number. `from_chars` takes no sign or leading space
// for this type and reports overflow, so "", "-1", "12x" and 18446744073709551616 all give
// nullopt, while 0 is a valid seed.
std::optional<uint64_t> parseSeed(const std::string& text) {
    uint64_t seed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return seed;
}

// "Klondike, Spider, ... Hilo or Quintan": the products --product takes.
std::string productNames() {
    // The separator goes before each name but the first, and " or " only before the last, so three
    // names read "A, B or C".
    const auto& products = app::AppModel::productsWithGameCode();
    std::string text;
    for (size_t i = 0; i < products.size(); ++i) {
        if (i > 0) text += i + 1 == products.size() ? " or " : ", ";
        text += app::AppModel::nameOf(products[i]);
    }
    return text;
}

// A product that the catalogue knows but that has no game code gives nullopt just like an unknown
// name, so the caller needs one error message for both.
std::optional<app::AppModel::GameConfig> productWithGameCode(const std::string& name) {
    auto config = app::AppModel::configNamed(name);
    const auto& withCode = app::AppModel::productsWithGameCode();
    if (!config || std::find(withCode.begin(), withCode.end(), *config) == withCode.end())
        return std::nullopt;
    return config;
}
}  // namespace

// Options that were not given leave the build's values alone. `parseOptions` refuses --solo
// together with --tournament, so at most one of the two switch lines acts on options it accepted.
void Options::overrideBuild(app::VarnexBuildConfig& build) const {
    if (product) build.ActiveConfig = *product;
    if (tourney.enabled) build.TourneyEnabled = true;
    if (solo) build.TourneyEnabled = false;
}

// The product and scene names here are plain text, unlike the list in the --product error, which
// comes from AppModel; a new product or scene has to be added here by hand.
std::string usage() {
    return std::string(
               "Usage: cardgames [options]\n"
               "\n"
               "  --help            show this text and exit\n"
               "  --product NAME    the product to start, in place of config/build.json's:\n"
               "                    Klondike, Spider, Pyramid, Freecell, GolfSolitaire, TriPeaks,\n"
               "                    Flenz21, Poker, Cribbage, Tandrel, Hilo or Quintan\n"
               "  --solo            solo practice, whatever config/build.json says (and\n"
               "                    --tournament plays tournaments whatever it says)\n"
               "  --scene NAME      start the registered scene NAME instead of the product's home\n"
               "                    scene: a home scene (homeScene, homeSceneShared,\n"
               "                    homeScene-landscape, homeSceneHilo, homeScenePoker,\n"
               "                    homeSceneQuintan, homeSceneFlenz, homeSceneCribbage),\n"
               "                    a game scene (solitaireScene, tandrelScene,\n"
               "                    spiderSolitaireScene, freecellSolitaireScene,\n"
               "                    pyramidSolitaireScene, golfSolitaireScene,\n"
               "                    triPeaksSolitaireScene, hiloGameScene, pokerGameScene,\n"
               "                    quintanGameScene, flenz21GameScene, cribbageGameScene),\n"
               "                    engineTest (the engine's own test scene) or tourneyLobby\n"
               "  --headless        run without a window\n"
               "  --screenshot FILE draw a frame offscreen to FILE (PNG) and exit; needs no display\n"
               "  --frames N        with --headless: run N frames, then exit 0;\n"
               "                    with --screenshot: the frame to draw (default 1)\n"
               "  --data-dir DIR    keep settings, records, state and cache under DIR\n"
               "                    (default: the XDG folders ~/.local/share, ~/.local/state, ~/.cache)\n"
               "  --seed N          seed the engine's random generator (0 to 2^64-1)\n") +
           platform::TourneyOptions::usage() +
           "\n"
           "The product and the tournament switch come from config/build.json (ActiveConfig,\n"
           "TourneyEnabled); the product's catalogue row sets the window's orientation.\n"
           "\n"
           "Built: the home screens and the games of every product: Klondike, Tandrel (Klondike\n"
           "counting its last five seconds on screen), Spider, Freecell, Pyramid, GolfSolitaire,\n"
           "TriPeaks, Hilo, Poker, Quintan, Flenz21 and Cribbage. Play loads the product's game\n"
           "behind the curtain; in tournament mode the tournament button opens the tournament\n"
           "lobby, whose matches play the game and report its score to the results file.\n";
}

// A value option given twice keeps the later value. --help does not stop the loop, so a bad
// argument after it still sets `error`, and the caller may find both set.
ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    // Returns a copy of the result as it stands, so the options read before the failure are still
    // filled in beside the message.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` onto the value, so the loop's own step then passes it. A missing or empty next
        // argument gives nullopt and leaves `i` where it was. The value is taken even if it starts
        // with a dash, so "--frames -1" reaches the number check below.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].empty()) return std::nullopt;
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            result.options.help = true;
        } else if (arg == "--headless") {
            result.options.headless = true;
        } else if (arg == "--frames") {
            auto v = value();
            // A missing value and an unreadable one both end as nullopt, so one message serves
            // both; the --seed and --product branches work the same way.
            auto n = v ? engine::Culture::parseInt64(*v) : std::nullopt;
            if (!n || *n < 0) return fail("--frames needs a whole number of frames, 0 or more");
            result.options.frames = *n;
        } else if (arg == "--screenshot") {
            auto v = value();
            if (!v) return fail("--screenshot needs a file to write");
            result.options.screenshot = *v;
        } else if (arg == "--data-dir") {
            auto v = value();
            if (!v) return fail("--data-dir needs a folder");
            result.options.dataDir = *v;
        } else if (arg == "--seed") {
            auto v = value();
            auto seed = v ? parseSeed(*v) : std::nullopt;
            if (!seed) return fail("--seed needs a whole number from 0 to 18446744073709551615");
            result.options.seed = *seed;
        } else if (arg == "--product") {
            auto v = value();
            auto product = v ? productWithGameCode(*v) : std::nullopt;
            if (!product) return fail("--product takes " + productNames());
            result.options.product = *product;
        } else if (arg == "--solo") {
            result.options.solo = true;
        } else if (arg == "--scene") {
            auto v = value();
            if (!v) return fail("--scene needs a scene name");
            result.options.scene = *v;
        } else if (auto t = platform::TourneyOptions::parse(args, i, result.options.tourney); t.taken) {
            // The platform is asked only about arguments that no branch above matched, so the
            // names handled here come first. An argument it takes may still carry an error; one it
            // does not take falls through to the unknown option message.
            if (!t.error.empty()) return fail(t.error);
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    // Combinations are checked only after the loop, so the order of the options on the command
    // line makes no difference.
    if (result.options.headless && result.options.screenshot)
        return fail("--headless and --screenshot do not go together");
    if (result.options.frames && !result.options.headless && !result.options.screenshot)
        return fail("--frames goes with --headless or --screenshot");
    if (result.options.solo && result.options.tourney.enabled)
        return fail("--solo and --tournament do not go together");
    // The platform checks its own options last, once all of them have been read.
    if (auto e = result.options.tourney.check(); !e.empty()) return fail(e);
    return result;
}

}  // namespace cardgames
