/*
 * Builds the home screen's promotions in code: the strip run by PromoLoader, the full-page panel
 * with its selector and newsletter form, and the button that opens the panel. The builders create
 * rectangles, add components to them, and pass the results on through the components' public
 * fields and the returned parts structs. No promotion is loaded here: the loader gets the unit
 * template and makes its units from it later, while the panel's units are built at once from the
 * product list. Strip and panel meet in one line, where the heading and the open button share the
 * width.
 */
#include "app/promo/PromoTemplates.h"

#include <algorithm>
#include <string>

#include "app/config/AppModel.h"
#include "app/promo/PromoFullPagePanel.h"
#include "app/promo/PromoLoader.h"
#include "app/promo/PromoSelector.h"
#include "app/promo/PromoUnit.h"
#include "app/promo/PromoUnitView.h"
#include "app/ui/TemplateParts.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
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

constexpr Vec2 unitSize{78.0f, 80.0f};
// Used for the heading, the space the strip leaves free above its units, and the open button's
// position and height, so a change moves all of them together.
constexpr float headingHeight = 26.0f;
constexpr float openButtonWidth = 116.0f;
constexpr Color ink = layout::rgb(0x1F2A37);
constexpr Color paleInk = layout::rgb(0xF4F6F8);

// The button keeps a Ref and looks the component up at each tap, so a tap after the target is gone
// does nothing. The handler gets the base type and casts it back, so its cast must name the type
// that was passed as `target`.
template <class Handler>
engine::Button& tapTo(SceneObject& object, engine::Ref<engine::Component> target, Handler handler) {
    auto& button = object.addComponent<engine::Button>();
    button.onClick().add([target, handler] {
        if (auto* component = target.get()) handler(*component);
    });
    return button;
}

// The unit is made without a parent and with an empty caption; PromoLoader puts it under the strip
// and fills it through PromoUnitView::SetFields.
SceneObject& buildUnit(engine::Scene& scene) {
    auto& root = scene.createRect("PromoUnit");
    root.rectTransform()->setSizeDelta(unitSize);
    auto& view = root.addComponent<PromoUnitView>();
    auto& mask = layout::rect(scene, &root, "mask", {0.5f, 1.0f}, {0.0f, -29.0f}, {58.0f, 58.0f});
    layout::image(mask, "ui/panel", Color::white());
    auto& picture = layout::rect(scene, &mask, "image", {0.5f, 0.5f}, {0.0f, 0.0f}, {50.0f, 50.0f});
    layout::image(picture, "ui/white", Color::white()).setPreserveAspect(true);
    // The picture lies over the mask, which carries the button, so it is kept from taking the taps
    // itself.
    picture.getComponent<engine::Image>()->setRaycastTarget(false);
    // The caption is 86 wide, 4 more than the unit on either side; with the strip's spacing of 14,
    // neighbouring captions still stand 6 apart.
    auto& caption =
        layout::rect(scene, &root, "text", {0.5f, 0.0f}, {0.0f, 10.0f}, {unitSize.x + 8.0f, 20.0f});
    layout::shrinkToFit(layout::label(caption, "", 15.0f, paleInk), 10.0f);
    view.text = &caption;
    view.image = &picture;
    view.mask = &mask;
    tapTo(mask, &view, [](engine::Component& c) { static_cast<PromoUnitView&>(c).loadApp(); });
    return root;
}

// The size of the screen the canvas is laid out for.
Vec2 screenSize(const SceneObject& screen) {
    const auto* canvas = screen.getComponentInParent<engine::Canvas>();
    // An object outside a canvas is measured by the reference screen instead.
    return canvas ? canvas->referenceResolution() : layout::referenceScreen;
}

