/*
 * Turns numbers and times into display text. Number texts come from the engine's culture
 * formatter, with brief choosing a unit first and padLeft adding zeros afterwards. The asGameTime
 * variants give the same text for the same time and differ only in the route: built directly,
 * through one shared string, through snprintf, or from a table filled on first use. That string
 * and that table are the only state kept between calls.
 */
#include "foundation/util/Formatter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Culture.h"

namespace foundation {

namespace {

constexpr int maxPlaces = 99;

std::string twoDigits(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

template <class Value>
std::string briefOf(Value val, const std::string& zero) {
    if (val == 0) return zero;
    struct Unit {
        double size;
        const char* letter;
    };
    // Largest unit first, since the first one that v reaches wins. A negative value reaches none
    // and ends as a plain whole number.
    static constexpr Unit units[] = {{1e9, "B"}, {1e6, "M"}, {1e3, "k"}};
    const double v = static_cast<double>(val);
    for (const Unit& unit : units) {
        if (v < unit.size) continue;
        const double q = v / unit.size;
        if (q < 10.0) {
            // Truncating keeps 1,990 at 1.9k instead of rounding up to 2.0k. For 2,040 the tenths
            // are 20, so the decimal is dropped and the text is 2k; the fraction is then below a
            // tenth, so rounding to no places cannot carry.
            const double tenths = std::floor(q * 10.0);
            if (static_cast<long long>(tenths) % 10 != 0)
                return engine::Culture::formatFixed(tenths / 10.0, 1) + unit.letter;
        }
        return engine::Culture::formatFixed(q, 0) + unit.letter;
    }
    return engine::Culture::formatFixed(v, 0);
}

std::string minutesAndSeconds(int time) {
    time = std::max(time, 0);
    return std::to_string(time / 60) + ":" + twoDigits(time % 60);
}

std::string plural(long long count, const char* word) {
    return std::to_string(count) + " " + word + (count > 1 ? "s" : "");
}

}  // namespace

std::string Formatter::commaSep(int val) { return engine::Culture::formatInt(val); }

std::string Formatter::commaSep(float val, int places) {
    return engine::Culture::formatFixed(val, std::clamp(places, 0, maxPlaces));
}

std::string Formatter::commaSep(engine::Vec2 val, int places) {
    return "[" + commaSep(val.x, places) + "," + commaSep(val.y, places) + "]";
}

std::string Formatter::commaSep(engine::Vec3 val, int places) {
    return "[" + commaSep(val.x, places) + "," + commaSep(val.y, places) + "," + commaSep(val.z, places) +
           "]";
}

std::string Formatter::brief(int val, const std::string& zero) { return briefOf(val, zero); }

std::string Formatter::brief(float valf, const std::string& zero) { return briefOf(valf, zero); }

std::string Formatter::padLeft(int val, int zeros) {
    std::string text = commaSep(val);
    // The comma counts towards the width: 1234 padded to 7 gives 001,234. Comparing first keeps
    // the unsigned subtraction from wrapping.
    if (zeros > static_cast<int>(text.size())) text.insert(0, static_cast<size_t>(zeros) - text.size(), '0');
    return text;
}

std::string Formatter::asTime(float time, bool forceMins, bool verbose, int secondsPlaces) {
    secondsPlaces = std::clamp(secondsPlaces, 0, maxPlaces);
    double rest = static_cast<double>(time);
    // The cast drops the fraction and the remainder moves on to the next smaller unit: 3723 gives
    // 0 days, 1 hour, 2 minutes and 3 seconds.
    const long long days = static_cast<long long>(rest / 86400.0);
    rest -= static_cast<double>(days) * 86400.0;
    const long long hours = static_cast<long long>(rest / 3600.0);
    rest -= static_cast<double>(hours) * 3600.0;
    const long long minutes = static_cast<long long>(rest / 60.0);
    rest -= static_cast<double>(minutes) * 60.0;
    const std::string seconds = engine::Culture::formatFixed(rest, secondsPlaces, false);

    if (verbose) {
        std::string out;
        auto add = [&out](const std::string& part) {
            if (!out.empty()) out += ", ";
            out += part;
        };
        // Zero parts are left out, so 3600 reads "1 hour" and a time of 0 gives an empty text.
        if (days != 0) add(plural(days, "day"));
        if (hours != 0) add(plural(hours, "hour"));
        if (minutes != 0) add(plural(minutes, "minute"));
        if (rest != 0.0) add(seconds + " second" + (rest > 1.0 ? "s" : ""));
        return out;
    }

    std::string out;
    auto field = [&out](long long value) {
        std::string text = std::to_string(value);
        if (!out.empty() && text.size() < 2) text.insert(0, 1, '0');
        out += text + ":";
    };
    if (days != 0) field(days);
    // Once a larger field is shown, the smaller ones stay even at zero so that positions keep
    // their meaning: 86405 gives 1:00:00:05.
    if (days != 0 || hours != 0) field(hours);
    if (days != 0 || hours != 0 || minutes != 0) field(minutes);
    // Under a minute no field has been written: 5 reads 05, or 0:05 when minutes are forced.
    if (out.empty() && forceMins) out = "0:";
    // The whole seconds take two digits whatever decimals follow.
    const size_t point = seconds.find('.');
    const size_t wholeDigits = point == std::string::npos ? seconds.size() : point;
    out += (wholeDigits < 2 ? std::string(2 - wholeDigits, '0') : std::string()) + seconds;
    return out;
}

std::string Formatter::asGameTime(int time) { return minutesAndSeconds(time); }

std::string Formatter::asGameTime2(int time) {
    std::string& sb = sharedBuilder();
    sb.clear();
    sb += minutesAndSeconds(time);
    // Returned by value, so the next call's clear leaves earlier results alone.
    return sb;
}

std::string Formatter::asGameTime3(int time) {
    time = std::max(time, 0);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", time / 60, time % 60);
    return buffer;
}

std::string Formatter::asGameTime4(int time) {
    time = std::max(time, 0);
    if (time < 60) return "0:" + twoDigits(time);
    return std::to_string(time / 60) + ":" + twoDigits(time % 60);
}

std::string Formatter::asGameTime5(int time) {
    // The range check comes before the cast to an index; a negative time goes to asGameTime, which
    // shows 0:00.
    if (time >= 0 && time <= 120) return timeLUT()[static_cast<size_t>(time)];
    return asGameTime(time);
}

const std::array<std::string, 121>& Formatter::timeLUT() {
    static const std::array<std::string, 121> table = [] {
        std::array<std::string, 121> t;
        for (int n = 0; n <= 120; ++n) t[static_cast<size_t>(n)] = minutesAndSeconds(n);
        return t;
    }();
    return table;
}

std::string& Formatter::sharedBuilder() {
    static std::string builder = [] {
        std::string b;
        b.reserve(64);
        return b;
    }();
    return builder;
}

}  // namespace foundation
