/*
 * Assembles a card table's scene from small builders that nest: the engine constructor makes the
 * pop-up layer and the table, and the later calls hang layers, piles, bars and buttons under them.
 * Rectangles of fixed size go through placed, which centres them on their parent, and piles go
 * through pile, which applies the shared defaults. The looks are plain fields read at the moment a
 * piece is built, so they are set before the builders run. Calls that take the controller also
 * store pieces in it or wire taps to it, so the controller has to exist first.
 */
#include "cards/game/TableKit.h"

#include "app/screens/AlertDialog.h"
#include "app/tournament/AppStartup.h"
#include "cards/game/GameController.h"
#include "cards/game/GamePopupTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace cards {

namespace layout = app::layout;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {
constexpr Color lightButton{0.93f, 0.96f, 0.93f, 1.0f};
// The panel picture keeps its drop shadow inside its edges: an outline is drawn this much larger
// than a card on each side, so the panel the player sees is card-sized.
constexpr float panelShadowRoom = 8.0f;

// Adds the room on both sides of each axis, so a card of 80 by 110 gets an outline of 96 by 126
// and the visible panel inside it still matches the card.
engine::Vec2 outlineSize(Vec2 cardSize) { return cardSize + Vec2{2.0f * panelShadowRoom, 2.0f * panelShadowRoom}; }
// Far below the table, out of every camera's sight.
constexpr Vec2 offTable{0.0f, -2000.0f};
}  // namespace

// The pop-up layer is made in the initializer list, so it exists before the batch opens in the
// body. The controller, the bars and the pop-ups rely on what is set here; a kit from the
// two-argument constructor has none of it and can only place pieces under parents the caller
// supplies.
TableKit::TableKit(engine::Engine& engine, engine::Scene& scene, const TableFrame& frame, const TableLook& look,
                   Vec2 cardSize)
    : engine_(&engine), scene_(scene), popups_(&app::buildAppStartup(scene)), frame_(frame), cardSize_(cardSize) {
    // Opened before the table is built, so the table and the pieces added later through this kit
    // fall inside the batch, which lasts as long as the kit does.
    batch_.emplace(scene);
    // A landscape table's pop-ups take their landscape layouts, at full size.
    if (frame.landscape())
        if (auto* canvas = popups_->getComponent<engine::Canvas>()) canvas->setReferenceResolution(frame.size);
    // Comes last because the layers, both bars and the default sounds are reached through these
    // parts.
    parts_ = buildCardTable(engine, scene, frame.size, look.felt, look.feltDark, look.light, look.lightY);
}

SceneObject& TableKit::layer(std::string name) const { return layout::stretched(scene_, parts_.table, std::move(name)); }

// In the portrait frame the bar is centred at 428 and 80 high, so it covers 388 to 468 and stays
// 12 units short of the table's top edge at 480.
SceneObject& TableKit::hud() const {
    return placed(*parts_.table, "hud", {0.0f, frame_.hudY}, {frame_.width(), frame_.hudHeight});
}

// The controller holds one such layer. A second call would build another and point the controller
// at that one, leaving cards already in the first where they are.
SceneObject& TableKit::inPlay(GameController& game) const {
    auto& inPlay = layer("inPlay");
    game.inPlayPanel = &inPlay;
    return inPlay;
}

// Built through pile like the others, so it takes the pile defaults too; just the style is set on
// top. Its place is the middle of its parent, to be moved from there during a drag.
CardStack& TableKit::dragPile(SceneObject& parent, CardStack::StackStyle style) const {
    CardStack& drag = pile(parent, "dragStack", {0.0f, 0.0f}, CardStack::Rule::Random, CardStack::StackType::Unknown);
    drag.style = style;
    return drag;
}

// At 2000 below the parent's centre the pile is far past a portrait table's foot at -480, yet it
// remains an ordinary pile that can hold cards.
CardStack& TableKit::offTablePile(SceneObject& parent, const std::string& name) const {
    return pile(parent, name, offTable, CardStack::Rule::Random, CardStack::StackType::Unknown);
}

// The anchor {0.5, 0.5} makes the parent's centre the origin, with y growing upwards: 428 is near
// the top of a portrait table and -430 near its foot.
SceneObject& TableKit::placed(SceneObject& parent, std::string name, Vec2 at, Vec2 size) const {
    return layout::rect(scene_, &parent, std::move(name), {0.5f, 0.5f}, at, size);
}

// The returned object is larger than a card by the shadow room, so a pile meant to cover it shares
// its centre, not its size. The mark is dereferenced to test for an empty string, so it must never
// be null; an empty one makes no label. The image ignores touches, leaving them to the pile.
SceneObject& TableKit::slot(SceneObject& parent, const std::string& name, Vec2 at, const char* mark,
                            float markSize) const {
    auto& outline = placed(parent, name + "Slot", at, outlineSize(cardSize_));
    layout::image(outline, "ui/panel", slotInk).setRaycastTarget(false);
    if (*mark) layout::label(layout::stretched(scene_, &outline, "mark"), mark, markSize, slotInk);
    return outline;
}

