#include "cards/game/TableKit.h"

#include "cards/game/GameController.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace cards {

namespace layout = app::layout;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {
constexpr Color lightButton{0.93f, 0.96f, 0.93f, 1.0f};
}  // namespace

SceneObject& TableKit::placed(SceneObject& parent, std::string name, Vec2 at, Vec2 size) const {
    return layout::rect(scene_, &parent, std::move(name), {0.5f, 0.5f}, at, size);
}

void TableKit::slot(SceneObject& parent, const std::string& name, Vec2 at, const char* mark,
                    float markSize) const {
    auto& outline = placed(parent, name + "Slot", at, cardSize_);
    layout::image(outline, "ui/panel", slotInk).setRaycastTarget(false);
    if (*mark) layout::label(layout::stretched(scene_, &outline, "mark"), mark, markSize, slotInk);
}

engine::Button& TableKit::stockControl(SceneObject& parent, Vec2 at, const char* mark, float markSize) const {
    auto& control = placed(parent, "stockControl", at, cardSize_);
    layout::image(control, "ui/panel", slotInk);
    if (*mark) layout::label(layout::stretched(scene_, &control, "mark"), mark, markSize, slotInk);
    return control.addComponent<engine::Button>();
}

CardStack& TableKit::pile(SceneObject& parent, const std::string& name, Vec2 at, CardStack::Rule rule,
                          CardStack::StackType type) const {
    auto& stack = placed(parent, name, at, cardSize_).addComponent<CardStack>();
    stack.rule = rule;
    stack.type = type;
    stack.allowAnyRoot = pileDefaults.allowAnyRoot;
    stack.showShadowFaceUp = pileDefaults.showShadowFaceUp;
    return stack;
}

SceneObject& TableKit::bottomBar(SceneObject& table, float y, float width) const {
    auto& bar = placed(table, "bottomBar", {0.0f, y}, {width, 90.0f});
    layout::image(bar, "ui/white", Color{0.0f, 0.0f, 0.0f, 0.22f}).setRaycastTarget(false);
    return bar;
}

engine::Button& TableKit::barButton(SceneObject& bar, const std::string& name, Vec2 at, const char* icon,
                                    const std::string& text) const {
    const BarButtonLook& look = barButtonLook;
    auto& object = placed(bar, name, at, look.size);
    layout::image(object, "ui/button", lightButton);
    auto& button = object.addComponent<engine::Button>();
    layout::image(placed(object, "icon", {look.iconX, 0.0f}, {look.iconSize, look.iconSize}), icon, buttonInk)
        .setRaycastTarget(false);
    auto& label =
        layout::label(placed(object, "text", look.textAt, look.textSize), text, look.fontSize, buttonInk);
    label.setFontStyle(engine::FontStyle::Bold);
    return button;
}

engine::Button& TableKit::undoHelpEndButtons(SceneObject& bar, GameController& game, float spacing) const {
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

engine::Button& TableKit::pauseButton(SceneObject& hud, float hudWidth, GameController& game) const {
    auto& object = placed(hud, "pause", {hudWidth / 2.0f - 44.0f, 0.0f}, {64.0f, 64.0f});
    layout::image(object, "ui/button", lightButton);
    layout::image(placed(object, "icon", {0.0f, 0.0f}, {32.0f, 32.0f}), "icon/pause", buttonInk)
        .setRaycastTarget(false);
    auto& button = object.addComponent<engine::Button>();
    GameController* controller = &game;
    button.onClick().add([controller] { controller->pauseGame(); });
    return button;
}

}  // namespace cards
