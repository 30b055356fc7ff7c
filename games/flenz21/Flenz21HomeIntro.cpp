/*
 * Builds the title art and the two cards under the site's title and cards objects, then hands
 * references to them, along with end positions and timings, to a FlenzHomeAnimator added to the
 * title. Nothing moves while the builder runs; it only creates objects and fills the animator's
 * fields. addHomeIntro stores the builder under the Flenz21 key, so the art is built when that
 * entry is called with a site.
 */
#include "games/flenz21/Flenz21HomeIntro.h"

#include <string>

#include "app/home/HomeIntro.h"
#include "app/home/HomeProducts.h"
#include "app/ui/TemplateParts.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/TextLabel.h"
#include "games/flenz21/FlenzHomeAnimator.h"

namespace flenz21 {

namespace layout = app::layout;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using Modes = foundation::Anims::Modes;

namespace {

constexpr Color flame{1.0f, 0.55f, 0.15f, 0.95f};
constexpr Vec2 cardSize{132.0f, 185.0f};

engine::TextLabel& glyph(engine::Scene& scene, SceneObject& parent, const std::string& name, const std::string& text,
                         Vec2 at, Vec2 size, float fontSize, Color color) {
    auto& label = layout::label(layout::rect(scene, &parent, name, {0.5f, 0.5f}, at, size), text, fontSize, color);
    label.setFontStyle(engine::FontStyle::Bold);
    return label;
}

}  // namespace

void buildHomeIntro(const app::HomeIntroSite& site) {
    engine::Scene& scene = site.scene;
    const app::HomeProduct& product = site.product;
    auto& animator = site.title.addComponent<FlenzHomeAnimator>();

    // The flame's mask, the numbers, the letters and the logo all hang from this panel, so moving
    // or scaling its transform carries them along. The cards don't: they belong to site.cards.
    auto& background = layout::rect(scene, &site.title, "FlenzBackground", {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 200.0f});
    layout::image(background, "ui/panel", product.felt).setRaycastTarget(false);
    animator.background = &background.transform();
    // The flame rises behind the panel's window, unseen until it slides into it.
    auto& mask = layout::rect(scene, &background, "FlameMask", {0.5f, 0.5f}, {0.0f, -10.0f}, {420.0f, 150.0f});
    mask.addComponent<engine::Mask>();
    // The flame is 40 wider and 40 taller than its mask, so its edges stay cut off when it is
    // centred in the window.
    auto& flameImage = layout::rect(scene, &mask, "Flame", {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 190.0f});
    layout::image(flameImage, "ui/glow", flame).setRaycastTarget(false);
    animator.flameMask = &mask.transform();
    animator.flameImage = &flameImage.transform();
    // The flame is a child of the mask, so its positions count from the mask's middle. At -200 its
    // top edge lies at -200 + 95 = -105, below the window's lower edge at -75, so nothing shows.
    // At -20 it spans -115 to 75 and fills the window up to its top edge.
    animator.flameMaskPosStart = {0.0f, -40.0f, 0.0f};
    animator.flameMaskPosEnd = {0.0f, -10.0f, 0.0f};
    animator.flamePosStart = {0.0f, -200.0f, 0.0f};
    animator.flamePosEnd = {0.0f, -20.0f, 0.0f};

    const Color accent = product.accent;
    animator.numbers = {&glyph(scene, background, "Number2", "2", {-150.0f, 12.0f}, {80.0f, 120.0f}, 104.0f, accent)
                             .sceneObject(),
                        &glyph(scene, background, "Number1", "1", {-88.0f, 12.0f}, {60.0f, 120.0f}, 104.0f, accent)
                             .sceneObject()};
    const std::string word = "FLENZ";
    // Letter centres run from -20 to 156 in steps of 44. The object names are distinct only
    // because the word repeats no letter.
    for (size_t i = 0; i < word.size(); ++i)
        animator.letters.emplace_back(&glyph(scene, background, std::string("Letter") + word[i], std::string(1, word[i]),
                                             {-20.0f + 44.0f * static_cast<float>(i), 8.0f}, {46.0f, 80.0f}, 60.0f,
                                             Color::white())
                                           .sceneObject());
    // Built with zero alpha, so the logo stays unseen until its alpha is raised.
    animator.varnexLogo = &glyph(scene, background, "MakerLogo", "a Varnex game", {0.0f, -72.0f}, {240.0f, 28.0f},
                                 18.0f, Color{1.0f, 1.0f, 1.0f, 0.0f});

    // The Ace and the King: the first 21 of every game.
    auto& splash = layout::rect(scene, &site.cards, "CardSplash", {0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 300.0f});
    layout::image(splash, "ui/glow", Color{accent.r, accent.g, accent.b, 0.45f}).setRaycastTarget(false);
    animator.fxParent = &splash;
    const char* faces[] = {"card/AH", "card/KS"};
    for (int i = 0; i < 2; ++i) {
        // The slot keeps the card's place and the animator gets only the card stretched inside it.
        // Centres at -74 and 74 leave a gap of 148 - 132 = 16 between the cards.
        auto& slot = layout::rect(scene, &site.cards, std::string("CardSlot") + std::to_string(i), {0.5f, 0.5f},
                                  {i == 0 ? -74.0f : 74.0f, 0.0f}, cardSize);
        auto& card = layout::stretched(scene, &slot, "card");
        layout::image(card, faces[i], Color::white()).setRaycastTarget(false);
        animator.cards.emplace_back(&card);
    }
    animator.angEndCards = {-8.0f, 8.0f};

    animator.startDelay = 0.3f;
    animator.animTimeBackground = 0.6f;
    animator.animModeBackground = Modes::Spring;
    animator.delayBackgroundToCards = 0.3f;
    animator.animTimeCards = 0.6f;
    animator.moveModeCards = Modes::EaseOut;
    animator.fxSplashDelay = 0.6f;
    animator.delayCardsToNumbers = 0.6f;
    animator.delayPerNumber = 0.15f;
    animator.animTimeNumbers = 0.5f;
    animator.animModeNumbers = Modes::Spring;
    animator.delayNumbersToLetters = 0.2f;
    animator.delayPerLetter = 0.1f;
    animator.animTimeLetters = 0.4f;
    animator.animModeLetters = Modes::EaseOut;
    animator.delayLettersToLogo = 0.3f;
    animator.logoFadeInTime = 0.5f;
    animator.logoScaleRange = {1.2f, 1.0f};
    animator.logoScaleTime = 0.5f;
}

// Assignment through the key replaces an entry already stored for this product.
void addHomeIntro(app::HomeIntros& intros) { intros[app::AppModel::GameConfig::Flenz21] = buildHomeIntro; }

}  // namespace flenz21
