#pragma once

namespace cards {

// The rows a game's summary shows beyond the ones every game has.
struct ScoreSummaryRows {
    // A game whose final score holds a bonus for its cards shows it apart from the points of play.
    bool cards = false;
};

}  // namespace cards
