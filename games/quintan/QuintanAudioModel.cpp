/*
 * Holds the sounds of the Quintan table, which come from two sources. copyFrom takes the shared
 * table sounds from another model, while fillFromClips makes the Quintan ones from clips named
 * like their fields. The two write separate sets of fields, so neither undoes the other and their
 * order is free. rowSounds then maps a scored row to its list of variants.
 */
#include "games/quintan/QuintanAudioModel.h"

namespace quintan {

namespace {

// The number of variants asked for in each row's list; single sounds such as tapHoldCard do not
// use it.
constexpr int variants = 3;

}  // namespace

// Returns a reference to a member, not a copy, so it is valid only as long as this model, and a
// later fillFromClips changes what it shows.
const QuintanAudioModel::Sources& QuintanAudioModel::rowSounds(HandType type) const {
    switch (type) {
        case HandType::CardsT:
            return scoreSlotCardsT;
        case HandType::CardsJ:
            return scoreSlotCardsJ;
        case HandType::CardsQ:
            return scoreSlotCardsQ;
        case HandType::CardsK:
            return scoreSlotCardsK;
        case HandType::CardsA:
            return scoreSlotCardsA;
        case HandType::Hand3x:
            return scoreSlotHand3x;
        case HandType::Hand4x:
            return scoreSlotHand4x;
        case HandType::Hand5x:
            return scoreSlotHand5x;
        case HandType::HandFullHouse:
            return scoreSlotHandFullHouse;
        // The enum and the sound fields use different names here: the small straight plays the
        // Run3 list and the large one Run4.
        case HandType::HandStraightSm:
            return scoreSlotHandRun3;
        case HandType::HandStraightLg:
            return scoreSlotHandRun4;
        case HandType::HandRoyalFlush:
            return scoreSlotHandRoyalFlush;
        // HandRandom is the row whose sounds are named Wild.
        case HandType::HandRandom:
            return scoreSlotHandWild;
        case HandType::BonusUpper:
            return scoreSlotUpperBonus;
        // Catches the extra bonus and also every type not listed above, so the caller gets a list
        // for any value, and a newly added hand would play the extra bonus sound until it has its
        // own case.
        default:
            return scoreSlotExtraBonus;
    }
}

// Copies field by field, because assigning the whole base would also overwrite the shared fields
// that are meant to stay out. A sound added to the base class reaches this table only once it has
// a line here.
void QuintanAudioModel::copyFrom(const app::SolitaireAudioModel& from) {
    deckDealt = from.deckDealt;
    draw3 = from.draw3;
    draw3Undo = from.draw3Undo;
    dropCard = from.dropCard;
    dropStack = from.dropStack;
    endgameHide = from.endgameHide;
    endgameShow = from.endgameShow;
    flipCard = from.flipCard;
    matchSolved = from.matchSolved;
    outOfMoves = from.outOfMoves;
    outOfTime = from.outOfTime;
    gameDoneComplete = from.gameDoneComplete;
    gameDoneManual = from.gameDoneManual;
    gameDoneNoMoves = from.gameDoneNoMoves;
    gameDoneTimeout = from.gameDoneTimeout;
    highlightCard = from.highlightCard;
    matchCards = from.matchCards;
    moveCard = from.moveCard;
    moveCollideStart = from.moveCollideStart;
    moveCollideReturn = from.moveCollideReturn;
    moveCollideHit = from.moveCollideHit;
    moveStack = from.moveStack;
    moveToFoundation = from.moveToFoundation;
    clearStack = from.clearStack;
    music = from.music;
    pairCards = from.pairCards;
    pickupCard = from.pickupCard;
    placeCard = from.placeCard;
    placeStack = from.placeStack;
    redrawWaste = from.redrawWaste;
    rejectMove = from.rejectMove;
    selectCard = from.selectCard;
    shakeCard = from.shakeCard;
    throwCard = from.throwCard;
    bustedStack = from.bustedStack;
}

void QuintanAudioModel::fillFromClips(engine::SceneObject& parent, engine::AudioLibrary& clips) {
    // Both helpers look a clip up by its name as text, so a misspelled name is not caught when
    // compiling. They capture by reference and are used only within this call.
    auto one = [&](const char* name) { return sourceFromClip(parent, clips, name); };
    auto many = [&](const char* name) { return sourcesFromClips(parent, clips, name, variants); };
    tapHoldCard = one("tapHoldCard");
    tapUnHoldCard = one("tapUnHoldCard");
    drawHandRoyalFlush = one("drawHandRoyalFlush");
    drawHand5x = one("drawHand5x");
    // From here on each field is a list of variants for one score row, and its name has to match
    // the field that rowSounds returns.
    scoreSlotCardsT = many("scoreSlotCardsT");
    scoreSlotCardsJ = many("scoreSlotCardsJ");
    scoreSlotCardsQ = many("scoreSlotCardsQ");
    scoreSlotCardsK = many("scoreSlotCardsK");
    scoreSlotCardsA = many("scoreSlotCardsA");
    scoreSlotHand3x = many("scoreSlotHand3x");
    scoreSlotHand4x = many("scoreSlotHand4x");
    scoreSlotHand5x = many("scoreSlotHand5x");
    scoreSlotHandFullHouse = many("scoreSlotHandFullHouse");
    scoreSlotHandRun3 = many("scoreSlotHandRun3");
    scoreSlotHandRun4 = many("scoreSlotHandRun4");
    scoreSlotHandRoyalFlush = many("scoreSlotHandRoyalFlush");
    scoreSlotHandWild = many("scoreSlotHandWild");
    scoreSlotUpperBonus = many("scoreSlotUpperBonus");
    scoreSlotExtraBonus = many("scoreSlotExtraBonus");
}

}  // namespace quintan
