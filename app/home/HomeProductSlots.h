#pragma once

#include <span>

#include "app/config/AppModel.h"
#include "app/home/HomeCardMover.h"
#include "app/home/HomeScreenController.h"

namespace app {

// Where a product's home parts go: the controller's list of its panels and the intro's list of
// its cards. The scene fills them, the controller shows the active product's panels and the
// intro drops the active product's cards, all from this one table.
struct HomeProductSlot {
    AppModel::GameConfig product;
    HomeScreenController::Panels HomeScreenController::*panels;
    HomeCardMover::Placements HomeCardMover::*cards;
};

// Flenz21's panels have a list of their own; its cards do not. A product missing here keeps its
// panels as built and its intro takes Klondike's list (fallbackCards).
inline constexpr HomeProductSlot homeProductSlots[] = {
    {AppModel::GameConfig::Klondike, &HomeScreenController::klondikePanels, &HomeCardMover::klondikeCards},
    {AppModel::GameConfig::Spider, &HomeScreenController::spiderPanels, &HomeCardMover::spiderCards},
    {AppModel::GameConfig::Pyramid, &HomeScreenController::pyramidPanels, &HomeCardMover::pyramidCards},
    {AppModel::GameConfig::Freecell, &HomeScreenController::freecellPanels, &HomeCardMover::freecellCards},
    {AppModel::GameConfig::TriPeaks, &HomeScreenController::triPeaksPanels, &HomeCardMover::triPeaksCards},
    {AppModel::GameConfig::GolfSolitaire, &HomeScreenController::golfPanels, &HomeCardMover::golfCards},
    {AppModel::GameConfig::Flenz21, &HomeScreenController::flenz21Panels, &HomeCardMover::klondikeCards},
    {AppModel::GameConfig::Tandrel, &HomeScreenController::tandrelPanels, &HomeCardMover::tandrelCards},
};

inline constexpr HomeCardMover::Placements HomeCardMover::*fallbackCards = &HomeCardMover::klondikeCards;

// The product's row, or null.
inline const HomeProductSlot* homeProductSlot(AppModel::GameConfig product) {
    for (const auto& slot : homeProductSlots)
        if (slot.product == product) return &slot;
    return nullptr;
}

}  // namespace app
