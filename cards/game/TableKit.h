#pragma once

#include <optional>
#include <string>

#include "app/ui/TemplateParts.h"
#include "cards/game/CardTableTemplates.h"
#include "cards/game/GameController.h"
#include "cards/game/ScoreSummaryRows.h"
#include "cards/table/CardStack.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class Engine;
class SceneObject;
}  // namespace engine

namespace app {
class AudioPanel;
class SolitaireAudioModel;
struct InstructionsContent;
}  // namespace app

namespace cards {

// The figures of a table in one orientation: its size in table units, the heads-up bar's
// height and place along the top, the bottom bar's place along the foot.
struct TableFrame {
    static constexpr float barHeight = 90.0f;

    engine::Vec2 size;
    float hudY = 0.0f;
    float hudHeight = 0.0f;
    float barY = 0.0f;

    constexpr float width() const { return size.x; }
    constexpr float height() const { return size.y; }
    constexpr bool landscape() const { return size.x > size.y; }
    // The bottom bar's upper edge, where the table's play room ends.
    constexpr float barTop() const { return barY + barHeight / 2.0f; }
    constexpr TableFrame withBarY(float y) const {
        TableFrame frame = *this;
        frame.barY = y;
        return frame;
    }
};
inline constexpr TableFrame portraitFrame{{540.0f, 960.0f}, 428.0f, 80.0f, -430.0f};
inline constexpr TableFrame landscapeFrame{{960.0f, 540.0f}, 232.0f, 70.0f, -225.0f};

// The felt of a table: its colour, the darker one around it, and the soft light `lightY`
// above its middle (none: a plain felt).
struct TableLook {
    engine::Color felt;
    engine::Color feltDark;
    std::optional<engine::Color> light;
    float lightY = 80.0f;
};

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

// Builds one card table at one card size: the table itself (buildCardTable) in its frame, the
// controller on it, the standard layers (heads-up bar, piles, cards in play, the dragged cards,
// effects, the bottom bar), centred rectangles, the outlines of empty piles, the piles
// themselves and the ones off the table, the stock's tap target, the bar's buttons, the pause
// button and the pop-ups every game opens. A scene makes one first and sets the looks that
// differ from the defaults before building:
//
//     cards::TableKit kit(engine, scene, cards::portraitFrame, look, columns.cardSize());
//     kit.pileDefaults.allowAnyRoot = true;
//     auto& game = kit.controller<GolfSolitaireGameController>();
//     auto& piles = kit.layer("piles");
//     kit.pile(piles, "wasteStack", {columns.columnX(1), y}, Rule::Random, StackType::Waste);
//
// Every piece is anchored at its parent's centre, `at` its offset from there in table units. The
// layers stack in the order built, the last on top, so a scene builds them in the order it wants
// them drawn.
class TableKit {
public:
    // The pieces alone, for a table built elsewhere: no table, controller, layers or pop-ups.
    TableKit(engine::Scene& scene, engine::Vec2 cardSize) : scene_(scene), cardSize_(cardSize) {}
    // The start-up layer the pop-ups go under (buildAppStartup), then, in one batch that ends
    // with the kit, the table of `frame` in `look`.
    TableKit(engine::Engine& engine, engine::Scene& scene, const TableFrame& frame, const TableLook& look,
             engine::Vec2 cardSize);

    // The outlines and the stock control.
    engine::Color slotInk{1.0f, 1.0f, 1.0f, 0.16f};
    // Icons and labels of the buttons.
    engine::Color buttonInk = app::layout::rgb(0x14261B);
    BarButtonLook barButtonLook;
    PileDefaults pileDefaults;

    engine::Vec2 cardSize() const { return cardSize_; }
    const TableFrame& frame() const { return frame_; }
    const CardTableParts& parts() const { return parts_; }
    engine::SceneObject& table() const { return *parts_.table; }
    engine::SceneObject& popupLayer() const { return *popups_; }

    // The controller, on a rectangle the size of the table, handed the engine's parts and
    // `sounds` (none: the table's own).
    template <class Controller>
    Controller& controller(app::SolitaireAudioModel* sounds = nullptr) const {
        auto& game = app::layout::stretched(scene_, parts_.table, "controller").addComponent<Controller>();
        connectController(game, *engine_, sounds ? *sounds : *parts_.audio);
        return game;
    }

    // A layer over the whole table ("piles", "fx", ...).
    engine::SceneObject& layer(std::string name) const;
    // The heads-up bar along the table's top.
    engine::SceneObject& hud() const;
    // The layer the cards travel in, kept as the controller's.
    engine::SceneObject& inPlay(GameController& game) const;
    // The pile that carries the dragged cards, at the middle of `parent`.
    CardStack& dragPile(engine::SceneObject& parent,
                        CardStack::StackStyle style = CardStack::StackStyle::Flat) const;
    // A pile off the table, where the cards it holds are never seen (the undo record's, the
    // deal's and the done pile's of games that show neither).
    CardStack& offTablePile(engine::SceneObject& parent, const std::string& name) const;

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

    // The dim strip along the table's foot.
    engine::SceneObject& bottomBar() const;
    // A light button of the bottom bar in the bar button look; an empty `icon` centres the label
    // alone.
    engine::Button& barButton(engine::SceneObject& bar, const std::string& name, engine::Vec2 at,
                              const char* icon, const std::string& text) const;
    // The bottom bar's usual three at -spacing, 0 and +spacing: Undo, kept as the controller's
    // undo button, whose taps go to the game's undo while play is open, then Help and End.
    template <class Controller>
    engine::Button& undoHelpEndButtons(engine::SceneObject& bar, Controller& game, float spacing = 172.0f) const {
        auto& undo = threeBarButtons(bar, game, spacing);
        Controller* controller = &game;
        undo.onClick().add(game.whenOpen([controller] { controller->undoLastAction(); }));
        return undo;
    }
    // The heads-up bar's pause button at its right end.
    engine::Button& pauseButton(engine::SceneObject& hud, GameController& game) const;

    // The help pages, the pause dialog, the "End Game?" alert with `endMessage` and the sound
    // settings (over `sounds`; none: the table's own), each kept as the controller's, in that
    // order on top of one another.
    app::AudioPanel& popups(GameController& game, const app::InstructionsContent& help, const std::string& endMessage,
                            app::SolitaireAudioModel* sounds = nullptr) const;
    // The shared end-of-game summary with the table's sounds, kept as the controller's.
    ScoreSummaryView& summary(GameController& game, ScoreSummaryRows rows = {}) const;

private:
    // Undo (returned, kept as the controller's), Help and End.
    engine::Button& threeBarButtons(engine::SceneObject& bar, GameController& game, float spacing) const;

    engine::Engine* engine_ = nullptr;
    engine::Scene& scene_;
    engine::SceneObject* popups_ = nullptr;
    std::optional<engine::Scene::Batch> batch_;
    TableFrame frame_ = portraitFrame;
    CardTableParts parts_;
    engine::Vec2 cardSize_;
};

}  // namespace cards
