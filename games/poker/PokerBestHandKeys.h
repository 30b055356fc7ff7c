#pragma once

#include <string>

namespace poker {

// The stored best single hand of today and of all time: its points, type and card count, the
// suit and value of each card by index, and for today the day of the year and year it was made.
struct PokerBestHandKeys {
    std::string score;
    std::string type;
    std::string size;
    // Followed by the card's index in decimal.
    std::string suitPrefix;
    std::string valuePrefix;

    // The most cards a best hand holds: a hand of four with its kicker. A stored size is held
    // to 0..maxCards, so a damaged store cannot drive the card loop.
    static constexpr int maxCards = 5;

    std::string suitKey(int i) const { return suitPrefix + std::to_string(i); }
    std::string valueKey(int i) const { return valuePrefix + std::to_string(i); }

    static const PokerBestHandKeys& today() {
        static const PokerBestHandKeys keys{"Poker_TopHandScoreToday", "Poker_TopHandTypeToday",
                                            "Poker_TopHandSizeToday", "Poker_TopHandToday_S",
                                            "Poker_TopHandToday_V"};
        return keys;
    }
    static const PokerBestHandKeys& alltime() {
        static const PokerBestHandKeys keys{"Poker_TopHandScoreAlltime", "Poker_TopHandTypeAlltime",
                                            "Poker_TopHandSizeAlltime", "Poker_TopHandAlltime_S",
                                            "Poker_TopHandAlltime_V"};
        return keys;
    }
    static constexpr const char* todayDay = "Poker_TopHandScoreTodayDay";
    static constexpr const char* todayYear = "Poker_TopHandScoreTodayYear";
};

}  // namespace poker