// The fixed units of the panel, one per product with a game here; the selector shows the pinned
// first one and a random two of the others.
PromoSelector& buildSelector(engine::Scene& scene, SceneObject& panel) {
    auto& row = layout::rect(scene, &panel, "PromoSelector", {0.5f, 1.0f}, {0.0f, -130.0f}, {480.0f, 100.0f});
    auto& rowLayout = row.addComponent<engine::HorizontalLayoutGroup>();
    // Three units of 150 and two gaps of 12 take 474 of the row's 480, so a larger itemsToShow
    // needs a wider row or narrower units.
    rowLayout.setSpacing(12.0f);
    rowLayout.setChildAlignment(engine::Alignment::MiddleCenter);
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
        // Pins the first product that is not the own one: with products A, B, C, D and A running,
        // B is pinned and C and D are left for the draw. If the own product is the only one,
        // nothing is pinned.
        if (selector.itemsToPin.empty() && title != own) selector.itemsToPin.emplace_back(&unitObject);
    }
    return selector;
}

// Besides building the form, this fills the owner's newsletter, emailInputField and
// emailResponseLabel. The rows are placed by their centres from the form's top; the last one,
// centred at 212 and 34 high, ends at 229 of 240.
void buildNewsletter(engine::Scene& scene, SceneObject& panel, PromoFullPagePanel& owner) {
    auto& form = layout::rect(scene, &panel, "newsletter", {0.5f, 1.0f}, {0.0f, -310.0f}, {480.0f, 240.0f});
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
    // Same place and size as the typed text, so the hint stands where the address will appear.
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
    // The label starts empty, and emailColorGood is read once here, so changing that field later
    // does not recolour it by itself.
    owner.emailResponseLabel = &layout::label(answer, "", 22.0f, owner.emailColorGood);
}

}  // namespace

// The prefab holds the build function, not a finished unit.
foundation::Prefab promoUnitTemplate() { return foundation::Prefab(buildUnit); }

PromoStripParts buildPromoStrip(engine::Scene& scene, SceneObject& area, engine::PictureRegistry& pictures) {
    engine::Scene::Batch batch(scene);
    PromoStripParts parts;
    auto& heading = scene.createRect("MoreGamesText", &area);
    heading.rectTransform()->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // Clear of the panel's button at the right end of the same line.
    heading.rectTransform()->setAnchoredPosition({-openButtonWidth / 2.0f - 4.0f, -headingHeight / 2.0f});
    // The heading stretches with the area but gives up 124 at the right. In an area 480 wide it
    // covers 0 to 356, and the button 360 to 476, which leaves a gap of 4.
    heading.rectTransform()->setSizeDelta({-openButtonWidth - 8.0f, headingHeight});
    layout::shrinkToFit(layout::label(heading, "", 19.0f, paleInk), 12.0f);
    parts.heading = &heading;

    auto& strip = scene.createRect("PromoStrip", &area);
    strip.rectTransform()->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    strip.rectTransform()->setAnchoredPosition({0.0f, -headingHeight / 2.0f});
    // Shorter by the heading's height and moved down by half of it, the strip keeps its bottom
    // edge on the area's: an area 126 high leaves the lower 100 to the units.
    strip.rectTransform()->setSizeDelta({0.0f, -headingHeight});
    strip.addComponent<engine::CanvasGroup>();
    auto& row = strip.addComponent<engine::HorizontalLayoutGroup>();
    row.setSpacing(14.0f);
    row.setChildAlignment(engine::Alignment::MiddleCenter);
    auto& loader = strip.addComponent<PromoLoader>();
    // These fields must be set before the loader's first frame, which hides the heading and starts
    // the loading.
    loader.promoUnitPrefab = promoUnitTemplate();
    loader.moreGamesText = &heading;
    // The loader keeps a plain pointer, so the registry has to outlive it.
    loader.setPictures(&pictures);
    parts.loader = &loader;
    return parts;
}

