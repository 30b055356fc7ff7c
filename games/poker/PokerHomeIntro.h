#pragma once

#include "app/home/HomeIntro.h"

namespace poker {

// The poker product's home intro in the site the home scene gives it: the title art under the
// title holder, the spinning cards, chip and flame under the cards holder, and the animator.
void buildPokerHomeIntro(const app::HomeIntroSite& site);
// Hands the home scene the poker product's intro.
void addHomeIntro(app::HomeIntros& intros);

}  // namespace poker
