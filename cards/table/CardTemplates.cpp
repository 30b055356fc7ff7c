#include "cards/table/CardTemplates.h"

#include <algorithm>
#include <cmath>

#include "cards/table/CardMarkerTemplates.h"
#include "cards/table/PlayingCard.h"
#include "cards/table/VisibleCards.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Art.h"
#include "engine/render/ArtPainter.h"
#include "engine/render/ArtShapes.h"
#include "engine/render/PictureRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace cards {

using engine::Vec2;

namespace {

constexpr float templateHeight = 200.0f;
// Pictures are drawn at the art's card size; the template is drawn smaller, so the edges stay sharp.
constexpr int pictureWidth = engine::Art::cardWidth;
constexpr int pictureHeight = engine::Art::cardHeight;
constexpr float cornerRadius = 14.0f;
// The shadow picture is larger than the card by this margin on each side, for its soft edge.
constexpr int shadowMargin = 18;

const char* const shadowDefault = "card/shadow";
const char* const shadowLeft = "card/shadow_left";
const char* const shadowTop = "card/shadow_top";
const char* const highlightGlow = "card/highlight";
const char* const secondaryGlow = "card/highlight_secondary";
const char* const mugginsGlow = "card/highlight_muggins";

// The sprite of a picture drawn here, known before the registry holds it.
engine::Sprite drawnSprite(const std::string& name, bool soft) {
    engine::Sprite sprite;
    sprite.texture = name;
    sprite.size = soft ? Vec2{static_cast<float>(pictureWidth + 2 * shadowMargin),
                              static_cast<float>(pictureHeight + 2 * shadowMargin)}
                       : Vec2{static_cast<float>(pictureWidth), static_cast<float>(pictureHeight)};
    return sprite;
}

engine::Sprite pictureSprite(const std::string& name) {
    return engine::Art::has(name) ? engine::Art::sprite(name) : drawnSprite(name, false);
}

std::string blankPicture(Card::Suit suit) {
    return std::string("card/blank_") + "CDHS"[static_cast<int>(suit)];
}

// A soft rounded rectangle; `shift` moves the dark core toward one edge, so the shadow falls there.
engine::ArtPicture softCard(const std::string& name, Vec2 shift, engine::Color colour, float softness,
                            float grow = 0.0f) {
    const int w = pictureWidth + 2 * shadowMargin;
    const int h = pictureHeight + 2 * shadowMargin;
    engine::ArtPicture picture{name, engine::PixelBuffer(w, h), {}, {}};
    engine::ArtPainter painter(picture.pixels);
    const Vec2 centre{w * 0.5f + shift.x, h * 0.5f + shift.y};
    const Vec2 half{pictureWidth * 0.5f - 2.0f + grow, pictureHeight * 0.5f - 2.0f + grow};
    painter.fillSoft([=](Vec2 p) { return engine::art::roundedBox(p, centre, half, cornerRadius); },
                     painter.whole(), colour, softness);
    return picture;
}

engine::ArtPicture blankFace(Card::Suit suit) {
    engine::ArtPicture picture = engine::Art::draw("card/A" + std::string(1, "CDHS"[static_cast<int>(suit)]));
    // The ace's picture without its rank: a plain face of the suit, its value shown by the label.
    picture.name = blankPicture(suit);
    picture.texts.clear();
    return picture;
}

engine::SceneObject& child(engine::Scene& scene, engine::SceneObject& parent, const char* name, Vec2 size) {
    engine::SceneObject& obj = scene.createRect(name, &parent);
    obj.rectTransform()->setSizeDelta(size);
    return obj;
}

foundation::Prefab glowTemplate(const char* picture, engine::Color tint) {
    return foundation::Prefab([picture, tint](engine::Scene& scene) -> engine::SceneObject& {
        const Vec2 size = CardTemplates::cardSize();
        const float grow = 2.0f * shadowMargin * size.y / pictureHeight;
        engine::SceneObject& obj = scene.createRect("Highlight");
        obj.rectTransform()->setSizeDelta({size.x + grow, size.y + grow});
        auto& image = obj.addComponent<engine::Image>();
        image.setSprite(drawnSprite(picture, true));
        image.setColor(tint);
        image.setRaycastTarget(false);
        return obj;
    });
}

}  // namespace

Vec2 CardTemplates::cardSize() { return {templateHeight * VisibleCards::DefaultAspect, templateHeight}; }

