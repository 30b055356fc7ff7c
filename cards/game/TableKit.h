#pragma once

#include <string>

#include "app/ui/TemplateParts.h"
#include "cards/table/CardStack.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class Scene;
class SceneObject;
}  // namespace engine

namespace cards {

class GameController;

// How a bottom-bar button is laid out: its size, the icon left of centre and the bold label
// right of it. The default is the three-button bar (Undo, Help, End at -172, 0, 172).
struct BarButtonLook {
    engine::Vec2 size{150.0f, 64.0f};
    float iconX = -44.0f;
    float iconSize = 30.0f;
    engine::Vec2 textAt{18.0f, 2.0f};
    engine::Vec2 textSize{96.0f, 40.0f};
    float fontSize = 24.0f;
};

// The settings every pile of one table starts from; a scene changes single piles afterwards.
struct PileDefaults {
    bool allowAnyRoot = false;
    bool showShadowFaceUp = true;
};

// Builds the pieces of one card table at one card size: centred rectangles, the outlines of
// empty piles, the piles themselves, the stock's tap target, the bottom bar and its buttons,
// and the pause button of the heads-up bar. A scene makes one, after buildCardTable, and sets
// the looks that differ from the defaults before building:
//
//     cards::TableKit kit(scene, columns.cardSize());
//     kit.pileDefaults.allowAnyRoot = true;
//     kit.pile(piles, "wasteStack", {columns.columnX(1), y}, Rule::Random, StackType::Waste);
//
// Every piece is anchored at its parent's centre, `at` its offset from there in table units.
class TableKit {
public:
    TableKit(engine::Scene& scene, engine::Vec2 cardSize) : scene_(scene), cardSize_(cardSize) {}

    // The outlines and the stock control.
    engine::Color slotInk{1.0f, 1.0f, 1.0f, 0.16f};
    // Icons and labels of the buttons.
    engine::Color buttonInk = app::layout::rgb(0x14261B);
    BarButtonLook barButtonLook;
    PileDefaults pileDefaults;

    engine::Vec2 cardSize() const { return cardSize_; }

    // A rectangle of `size` centred `at` from its parent's centre.
    engine::SceneObject& placed(engine::SceneObject& parent, std::string name, engine::Vec2 at,
                                engine::Vec2 size) const;
    // An empty pile's outline, so the player sees where cards can go, named name + "Slot", with
    // an optional `mark` ("A", "K") in its middle. The panel it shows is card-sized.
    engine::SceneObject& slot(engine::SceneObject& parent, const std::string& name, engine::Vec2 at,
                              const char* mark = "", float markSize = 30.0f) const;
    // The stock's outline that takes taps once the stock is empty (named "stockControl"); the
    // caller hands the tap on to its controller.
    engine::Button& stockControl(engine::SceneObject& parent, engine::Vec2 at, const char* mark = "",
                                 float markSize = 40.0f) const;
    // A pile of card size with `rule` and `type` over the pile defaults.
    CardStack& pile(engine::SceneObject& parent, const std::string& name, engine::Vec2 at,
                    CardStack::Rule rule, CardStack::StackType type) const;

    // The dim strip along the table's foot, `width` wide, centred at height `y`.
    engine::SceneObject& bottomBar(engine::SceneObject& table, float y, float width) const;
    // A light button of the bottom bar in the bar button look; an empty `icon` centres the label
    // alone.
    engine::Button& barButton(engine::SceneObject& bar, const std::string& name, engine::Vec2 at,
                              const char* icon, const std::string& text) const;
    // The bottom bar's usual three at -spacing, 0 and +spacing: Undo (kept as the controller's
    // undo button and returned, for the game to hand its taps to its own undo), Help and End.
    engine::Button& undoHelpEndButtons(engine::SceneObject& bar, GameController& game,
                                       float spacing = 172.0f) const;
    // The heads-up bar's pause button at its right end (`hudWidth` is the bar's width).
    engine::Button& pauseButton(engine::SceneObject& hud, float hudWidth, GameController& game) const;

private:
    engine::Scene& scene_;
    engine::Vec2 cardSize_;
};

}  // namespace cards
