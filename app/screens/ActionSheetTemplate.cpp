#include "app/screens/ActionSheetTemplate.h"

#include "app/screens/ActionSheet.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/Art.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace app {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Color rgb(int hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
}

SceneObject& topRect(engine::Scene& scene, SceneObject& parent, std::string name, float fromTop, Vec2 size) {
    auto& object = scene.createRect(std::move(name), &parent);
    auto* rt = object.rectTransform();
    rt->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt->setAnchoredPosition({0.0f, -fromTop - size.y / 2.0f});
    rt->setSizeDelta(size);
    return object;
}

engine::TextLabel& label(SceneObject& object, const std::string& text, float size, Color color) {
    auto& l = object.addComponent<engine::TextLabel>();
    l.setText(text);
    l.setFontSize(size);
    l.setColor(color);
    l.setAlignment(engine::Alignment::MiddleCenter);
    l.setFontStyle(engine::FontStyle::Bold);
    l.setFontSizeMin(16.0f);
    l.setOverflow(engine::TextOverflow::ShrinkToFit);
    // Text never takes a touch meant for the button under it.
    l.setRaycastTarget(false);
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
    const float height =
        padding + headerHeight + gap + count * (buttonHeight + gap) + gap + buttonHeight + padding;

    engine::Scene::Batch batch(scene);
    ActionSheetParts parts;
    auto& panel = scene.createRect("ActionSheet", parent);
    auto* rt = panel.rectTransform();
    rt->setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rt->setAnchoredPosition({0.0f, bottomMargin + height / 2.0f});
    rt->setSizeDelta({width, height});
    panel.addComponent<engine::CanvasGroup>();
    auto& background = panel.addComponent<engine::Image>();
    background.setSprite(engine::Art::sprite("ui/panel"));

    auto& sheet = panel.addComponent<ActionSheet>();
    parts.sheet = &sheet;
    parts.header = &label(topRect(scene, panel, "header", padding, {width - 2.0f * padding, headerHeight}),
                          content.header, 28.0f, rgb(0x1F2A37));

    auto button = [&](const std::string& text, float fromTop, Color face, Color ink) -> engine::Button& {
        auto& object = topRect(scene, panel, text, fromTop, {width - 2.0f * padding, buttonHeight});
        auto& img = object.addComponent<engine::Image>();
        img.setSprite(engine::Art::sprite("ui/button"));
        img.setColor(face);
        label(topRect(scene, object, "text", 10.0f, {width - 2.0f * padding - 24.0f, buttonHeight - 24.0f}),
              text, 26.0f, ink);
        return object.addComponent<engine::Button>();
    };
    const engine::Ref<ActionSheet> sheetRef = &sheet;
    float y = padding + headerHeight + gap;
    for (size_t i = 0; i < content.options.size(); ++i) {
        auto& option = button(content.options[i], y, rgb(0xDCE6F0), rgb(0x1F2A37));
        option.onClick().add([sheetRef, index = static_cast<int>(i)] {
            if (auto* s = sheetRef.get()) s->optionSelected(index);
        });
        parts.options.emplace_back(&option);
        y += buttonHeight + gap;
    }
    auto& cancel = button(content.cancelLabel, y + gap, rgb(0xF3D0CC), rgb(0x7A1F14));
    cancel.onClick().add([sheetRef] {
        if (auto* s = sheetRef.get()) s->cancel();
    });
    parts.cancel = &cancel;

    sheet.header = parts.header;
    sheet.dialogTransform = &panel;
    panel.setActive(false);
    return parts;
}

}  // namespace app
