/*
 * Builds the Golf score badges and the streak counter from code. The two badge functions return
 * prefabs whose lambdas make a badge in the scene they are given, and fillGolfBadges hands them to
 * the timer view with their picture lists. GolfTimerView looks up parts by component type, so a
 * badge must contain the types it searches for. buildStreakView instead creates its panel directly
 * under the given parent.
 */
#include "games/golf/GolfViewTemplates.h"

#include "app/ui/TemplateParts.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "games/golf/GolfStreakBonusView.h"
#include "games/golf/GolfStreakView.h"
#include "games/golf/GolfTimerView.h"

namespace golf {

namespace layout = app::layout;
using engine::Color;
using engine::SceneObject;

namespace {

constexpr Color badgeInk = Color::white();
constexpr Color clearGlow{1.0f, 0.85f, 0.35f, 0.85f};
constexpr Color streakGlow{0.45f, 0.85f, 1.0f, 0.85f};

// The label fills the whole badge and starts empty; the timer view writes the points when the
// badge is used.
engine::TextLabel& badgeText(engine::Scene& scene, SceneObject& badge, float size) {
    auto& text = layout::label(layout::stretched(scene, &badge, "text"), "", size, badgeInk);
    text.setFontStyle(engine::FontStyle::Bold);
    return text;
}

}  // namespace

foundation::Prefab stackBonusBadge() {
    return foundation::Prefab([](engine::Scene& scene) -> SceneObject& {
        auto& badge = scene.createRect("stackBonus");
        badge.rectTransform()->setSizeDelta({170.0f, 80.0f});
        // The picture is added before the text so that it lies behind it. GolfTimerView takes the
        // first Image and TextLabel it finds in the badge, so a second one of either type could
        // receive the wrong content.
        layout::image(layout::stretched(scene, &badge, "picture"), "ui/glow", clearGlow)
            .setRaycastTarget(false);
        badgeText(scene, badge, 40.0f);
        return badge;
    });
}

foundation::Prefab streakBonusBadge() {
    return foundation::Prefab([](engine::Scene& scene) -> SceneObject& {
        auto& badge = scene.createRect("streakBonus");
        badge.rectTransform()->setSizeDelta({150.0f, 90.0f});
        // The view sits on the badge's root and holds direct links to its parts, so GolfTimerView
        // need find just this one component.
        auto& view = badge.addComponent<GolfStreakBonusView>();
        view.bonusImg = &layout::image(layout::stretched(scene, &badge, "bonus"), "ui/glow", streakGlow);
        view.bonusImg->setRaycastTarget(false);
        view.streakImg =
            &layout::image(layout::rect(scene, &badge, "streak", {0.5f, 0.0f}, {0.0f, 8.0f}, {90.0f, 16.0f}),
                           "ui/panel_dark", Color{0.0f, 0.0f, 0.0f, 0.5f});
        // Neither picture catches touches, as the badge flies over cards that must stay tappable.
        view.streakImg->setRaycastTarget(false);
        view.label = &badgeText(scene, badge, 34.0f);
        return badge;
    });
}

void fillGolfBadges(GolfTimerView& view) {
    view.bonusAddPrefab = stackBonusBadge();
    view.streakPrefab = streakBonusBadge();
    // One entry per list is enough, because the timer view holds a rank within the list. More
    // entries would give ranks their own pictures, and streakSprites and streakSpriteSubtext
    // should then grow together.
    view.comboSprites = {"ui/glow"};
    view.streakSprites = {"ui/glow"};
    view.streakSpriteSubtext = {"ui/panel_dark"};
}

GolfStreakView& buildStreakView(engine::Scene& scene, SceneObject& parent, engine::Vec2 position,
                                engine::Vec2 size) {
    auto& box = layout::rect(scene, &parent, "streakView", {0.5f, 0.5f}, position, size);
    auto& view = box.addComponent<GolfStreakView>();
    // The panel image goes on the box itself, so the caption and number are its children and move
    // with it.
    view.streakBG = &layout::image(box, "ui/panel_dark", Color{0.0f, 0.0f, 0.0f, 0.35f});
    view.streakBG->setRaycastTarget(false);
    auto& caption =
        layout::label(layout::rect(scene, &box, "caption", {0.5f, 1.0f}, {0.0f, -14.0f}, {size.x, 20.0f}),
                      "STREAK", 16.0f, Color{0.8f, 0.85f, 0.9f, 1.0f});
    caption.setFontStyle(engine::FontStyle::Bold);
    view.streakLabel = &layout::label(
        layout::rect(scene, &box, "streak", {0.5f, 0.0f}, {0.0f, size.y * 0.38f}, {size.x, size.y * 0.6f}),
        "-", 30.0f, badgeInk);
    view.streakLabel->setFontStyle(engine::FontStyle::Bold);
    return view;
}

}  // namespace golf
