#include "app/promo/PromoTemplates.h"

#include <string>

#include "app/config/AppModel.h"
#include "app/promo/PromoFullPagePanel.h"
#include "app/promo/PromoLoader.h"
#include "app/promo/PromoSelector.h"
#include "app/promo/PromoUnit.h"
#include "app/promo/PromoUnitView.h"
#include "app/screens/TemplateParts.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Extensions.h"

namespace app {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Vec2 unitSize{112.0f, 132.0f};
constexpr float stripHeight = 140.0f;
constexpr Color ink = layout::rgb(0x1F2A37);
constexpr Color paleInk = layout::rgb(0xF4F6F8);

template <class Handler>
engine::Button& tapTo(SceneObject& object, engine::Ref<engine::Component> target, Handler handler) {
    auto& button = object.addComponent<engine::Button>();
    button.onClick().add([target, handler] {
        if (auto* component = target.get()) handler(*component);
    });
    return button;
}

SceneObject& buildUnit(engine::Scene& scene) {
    auto& root = scene.createRect("PromoUnit");
    root.rectTransform()->setSizeDelta(unitSize);
    auto& view = root.addComponent<PromoUnitView>();
    auto& mask = layout::rect(scene, &root, "mask", {0.5f, 1.0f}, {0.0f, -50.0f}, {96.0f, 96.0f});
    layout::image(mask, "ui/panel", Color::white());
    auto& picture = layout::rect(scene, &mask, "image", {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f});
    layout::image(picture, "ui/white", Color::white()).setPreserveAspect(true);
    picture.getComponent<engine::Image>()->setRaycastTarget(false);
    auto& caption = layout::rect(scene, &root, "text", {0.5f, 0.0f}, {0.0f, 16.0f}, {unitSize.x, 30.0f});
    layout::shrinkToFit(layout::label(caption, "", 18.0f, paleInk), 11.0f);
    view.text = &caption;
    view.image = &picture;
    view.mask = &mask;
    tapTo(mask, &view, [](engine::Component& c) { static_cast<PromoUnitView&>(c).loadApp(); });
    return root;
}

// The fixed units of the panel, one per product with a game here; the selector shows the pinned
// first one and a random two of the others.
PromoSelector& buildSelector(engine::Scene& scene, SceneObject& panel) {
    auto& row = layout::rect(scene, &panel, "PromoSelector", {0.5f, 1.0f}, {0.0f, -260.0f}, {480.0f, 120.0f});
    auto& rowLayout = row.addComponent<engine::HorizontalLayoutGroup>();
    rowLayout.setSpacing(12.0f);
    auto& selector = row.addComponent<PromoSelector>();
    const std::string own = AppModel::AppTitle(AppModel::ActiveConfig());
    for (AppModel::GameConfig product : AppModel::productsWithGameCode()) {
        const std::string title = AppModel::AppTitle(product);
        auto& unitObject =
            layout::rect(scene, &row, "PromoUnit " + title, {0.0f, 1.0f}, {}, {150.0f, 110.0f});
        layout::image(unitObject, "ui/button", layout::rgb(0xDCE6F0));
        layout::shrinkToFit(layout::label(layout::stretched(scene, &unitObject, "title"), title, 22.0f, ink),
                            12.0f);
        auto& unit = unitObject.addComponent<PromoUnit>();
        unit.appTitle = title;
        unit.deactivateOnCurrent = true;
        tapTo(unitObject, &unit, [](engine::Component& c) { static_cast<PromoUnit&>(c).loadApp(); });
        if (selector.itemsToPin.empty() && title != own) selector.itemsToPin.emplace_back(&unitObject);
    }
    return selector;
}

void buildNewsletter(engine::Scene& scene, SceneObject& panel, PromoFullPagePanel& owner) {
    auto& form = layout::rect(scene, &panel, "newsletter", {0.5f, 1.0f}, {0.0f, -470.0f}, {480.0f, 240.0f});
    form.addComponent<engine::Animator>();
    owner.newsletter = &form;
    layout::label(layout::rect(scene, &form, "prompt", {0.5f, 1.0f}, {0.0f, -24.0f}, {460.0f, 40.0f}),
                  "Get news of our new games", 26.0f, ink);

    auto& field = layout::rect(scene, &form, "email", {0.5f, 1.0f}, {0.0f, -86.0f}, {440.0f, 56.0f});
    layout::image(field, "ui/button", Color::white());
    auto& input = field.addComponent<engine::InputField>();
    input.setContentType(engine::InputField::ContentType::EmailAddress);
    input.setCharacterLimit(254);
    auto& typed = layout::rect(scene, &field, "text", {0.5f, 0.5f}, {}, {410.0f, 40.0f});
    input.setTextComponent(&layout::label(typed, "", 22.0f, ink));
    auto& placeholder = layout::rect(scene, &field, "placeholder", {0.5f, 0.5f}, {}, {410.0f, 40.0f});
    layout::label(placeholder, "your e-mail address", 22.0f, layout::rgb(0x9AA3AE));
    input.setPlaceholder(&placeholder);
    owner.emailInputField = &input;

    auto& send = layout::rect(scene, &form, "Send", {0.5f, 1.0f}, {0.0f, -156.0f}, {200.0f, 56.0f});
    layout::image(send, "ui/button", layout::buttonGreen);
    layout::label(layout::stretched(scene, &send, "text"), "Sign up", 24.0f, layout::rgb(0x14261B));
    tapTo(send, &owner,
          [](engine::Component& c) { static_cast<PromoFullPagePanel&>(c).signupForNewsletter(); });

    auto& answer = layout::rect(scene, &form, "response", {0.5f, 1.0f}, {0.0f, -212.0f}, {460.0f, 34.0f});
    owner.emailResponseLabel = &layout::label(answer, "", 22.0f, owner.emailColorGood);
}

}  // namespace

