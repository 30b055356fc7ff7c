#pragma once

#include <string>
#include <vector>

#include "app/home/HomeIntro.h"

namespace cribbage {

// What the Cribbage home intro deals: its hand texts (see CribbageHomeCardAnimator::parseHand)
// and whether the card faces begin with a joker.
struct CribbageHomeHands {
    std::vector<std::string> handStrings;
    bool hasJokers = false;
};
const CribbageHomeHands& defaultHomeHands();

// The Cribbage product's own home intro in the home screen's title and card areas: the title
// letter by letter with its flipping ornaments, a dealt five-card hand in a loop, and two pairs
// of pegs racing along their tracks. Hand texts that cannot be dealt are refused with one error
// and the hand is left out; the rest of the intro runs.
void buildHomeIntro(const app::HomeIntroSite& site, const CribbageHomeHands& hands = defaultHomeHands());

// The intro by its product, for the home scenes' registration.
void addHomeIntro(app::HomeIntros& intros);

}  // namespace cribbage
