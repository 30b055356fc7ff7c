#pragma once

#include <array>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace foundation {

// Numbers as display texts: "," between thousands, "." before decimals, on every device.
class Formatter {
public:
    static std::string commaSep(int val);
    // Rounded to `places` decimals, halves away from zero on the shortest decimal text of the
    // value (0.45 with one place shows "0.5"). A negative count means none; counts above 99
    // are held at 99, past any digit a float carries.
    static std::string commaSep(float val, int places);
    // "[x,y]" and "[x,y,z]", each component as above.
    static std::string commaSep(engine::Vec2 val, int places);
    static std::string commaSep(engine::Vec3 val, int places);

    // "1.5k", "12M", "3B": below 10 of the unit one truncated decimal when it is not zero.
    // Values below 1,000 and negative ones are whole numbers without a letter.
    static std::string brief(int val, const std::string& zero = "0");
    static std::string brief(float valf, const std::string& zero = "0");
    // commaSep(val) padded on the left with '0' to `zeros` characters.
    static std::string padLeft(int val, int zeros);
    // "1:02:03" (days, hours, minutes, seconds from the first non-zero field), or with
    // `verbose` "1 hour, 2 minutes, 3 seconds".
    static std::string asTime(float time, bool forceMins = false, bool verbose = false,
                              int secondsPlaces = 0);
    // "m:ss". A negative time shows as 0:00: a clock never runs below zero.
    static std::string asGameTime(int time);
    static std::string asGameTime2(int time);
    static std::string asGameTime3(int time);
    static std::string asGameTime4(int time);
    // From the table of precomputed texts up to two minutes.
    static std::string asGameTime5(int time);

    // "0:00" ... "2:00", entry n the text of n seconds.
    static const std::array<std::string, 121>& timeLUT();

private:
    static std::string& sharedBuilder();
};

}  // namespace foundation