// Two images split the work: a fully transparent one of card size receives the touches, and the
// larger outline shows where the stock was. The button comes back without a tap handler.
engine::Button& TableKit::stockControl(SceneObject& parent, Vec2 at, const char* mark, float markSize) const {
    auto& control = placed(parent, "stockControl", at, cardSize_);
    // Taps go to the card-sized control; its outline only draws.
    layout::image(control, "ui/white", Color{1.0f, 1.0f, 1.0f, 0.0f});
    layout::image(placed(control, "outline", {0.0f, 0.0f}, outlineSize(cardSize_)), "ui/panel", slotInk)
        .setRaycastTarget(false);
    if (*mark) layout::label(layout::stretched(scene_, &control, "mark"), mark, markSize, slotInk);
    return control.addComponent<engine::Button>();
}

// The defaults are copied in at the call, so changing pileDefaults afterwards affects later piles
// and not those already built.
CardStack& TableKit::pile(SceneObject& parent, const std::string& name, Vec2 at, CardStack::Rule rule,
                          CardStack::StackType type) const {
    auto& stack = placed(parent, name, at, cardSize_).addComponent<CardStack>();
    stack.rule = rule;
    stack.type = type;
    stack.allowAnyRoot = pileDefaults.allowAnyRoot;
    stack.showShadowFaceUp = pileDefaults.showShadowFaceUp;
    return stack;
}

// The portrait strip is centred at -430 and 90 high, running from -475 up to -385, the value
// barTop returns.
SceneObject& TableKit::bottomBar() const {
    auto& bar = placed(*parts_.table, "bottomBar", {0.0f, frame_.barY}, {frame_.width(), TableFrame::barHeight});
    layout::image(bar, "ui/white", Color{0.0f, 0.0f, 0.0f, 0.22f}).setRaycastTarget(false);
    return bar;
}

// With the default look the icon covers -59 to -29 and the text -30 to 66 inside a button reaching
// 75 either way. Without an icon the text is centred and 126 wide, 12 units clear of each side.
// The icon string may be empty but not null, and the caller adds the tap handler.
engine::Button& TableKit::barButton(SceneObject& bar, const std::string& name, Vec2 at, const char* icon,
                                    const std::string& text) const {
    const BarButtonLook& look = barButtonLook;
    auto& object = placed(bar, name, at, look.size);
    layout::image(object, "ui/button", lightButton);
    auto& button = object.addComponent<engine::Button>();
    const bool withIcon = *icon != '\0';
    if (withIcon)
        layout::image(placed(object, "icon", {look.iconX, 0.0f}, {look.iconSize, look.iconSize}), icon, buttonInk)
            .setRaycastTarget(false);
    auto& label = layout::label(
        withIcon ? placed(object, "text", look.textAt, look.textSize)
                 : placed(object, "text", {0.0f, look.textAt.y}, {look.size.x - 24.0f, look.textSize.y}),
        text, look.fontSize, buttonInk);
    label.setFontStyle(engine::FontStyle::Bold);
    return button;
}

// Undo is returned unwired because undoLastAction is called on the concrete controller type, which
// undoHelpEndButtons knows and this method does not. The other two handlers keep a plain pointer
// to the controller, so it has to outlive the buttons. A spacing of 172 leaves 22 units between
// buttons 150 wide.
engine::Button& TableKit::threeBarButtons(SceneObject& bar, GameController& game, float spacing) const {
    auto& undo = barButton(bar, "undo", {-spacing, 0.0f}, "icon/back", "Undo");
    game.undoBtn = &undo;
    GameController* controller = &game;
    barButton(bar, "help", {0.0f, 0.0f}, "icon/help", "Help").onClick().add([controller] {
        controller->viewHelp(false);
    });
    barButton(bar, "end", {spacing, 0.0f}, "icon/close", "End").onClick().add([controller] {
        controller->requestEndGame();
    });
    return undo;
}

// Measured from the bar's centre: on a table 540 wide the button sits at 226 and ends at 258, 12
// units short of the edge. The 64 units of height fit both frames' bars.
engine::Button& TableKit::pauseButton(SceneObject& hud, GameController& game) const {
    auto& object = placed(hud, "pause", {frame_.width() / 2.0f - 44.0f, 0.0f}, {64.0f, 64.0f});
    layout::image(object, "ui/button", lightButton);
    layout::image(placed(object, "icon", {0.0f, 0.0f}, {32.0f, 32.0f}), "icon/pause", buttonInk)
        .setRaycastTarget(false);
    auto& button = object.addComponent<engine::Button>();
    GameController* controller = &game;
    button.onClick().add([controller] { controller->pauseGame(); });
    return button;
}

// The build order decides which dialog covers which, so reordering these calls changes what is
// seen when two are open. The sound panel works on `sounds` when given; pass the same model here
// as to controller, or the settings would act on a different one from the game's.
app::AudioPanel& TableKit::popups(GameController& game, const app::InstructionsContent& help,
                                  const std::string& endMessage, app::SolitaireAudioModel* sounds) const {
    buildGameHelp(*engine_, scene_, *popups_, help, game);
    buildPauseDialog(scene_, *popups_, game);
    game.endGameDialog = &buildEndGameAlert(scene_, *popups_, game, endMessage);
    return buildGameAudioPanel(*engine_, scene_, *popups_, sounds ? *sounds : *parts_.audio, game);
}

// Takes its sounds from the table's own summary set, so a model passed to controller or popups has
// no effect here.
ScoreSummaryView& TableKit::summary(GameController& game, ScoreSummaryRows rows) const {
    return buildGameSummary(*engine_, scene_, *popups_, *parts_.summarySounds, game, rows);
}

}  // namespace cards
