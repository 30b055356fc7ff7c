/*
 * Builds the title art in code and hands each part to a PokerHomeAnimator, which does the moving.
 * Cards, chip, flame and splash go under the site's cards holder; banners, letters, studio line
 * and bullets go under an intro object in the title holder. The positions and sizes set here are
 * the resting layout that the animator's moves and scales end on.
 */
#include "games/poker/PokerHomeIntro.h"

#include <cctype>
#include <string>
#include <tuple>

#include "app/home/HomeProducts.h"
#include "app/ui/TemplateParts.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/PictureRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/tween/AnimAutoScale.h"
#include "games/poker/PokerArt.h"
#include "games/poker/PokerHomeAnimator.h"

namespace poker {

namespace layout = app::layout;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

// One letter a scene object, spread over `width` centred at `y`.
std::vector<engine::Ref<SceneObject>> word(engine::Scene& scene, SceneObject& parent, const std::string& text,
                                           float y, float width, float size, Color color) {
    // The text is split by byte, so it must hold single-byte characters. An empty text gives no
    // letters.
    std::vector<engine::Ref<SceneObject>> letters;
    const float step = width / static_cast<float>(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The half step centres each letter in its share of the width: five letters over 300 have
        // a step of 60 and stand at -120, -60, 0, 60 and 120.
        const float x = -width / 2.0f + step * (static_cast<float>(i) + 0.5f);
        // The box is 10 wider than the step, so neighbouring boxes overlap and a wide glyph has
        // some room.
        auto& object = layout::rect(scene, &parent, std::string("letter") + text[i], {0.5f, 0.5f}, {x, y},
                                    {step + 10.0f, size * 1.3f});
        layout::label(object, std::string(1, text[i]), size, color).setFontStyle(engine::FontStyle::Bold);
        letters.emplace_back(&object);
    }
    return letters;
}

}  // namespace

