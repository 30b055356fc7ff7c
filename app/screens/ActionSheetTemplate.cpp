/*
 * Builds a hidden action sheet whose height follows from the number of options. The panel is sized
 * first, then filled from the top down with a running offset: header, options, cancel. The spacing
 * in the height sum and in that offset has to agree, or the last button no longer ends one padding
 * above the panel's edge. Clicks reach the sheet through a weakly held reference, and the wiring
 * of header and panel comes last.
 */
#include "app/screens/ActionSheetTemplate.h"

#include "app/screens/ActionSheet.h"
#include "app/ui/TemplateParts.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace app {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

// Centred across the parent, its top edge `top` below the parent's.
SceneObject& belowTop(engine::Scene& scene, SceneObject& parent, std::string name, float top, Vec2 size) {
    // The position is that of the rectangle's centre, hence the half height: a header 52 high with
    // its top at 24 sits at y = -24 - 26 = -50.
    return layout::rect(scene, &parent, std::move(name), {0.5f, 1.0f}, {0.0f, -top - size.y / 2.0f}, size);
}

engine::TextLabel& boldLabel(SceneObject& object, const std::string& text, float size, Color color) {
    auto& l = layout::label(object, text, size, color);
    l.setFontStyle(engine::FontStyle::Bold);
    layout::shrinkToFit(l, 16.0f);
    return l;
}

}  // namespace

ActionSheetParts buildActionSheet(engine::Scene& scene, SceneObject* parent,
                                  const ActionSheetContent& content) {
    constexpr float width = 500.0f;
    constexpr float padding = 24.0f;
    constexpr float headerHeight = 52.0f;
    constexpr float buttonHeight = 70.0f;
    constexpr float gap = 12.0f;
    constexpr float bottomMargin = 16.0f;
    const float count = static_cast<float>(content.options.size());
    // Each option brings its own gap, and one more gap sets cancel apart. Three options give 24 +
    // 52 + 12 + 3 * 82 + 12 + 70 + 24 = 440; none give 194.
    const float height =
        padding + headerHeight + gap + count * (buttonHeight + gap) + gap + buttonHeight + padding;

    engine::Scene::Batch batch(scene);
    ActionSheetParts parts;
    auto& panel = scene.createRect("ActionSheet", parent);
    auto* rt = panel.rectTransform();
    rt->setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // Anchored to the parent's bottom edge by its centre: a panel 440 high is placed at 16 + 220 =
    // 236, which leaves 16 units free below it.
    rt->setAnchoredPosition({0.0f, bottomMargin + height / 2.0f});
    rt->setSizeDelta({width, height});
    // Added before the ActionSheet, which looks for the group on this same object when it is
    // created.
    panel.addComponent<engine::CanvasGroup>();
    layout::image(panel, "ui/panel", Color::white());

    auto& sheet = panel.addComponent<ActionSheet>();
    parts.sheet = &sheet;
    parts.header =
        &boldLabel(belowTop(scene, panel, "header", padding, {width - 2.0f * padding, headerHeight}),
                   content.header, 28.0f, layout::rgb(0x1F2A37));

    // For use during the build only, as it captures locals by reference; the click handlers
    // outlive this call and so copy what they need.
    auto button = [&](const std::string& text, float top, Color face, Color ink) -> engine::Button& {
        auto& object = belowTop(scene, panel, text, top, {width - 2.0f * padding, buttonHeight});
        layout::image(object, "ui/button", face);
        boldLabel(
            belowTop(scene, object, "text", 10.0f, {width - 2.0f * padding - 24.0f, buttonHeight - 24.0f}),
            text, 26.0f, ink);
        return object.addComponent<engine::Button>();
    };
    const engine::Ref<ActionSheet> sheetRef = &sheet;
    float y = padding + headerHeight + gap;
    for (size_t i = 0; i < content.options.size(); ++i) {
        auto& option = button(content.options[i], y, layout::rgb(0xDCE6F0), layout::rgb(0x1F2A37));
        option.onClick().add([sheetRef, index = static_cast<int>(i)] {
            if (auto* s = sheetRef.get()) s->optionSelected(index);
        });
        parts.options.emplace_back(&option);
        y += buttonHeight + gap;
    }
    // y already includes the gap after the last option. With three options it is 334, so cancel
    // starts at 346 and ends at 416, one padding above the panel's lower edge.
    auto& cancel = button(content.cancelLabel, y + gap, layout::rgb(0xF3D0CC), layout::rgb(0x7A1F14));
    cancel.onClick().add([sheetRef] {
        if (auto* s = sheetRef.get()) s->cancel();
    });
    parts.cancel = &cancel;

    sheet.header = parts.header;
    sheet.dialogTransform = &panel;
    // Matches the sheet's initial shown = false, so the first show activates the panel and moves
    // it in.
    panel.setActive(false);
    return parts;
}

}  // namespace app
