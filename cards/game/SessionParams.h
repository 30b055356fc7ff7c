#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "foundation/util/Tools.h"

namespace cards {

// The test a match's value for a tunable must pass before it is taken; a value that fails keeps
// the tunable's default.
enum class ParamBound {
    // A count above 0 (the cards a draw turns, suits).
    Count,
    // A count of 0 or more (free recycles, thresholds).
    AtLeastZero,
    // A point value (GameSession::pointValue).
    Points,
    // The round (GameSession::takeRoundTime), whose default is the base's round rule.
    Round,
    // The round, whose default a match's rules first set back to the game's own for the mode in
    // play (GameSession::resetRoundDefault), whatever a scene left in it.
    OwnRound,
    // A switch: on for any value but 0; a negative value keeps the default.
    Switch,
    // A switch on for exactly 1 and off for any other value of 0 or more; a negative value keeps
    // the default.
    SwitchOnOne,
};

// One tunable of session class S: the match rule that sets it, its value in use and its
// ...Default twin, the value both start at, and its test.
template <class S>
struct SessionParam {
    // Null for a tunable no match rule sets.
    const char* key;
    ParamBound bound;
    float initial = 0.0f;
    int S::*intValue = nullptr;
    int S::*intDefault = nullptr;
    float S::*floatValue = nullptr;
    float S::*floatDefault = nullptr;
    bool S::*flagValue = nullptr;
    bool S::*flagDefault = nullptr;

    static constexpr SessionParam count(const char* key, int S::*value, int S::*def, int initial,
                                        ParamBound bound = ParamBound::Count) {
        return {key, bound, static_cast<float>(initial), value, def};
    }
    static constexpr SessionParam points(const char* key, float S::*value, float S::*def, float initial) {
        return {key, ParamBound::Points, initial, nullptr, nullptr, value, def};
    }
    // A switch, read from a whole number: ParamBound::Switch or ParamBound::SwitchOnOne.
    static constexpr SessionParam flag(const char* key, bool S::*value, bool S::*def, bool initial,
                                       ParamBound bound) {
        return {key, bound, initial ? 1.0f : 0.0f, nullptr, nullptr, nullptr, nullptr, value, def};
    }
    // "RoundTime", into the base's roundTime.
    static constexpr SessionParam round() { return {"RoundTime", ParamBound::Round}; }
    // "RoundTime", whose default in a match is the game's own round (ParamBound::OwnRound).
    static constexpr SessionParam ownRound() { return {"RoundTime", ParamBound::OwnRound}; }

    bool isCount() const { return intValue != nullptr; }
    bool isFlag() const { return flagValue != nullptr; }
    bool isRound() const { return bound == ParamBound::Round || bound == ParamBound::OwnRound; }
    // Counts and switches take a whole number, the others a float.
    bool takesInt() const { return isCount() || isFlag(); }
    // For a caller's fault: the match rule, or what stands for a tunable without one.
    const char* name() const { return key ? key : "(a tunable no match rule sets)"; }

    // Value and default at their start.
    void init(S& s) const {
        if (isCount())
            s.*intValue = s.*intDefault = static_cast<int>(initial);
        else if (isFlag())
            s.*flagValue = s.*flagDefault = initial != 0.0f;
        else if (floatValue)
            s.*floatValue = s.*floatDefault = initial;
    }
    void useDefault(S& s) const {
        if (isCount())
            s.*intValue = s.*intDefault;
        else if (isFlag())
            s.*flagValue = s.*flagDefault;
        else if (floatValue)
            s.*floatValue = s.*floatDefault;
    }
    // The value when it passes the test, else the default; the default never changes.
    void take(S& s, int value) const {
        if (!takesInt())
            throw std::logic_error(std::string("SessionParam: ") + name() + " takes no whole number");
        if (isFlag()) {
            const bool on = bound == ParamBound::SwitchOnOne ? value == 1 : value != 0;
            s.*flagValue = value < 0 ? s.*flagDefault : on;
            return;
        }
        const bool passes = bound == ParamBound::AtLeastZero ? value >= 0 : value > 0;
        s.*intValue = passes ? value : s.*intDefault;
    }
    void take(S& s, float value) const {
        if (takesInt())
            throw std::logic_error(std::string("SessionParam: ") + name() + " takes a whole number");
        if (bound == ParamBound::OwnRound) s.resetRoundDefault();
        if (isRound())
            s.takeRoundTime(value);
        else
            s.*floatValue = S::pointValue(value, s.*floatDefault);
    }
    // The match rule, read as match rules are (invariant, finite, |v| <= 1e9); a missing or
    // unreadable rule reads as -1, which passes no test.
    template <class Rules>
    void read(S& s, const Rules& rules) const {
        if (!key) return;
        if (bound == ParamBound::OwnRound) s.resetRoundDefault();
        if (isRound())
            s.readRoundTime(rules);
        else if (takesInt())
            take(s, foundation::Tools::getInt(key, rules, -1));
        else
            take(s, foundation::Tools::getFloat(key, rules, -1.0f));
    }
};

// A session's tunables, listed once in the order of its positional parameter reader: the list
// drives the start values, the defaults, the positional reader and the match-rule intake.
template <class S, size_t N>
struct SessionParams {
    std::array<SessionParam<S>, N> list;

    void init(S& s) const {
        for (const auto& p : list) p.init(s);
    }
    void useDefaults(S& s) const {
        for (const auto& p : list) p.useDefault(s);
    }
    template <class Rules>
    void read(S& s, const Rules& rules) const {
        for (const auto& p : list) p.read(s, rules);
    }
    // One argument a tunable, in the list's order.
    template <class... Args>
    void take(S& s, Args... args) const {
        static_assert(sizeof...(Args) == N, "one argument a tunable");
        size_t i = 0;
        (list[i++].take(s, args), ...);
    }
};

template <class S, class... P>
constexpr SessionParams<S, sizeof...(P)> sessionParams(P... params) {
    return {{params...}};
}

}  // namespace cards
