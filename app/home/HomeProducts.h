#pragma once

#include <string>
#include <vector>

#include "app/config/AppModel.h"
#include "app/screens/HelpScreenTemplates.h"
#include "engine/math/Color.h"

namespace app {

// What a product's home screen shows of it: its name as the logo spells it, its table, the
// cards of its intro and its help pages.
struct HomeProduct {
    AppModel::GameConfig product;
    std::string title;
    std::string subtitle;
    engine::Color felt;
    engine::Color accent;
    std::string cardBack;
    // Face pictures, left to right.
    std::vector<std::string> introCards;
    std::vector<InstructionPageContent> rules;
    std::vector<InstructionPageContent> scoring;
};

// Throws std::invalid_argument for a product that has no home screen of this kind.
const HomeProduct& homeProduct(AppModel::GameConfig product);

}  // namespace app