PromoPanelParts buildPromoPanel(engine::Scene& scene, SceneObject& screen, SceneObject& buttonArea) {
    engine::Scene::Batch batch(scene);
    PromoPanelParts parts;
    const Vec2 size = screenSize(screen);

    auto& open = layout::rect(scene, &buttonArea, "MoreGamesButton", {1.0f, 1.0f},
                              {-openButtonWidth / 2.0f - 4.0f, -headingHeight / 2.0f},
                              {openButtonWidth, headingHeight + 6.0f});
    layout::image(open, "ui/button", layout::buttonGreen);
    layout::shrinkToFit(
        layout::label(layout::stretched(scene, &open, "text"), "More Games", 15.0f, layout::rgb(0x14261B)),
        11.0f);

    // The panel rests above the screen and is pulled down over it.
    auto& root = layout::stretched(scene, &screen, "PromoFullPagePanel");
    // The fades run the group's alpha, so the dim keeps its own.
    auto& background = layout::stretched(scene, &root, "background");
    background.addComponent<engine::CanvasGroup>();
    layout::image(background, "ui/white", layout::rgb(0x05080C, 0.6f));
    auto& main = layout::stretched(scene, &root, "mainPanel");
    // One and a half screen heights up: on a screen 800 high the centre moves by 1200, which puts
    // the lower edge 400 above the top of the screen.
    main.rectTransform()->setAnchoredPosition({0.0f, size.y * 1.5f});
    // The card is 520 by 470 where there is room, otherwise it keeps a margin of 10 on each side:
    // a screen of 800 by 480 gives 520 by 460.
    auto& card = layout::rect(scene, &main, "card", {0.5f, 0.5f}, {},
                              {std::min(520.0f, size.x - 20.0f), std::min(470.0f, size.y - 20.0f)});
    layout::image(card, "ui/panel", Color::white());
    layout::label(layout::rect(scene, &card, "title", {0.5f, 1.0f}, {0.0f, -40.0f}, {400.0f, 44.0f}),
                  "More Games", 32.0f, ink);
    auto& panel = root.addComponent<PromoFullPagePanel>();
    panel.background = &background;
    panel.mainPanel = &main;
    panel.showBtnTransform = &open;
    parts.panel = &panel;
    parts.selector = &buildSelector(scene, card);
    // Needs the panel component to exist already, as it reads a colour from it and stores the
    // form's parts in it.
    buildNewsletter(scene, card, panel);
    auto& close = layout::rect(scene, &card, "close", {1.0f, 1.0f}, {-40.0f, -40.0f}, {52.0f, 52.0f});
    layout::image(close, "ui/button", layout::rgb(0xF3D0CC));
    layout::label(layout::stretched(scene, &close, "text"), "X", 24.0f, layout::rgb(0x7A1F14));
    // Closing and opening go through the same togglePanel call, so neither button states a
    // direction.
    tapTo(close, &panel, [](engine::Component& c) { static_cast<PromoFullPagePanel&>(c).togglePanel(); });

    // Opening the panel also wakes the selector, which chooses its units the first time.
    const engine::Ref<SceneObject> selectorObject = &parts.selector->sceneObject();
    // The handler outlives this function, so it captures its own Ref to the selector's object and
    // not the local `parts`.
    parts.openButton = &tapTo(open, &panel, [selectorObject](engine::Component& c) {
        foundation::Extensions::Activate(selectorObject.get());
        static_cast<PromoFullPagePanel&>(c).togglePanel();
    });
    return parts;
}

HomePromotions buildHomePromotions(engine::Scene& scene, SceneObject& screen, SceneObject& area,
                                   engine::PictureRegistry& pictures) {
    engine::Scene::Batch batch(scene);
    HomePromotions parts;
    // Where `area` lies inside `screen`, the strip has to come first, so that the panel is added
    // after it and covers it.
    parts.strip = buildPromoStrip(scene, area, pictures);
    parts.panel = buildPromoPanel(scene, screen, area);
    return parts;
}

}  // namespace app
