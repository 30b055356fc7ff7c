/*
 * Connects each poker hand type with its own list of sounds. A single helper lays the ten lists
 * out in hand-type order, and both the lookup by type and the loading by clip name go through it,
 * so that order is the one thing they must agree on.
 */
#include "games/poker/PokerAudioModel.h"

#include <string>

namespace poker {

namespace {

// The ten lists in hand-type order, of a holder or of a read-only one.
template <class Holder>
auto handLists(Holder& h) {
    // Holds pointers to the members, so writing through them fills the model itself. A const
    // holder gives pointers to const lists, which is what the lookup uses.
    return std::array{&h.clearStackHighCard, &h.clearStackOnePair,     &h.clearStackTwoPair,
                      &h.clearStackThreeOfAKind, &h.clearStackStraight, &h.clearStackFlush,
                      &h.clearStackFullHouse, &h.clearStackFourOfAKind, &h.clearStackStraightFlush,
                      &h.clearStackRoyalFlush};
}

}  // namespace

const app::AudioModel::Sources& PokerAudioModel::clearStackSounds(PokerGameSession::HandType type) const {
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const Sources none;
    const int i = static_cast<int>(type);
    return i >= 0 && i < PokerGameSession::handTypeCount ? *handLists(*this)[static_cast<size_t>(i)] : none;
}

void PokerAudioModel::copyFrom(const app::SolitaireAudioModel& o) {
    // Every list is copied by name, so a sound added to the shared model reaches the poker table
    // only with a line here. The ten per-hand lists are left as they are.
    deckDealt = o.deckDealt;
    draw3 = o.draw3;
    draw3Undo = o.draw3Undo;
    dropCard = o.dropCard;
    dropStack = o.dropStack;
    endgameHide = o.endgameHide;
    endgameShow = o.endgameShow;
    flipCard = o.flipCard;
    matchSolved = o.matchSolved;
    outOfMoves = o.outOfMoves;
    outOfTime = o.outOfTime;
    gameDoneComplete = o.gameDoneComplete;
    gameDoneManual = o.gameDoneManual;
    gameDoneNoMoves = o.gameDoneNoMoves;
    gameDoneTimeout = o.gameDoneTimeout;
    highlightCard = o.highlightCard;
    matchCards = o.matchCards;
    moveCard = o.moveCard;
    moveCollideStart = o.moveCollideStart;
    moveCollideReturn = o.moveCollideReturn;
    moveCollideHit = o.moveCollideHit;
    moveStack = o.moveStack;
    moveToFoundation = o.moveToFoundation;
    clearStack = o.clearStack;
    music = o.music;
    pairCards = o.pairCards;
    pickupCard = o.pickupCard;
    placeCard = o.placeCard;
    placeStack = o.placeStack;
    redrawWaste = o.redrawWaste;
    rejectMove = o.rejectMove;
    selectCard = o.selectCard;
    shakeCard = o.shakeCard;
    throwCard = o.throwCard;
    bustedStack = o.bustedStack;
}

void PokerAudioModel::fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) {
    SolitaireAudioModel::fillFromClips(parent, clips);
    static const char* const names[] = {"HighCard", "OnePair",   "TwoPair",     "ThreeOfAKind",  "Straight",
                                        "Flush",    "FullHouse", "FourOfAKind", "StraightFlush", "RoyalFlush"};
    const auto lists = handLists(*this);
    // Names and lists share one index: entry 1 loads "clearStackOnePair" into the one-pair list.
    // Reordering either side alone would give hands each other's sounds.
    for (size_t i = 0; i < lists.size(); ++i)
        *lists[i] = sourcesFromClips(parent, clips, std::string("clearStack") + names[i], 3);
}

}  // namespace poker
