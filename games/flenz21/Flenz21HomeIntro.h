#pragma once

#include "app/home/HomeIntro.h"

namespace flenz21 {

// The Flenz21 home screen's own title art and cards, with the component that plays their intro:
// a panel with a flame behind it, "21" and "FLENZ" over it, the maker's mark under it, and the
// Ace and King that make 21 spinning in under the title.
void buildHomeIntro(const app::HomeIntroSite& site);
// Hands the home scene the Flenz21 product's intro.
void addHomeIntro(app::HomeIntros& intros);

}  // namespace flenz21