void buildPokerHomeIntro(const app::HomeIntroSite& site) {
    engine::Scene& scene = site.scene;
    // Comes before the sprite lookups below, which ask the same registry for the chip.
    PokerArt::registerPictures(site.pictures);
    const app::HomeProduct& product = site.product;
    auto& intro = layout::stretched(scene, &site.title, "PokerIntro");
    // Its references must be filled before its first frame, when prepareView puts the parts they
    // name out of sight.
    auto& animator = intro.addComponent<PokerHomeAnimator>();

    // Behind the cards: the flame, a glow that flickers once it is up, and the chip.
    auto& flame = layout::rect(scene, &site.cards, "flame", {0.5f, 0.5f}, {0.0f, 10.0f}, {320.0f, 320.0f});
    flame.addComponent<engine::CanvasGroup>();
    // The pulse sits on a child because the animator springs the flame's own scale; on one object
    // the two would overwrite each other. At full flame scale the 320 wide glow swings between
    // about 301 and 339.
    auto& flicker = layout::stretched(scene, &flame, "flicker");
    layout::image(flicker, "ui/glow", Color{1.0f, 0.55f, 0.15f, 0.8f}).setRaycastTarget(false);
    auto& pulse = flicker.addComponent<Varnex::AnimAutoScale>();
    pulse.animMin = {0.94f, 0.94f, 1.0f};
    pulse.animMax = {1.06f, 1.06f, 1.0f};
    pulse.animPeriod = 0.9f;
    pulse.animMode = foundation::Anims::Modes::EaseInOut;
    animator.flameScale = &pulse;
    animator.parentFlame = &flame;
    auto& chip = layout::rect(scene, &site.cards, "chip", {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 190.0f});
    chip.addComponent<engine::CanvasGroup>();
    auto& chipImage = chip.addComponent<engine::Image>();
    chipImage.setSprite(site.pictures.sprite(PokerArt::chip));
    chipImage.setRaycastTarget(false);
    animator.parentChip = &chip;
    const char* faces[] = {"card/AS", "card/KS"};
    // The animator spins the first two entries of pokerCards and skips the spin when there are
    // fewer, so both cards are needed.
    for (int i = 0; i < 2; ++i) {
        auto& card = layout::rect(scene, &site.cards, std::string("card") + std::to_string(i), {0.5f, 0.5f},
                                  {0.0f, 0.0f}, {132.0f, 185.0f});
        layout::image(card, faces[i], Color::white()).setRaycastTarget(false);
        animator.pokerCards.emplace_back(&card);
    }
    // One entry per card: resting 96 apart and 132 wide, the cards overlap by 36 before their
    // tilt.
    animator.cards.posEndCards = {-48.0f, 48.0f};
    animator.cards.angEndCards = {10.0f, -10.0f};
    auto& splash = layout::rect(scene, &site.cards, "splash", {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 300.0f});
    layout::image(splash, "ui/glow", Color{1.0f, 0.95f, 0.8f, 0.25f}).setRaycastTarget(false);
    animator.parentFX = &splash;

    // The title: the product's name on a banner in its accent, its second word on a dark one.
    // Each banner slides in to the origin of its own slot.
    auto banner = [&](const char* name, Vec2 at, Vec2 size, Color color) -> SceneObject& {
        // The slot carries the placement because the slide ends at local zero; directly under the
        // intro, both banners would come to rest at its centre.
        auto& slot = layout::rect(scene, &intro, std::string(name) + "Slot", {0.5f, 0.5f}, at, size);
        auto& object = layout::stretched(scene, &slot, name);
        layout::image(object, "ui/button", color).setRaycastTarget(false);
        return object;
    };
    animator.parentBroskBG = &banner("titleBanner", {0.0f, 40.0f}, {400.0f, 92.0f}, product.accent);
    animator.parentSolitaireBG =
        &banner("subtitleBanner", {0.0f, -42.0f}, {380.0f, 56.0f}, Color{0.1f, 0.03f, 0.05f, 0.9f});
    std::string title = product.title;
    // toupper is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char first.
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The letters hang from the intro, not from the banners, so they stay put while the banners
    // slide. Their spread of 300 fits inside the 400 and 380 wide banners.
    animator.letterBrosk = word(scene, intro, title, 42.0f, 300.0f, 68.0f, layout::rgb(0x3A0E18));
    animator.letterSolitaire = word(scene, intro, product.subtitle, -42.0f, 300.0f, 34.0f, product.accent);
    auto& studio = layout::rect(scene, &intro, "studioLine", {0.5f, 0.5f}, {0.0f, -92.0f}, {400.0f, 26.0f});
    // The two escapes are the UTF-8 middle dot. The space after them also ends the hex escape,
    // which would otherwise take in the F as another digit.
    layout::label(studio, "FOUR STAGES  \xC2\xB7  FOUR HANDS", 18.0f, Color{1.0f, 1.0f, 1.0f, 0.85f});
    animator.parentStudios = &studio;

    // Each tuple carries a pointer to the animator's field, so the copied tuple still sets the
    // animator's own reference. At x 222 and 34 wide, a mark begins at 205, clear of the subtitle
    // banner's edge at 190.
    for (auto [name, x, bullet] : {std::tuple{"bulletR", 222.0f, &animator.bulletR},
                                   std::tuple{"bulletL", -222.0f, &animator.bulletL}}) {
        auto& mark = layout::rect(scene, &intro, name, {0.5f, 0.5f}, {x, -42.0f}, {34.0f, 34.0f});
        *bullet = &mark.addComponent<engine::Image>();
        (*bullet)->setSprite(site.pictures.sprite(PokerArt::chip));
        (*bullet)->setRaycastTarget(false);
    }
    // The animator starts the flipping only when this list is not empty.
    animator.bullets.bulletImages = {site.pictures.sprite(PokerArt::chip), site.pictures.sprite("icon/star")};
    animator.bullets.bulletColors = {Color::white(), product.accent};
}

// Assigning by key means a second call replaces the entry instead of adding another.
void addHomeIntro(app::HomeIntros& intros) { intros[app::AppModel::GameConfig::Poker] = buildPokerHomeIntro; }

}  // namespace poker