void CardTemplates::registerPictures(engine::PictureRegistry& pictures) {
    if (pictures.has(shadowDefault)) return;
    pictures.add(softCard(shadowDefault, {4.0f, 9.0f}, {0.0f, 0.0f, 0.0f, 0.5f}, 10.0f));
    pictures.add(softCard(shadowLeft, {-9.0f, 3.0f}, {0.0f, 0.0f, 0.0f, 0.5f}, 10.0f));
    pictures.add(softCard(shadowTop, {0.0f, -9.0f}, {0.0f, 0.0f, 0.0f, 0.5f}, 10.0f));
    pictures.add(softCard(highlightGlow, {}, {1.0f, 0.82f, 0.2f, 1.0f}, 6.0f, 9.0f));
    pictures.add(softCard(secondaryGlow, {}, {0.35f, 0.75f, 1.0f, 0.95f}, 6.0f, 9.0f));
    pictures.add(softCard(mugginsGlow, {}, {1.0f, 0.35f, 0.35f, 0.95f}, 6.0f, 9.0f));
    for (Card::Suit suit : {Card::Suit::Clubs, Card::Suit::Diamonds, Card::Suit::Hearts, Card::Suit::Spades})
        pictures.add(blankFace(suit));
}

std::string CardTemplates::facePicture(const Card& card) {
    if (card.val == Card::Value::Joker)
        return card.suitColor() == Card::SuitColor::Red ? "card/joker_red" : "card/joker_black";
    return "card/" + Card::ToString(card.val) + card.SuitString();
}

foundation::Prefab CardTemplates::cardTemplate(const std::string& face, bool withLabel) {
    return foundation::Prefab([face, withLabel](engine::Scene& scene) -> engine::SceneObject& {
        const Vec2 size = cardSize();
        engine::SceneObject& root = scene.createRect("Card");
        root.rectTransform()->setSizeDelta(size);
        root.addComponent<engine::CanvasGroup>();
        auto& card = root.addComponent<PlayingCard>();

        const float grow = 2.0f * shadowMargin * size.y / pictureHeight;
        engine::SceneObject& shadow = child(scene, root, "Shadow", {size.x + grow, size.y + grow});
        auto& shadowImage = shadow.addComponent<engine::Image>();
        shadowImage.setSprite(drawnSprite(shadowDefault, true));
        shadowImage.setRaycastTarget(false);
        shadow.setActive(false);

        engine::SceneObject& front = child(scene, root, "Front", size);
        auto& frontImage = front.addComponent<engine::Image>();
        frontImage.setSprite(pictureSprite(face));

        engine::SceneObject& back = child(scene, root, "Back", size);
        back.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
        auto& backImage = back.addComponent<engine::Image>();
        backImage.setSprite(engine::Art::sprite("back/blue"));
        back.setActive(false);

        card.front = &frontImage;
        card.back = &backImage;
        card.shadow = &shadow;
        card.shadowImage = &shadowImage;
        if (withLabel) {
            engine::SceneObject& label = child(scene, front, "Label", {size.x * 0.5f, size.y * 0.25f});
            label.rectTransform()->setAnchoredPosition({-size.x * 0.25f, size.y * 0.35f});
            auto& text = label.addComponent<engine::TextLabel>();
            text.setFontSize(size.y * 0.16f);
            text.setRaycastTarget(false);
            card.frontText = &text;
        }
        return root;
    });
}

void CardTemplates::fill(VisibleCards& factory, engine::PictureRegistry& pictures) {
    registerPictures(pictures);
    auto suitTemplates = [](Card::Suit suit) {
        std::vector<foundation::Prefab> list;
        for (int v = 1; v <= 13; ++v)
            list.push_back(cardTemplate(facePicture(Card(static_cast<Card::Value>(v), suit)), false));
        return list;
    };
    factory.cardsClub = suitTemplates(Card::Suit::Clubs);
    factory.cardsDiamond = suitTemplates(Card::Suit::Diamonds);
    factory.cardsHeart = suitTemplates(Card::Suit::Hearts);
    factory.cardsSpade = suitTemplates(Card::Suit::Spades);
    factory.cardJokerRedPrefab = cardTemplate("card/joker_red", false);
    factory.cardJokerBlackPrefab = cardTemplate("card/joker_black", false);
    factory.blankClub = cardTemplate(blankPicture(Card::Suit::Clubs), true);
    factory.blankDiamond = cardTemplate(blankPicture(Card::Suit::Diamonds), true);
    factory.blankHeart = cardTemplate(blankPicture(Card::Suit::Hearts), true);
    factory.blankSpade = cardTemplate(blankPicture(Card::Suit::Spades), true);
    factory.cardBackSprites = {engine::Art::sprite("back/blue"), engine::Art::sprite("back/red"),
                               engine::Art::sprite("back/green"), engine::Art::sprite("back/purple")};
    factory.defaultCardShadow = pictures.sprite(shadowDefault);
    factory.leftCardShadow = pictures.sprite(shadowLeft);
    factory.topCardShadow = pictures.sprite(shadowTop);
    factory.cardHighlight = glowTemplate(highlightGlow, engine::Color::white());
    factory.cardHighlightSecondary = glowTemplate(secondaryGlow, engine::Color::white());
    factory.cardHighlightMuggins = glowTemplate(mugginsGlow, engine::Color::white());
    CardMarkerTemplates::fill(factory, pictures);
}

}  // namespace cards