foundation::Prefab promoUnitTemplate() { return foundation::Prefab(buildUnit); }

HomePromotions buildHomePromotions(engine::Scene& scene, SceneObject& parent,
                                   engine::PictureRegistry& pictures) {
    engine::Scene::Batch batch(scene);
    HomePromotions parts;

    // The strip of further games along the bottom, its heading above it.
    auto& heading = layout::rect(scene, &parent, "MoreGamesText", {0.5f, 0.0f}, {0.0f, stripHeight + 30.0f},
                                 {500.0f, 36.0f});
    layout::shrinkToFit(layout::label(heading, "", 24.0f, paleInk), 14.0f);
    parts.heading = &heading;
    auto& strip = layout::rect(scene, &parent, "PromoStrip", {0.5f, 0.0f}, {0.0f, stripHeight / 2.0f + 10.0f},
                               {4.0f * unitSize.x + 3.0f * 12.0f, stripHeight});
    strip.addComponent<engine::CanvasGroup>();
    auto& stripLayout = strip.addComponent<engine::HorizontalLayoutGroup>();
    stripLayout.setSpacing(12.0f);
    auto& loader = strip.addComponent<PromoLoader>();
    loader.promoUnitPrefab = promoUnitTemplate();
    loader.moreGamesText = &heading;
    loader.setPictures(&pictures);
    parts.loader = &loader;

    // The full-page panel rests above the screen and is pulled down over it.
    auto& root = layout::stretched(scene, &parent, "PromoFullPagePanel");
    // The fades run the group's alpha, so the dim keeps its own.
    auto& background = layout::stretched(scene, &root, "background");
    background.addComponent<engine::CanvasGroup>();
    layout::image(background, "ui/white", layout::rgb(0x05080C, 0.6f));
    auto& main = layout::stretched(scene, &root, "mainPanel");
    main.rectTransform()->setAnchoredPosition({0.0f, layout::referenceScreen.y * 1.5f});
    auto& card = layout::rect(scene, &main, "card", {0.5f, 0.5f}, {}, {520.0f, 640.0f});
    layout::image(card, "ui/panel", Color::white());
    layout::label(layout::rect(scene, &card, "title", {0.5f, 1.0f}, {0.0f, -50.0f}, {480.0f, 48.0f}),
                  "More Games", 34.0f, ink);
    auto& panel = root.addComponent<PromoFullPagePanel>();
    panel.background = &background;
    panel.mainPanel = &main;
    parts.panel = &panel;
    parts.selector = &buildSelector(scene, card);
    buildNewsletter(scene, card, panel);
    auto& close = layout::rect(scene, &card, "close", {1.0f, 1.0f}, {-44.0f, -44.0f}, {56.0f, 56.0f});
    layout::image(close, "ui/button", layout::rgb(0xF3D0CC));
    layout::label(layout::stretched(scene, &close, "text"), "X", 26.0f, layout::rgb(0x7A1F14));
    tapTo(close, &panel, [](engine::Component& c) { static_cast<PromoFullPagePanel&>(c).togglePanel(); });

    // Opening the panel also wakes the selector, which chooses its units the first time.
    auto& open =
        layout::rect(scene, &parent, "MoreGamesButton", {1.0f, 1.0f}, {-90.0f, -40.0f}, {160.0f, 56.0f});
    layout::image(open, "ui/button", layout::buttonGreen);
    layout::label(layout::stretched(scene, &open, "text"), "More Games", 22.0f, layout::rgb(0x14261B));
    panel.showBtnTransform = &open;
    const engine::Ref<SceneObject> selectorObject = &parts.selector->sceneObject();
    parts.panelButton = &tapTo(open, &panel, [selectorObject](engine::Component& c) {
        foundation::Extensions::Activate(selectorObject.get());
        static_cast<PromoFullPagePanel&>(c).togglePanel();
    });
    // Drawn over the rest of the home screen.
    root.setAsLastSibling();
    return parts;
}

}  // namespace app
