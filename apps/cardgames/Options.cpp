#include "apps/cardgames/Options.h"

#include <charconv>

#include "engine/base/Culture.h"

namespace cardgames {

namespace {
std::optional<uint64_t> parseSeed(const std::string& text) {
    uint64_t seed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return seed;
}
}  // namespace

std::string usage() {
    return std::string(
               "Usage: cardgames [options]\n"
               "\n"
               "  --help            show this text and exit\n"
               "  --product NAME    the product to start (the build's catalogue entry)\n"
               "  --headless        run without a window\n"
               "  --screenshot FILE draw a frame offscreen to FILE (PNG) and exit; needs no display\n"
               "  --frames N        with --headless: run N frames, then exit 0;\n"
               "                    with --screenshot: the frame to draw (default 1)\n"
               "  --data-dir DIR    keep settings, records, state and cache under DIR\n"
               "                    (default: the XDG folders ~/.local/share, ~/.local/state, ~/.cache)\n"
               "  --seed N          seed the engine's random generator (0 to 2^64-1)\n") +
           platform::TourneyOptions::usage() +
           "\n"
           "This build has no home screen yet: the window, --headless and --screenshot all\n"
           "run the engine's own test scene (a few cards, a panel and a button); with\n"
           "--tournament they open the tournament lobby instead, whose Play finds no game yet.\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
            if (!v) return fail("--product needs a product name");
            result.options.product = *v;
        } else if (auto t = platform::TourneyOptions::parse(args, i, result.options.tourney); t.taken) {
            if (!t.error.empty()) return fail(t.error);
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    if (result.options.headless && result.options.screenshot)
        return fail("--headless and --screenshot do not go together");
    if (result.options.frames && !result.options.headless && !result.options.screenshot)
        return fail("--frames goes with --headless or --screenshot");
    if (auto e = result.options.tourney.check(); !e.empty()) return fail(e);
    return result;
}

}  // namespace cardgames
