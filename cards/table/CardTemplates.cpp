/*
 * Fills a card factory with prefabs that are built in code, and registers the pictures those
 * prefabs show. Pictures are registered by name, size and a paint function, so painting waits
 * until one is needed, while the prefabs refer to the same pictures by name and size alone. Both
 * sides must therefore agree on names and sizes, which is why the two go through the same small
 * helpers. Filling starts with registration, because some factory sprites are read back from the
 * registry. Painting works in picture pixels with y running down; the built objects use template
 * units, with the card 200 high.
 */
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
// In picture pixels. Faces and soft pictures share it, so a shadow or glow follows the outline of
// the card it lies behind.
constexpr float cornerRadius = 14.0f;
// The shadow picture is larger than the card by this margin on each side, for its soft edge.
constexpr int shadowMargin = 18;

// These names are both registry keys and sprite texture names. The prefabs and deferred painters
// keep the bare pointers, which works because string literals live as long as the program.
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
    // A soft picture is 36 pixels wider and higher than a card, 18 on each side. This must match
    // the buffer made in softCard, since the size is also what gets registered.
    sprite.size = soft ? Vec2{static_cast<float>(pictureWidth + 2 * shadowMargin),
                              static_cast<float>(pictureHeight + 2 * shadowMargin)}
                       : Vec2{static_cast<float>(pictureWidth), static_cast<float>(pictureHeight)};
    return sprite;
}

// A picture the art already has wins; any other name is taken to be one of the card-sized pictures
// registered here. A soft picture must not come through here, as its size would lack the margin.
engine::Sprite pictureSprite(const std::string& name) {
    return engine::Art::has(name) ? engine::Art::sprite(name) : drawnSprite(name, false);
}

// The faces are drawn for reading at a glance on a phone, where a card is about a third of its
// picture's size: a large rank in the top-left corner with its suit beside it, both inside the
// strip a fanned column leaves showing, and one large suit below.
constexpr float rankCapHeight = 54.0f;
constexpr float indexTop = 14.0f;
constexpr float cornerSuitHalf = 26.0f;
// Centres rank and suit on one line: 14 + 27 = 41. The rank then spans 14 to 68 from the top and
// the corner suit 15 to 67, so a fanned card has to show about 68 picture pixels for both to be
// read.
constexpr float indexMiddle = indexTop + rankCapHeight / 2.0f;
constexpr float cardEdge = 1.5f;
constexpr float bodyHalf = 58.0f;

// Any value other than the three named cases is drawn as a spade.
engine::art::Suit artSuit(Card::Suit suit) {
    switch (suit) {
        case Card::Suit::Clubs:
            return engine::art::Suit::Clubs;
        case Card::Suit::Diamonds:
            return engine::art::Suit::Diamonds;
        case Card::Suit::Hearts:
            return engine::art::Suit::Hearts;
        default:
            return engine::art::Suit::Spades;
    }
}

// The shape is evaluated in a unit space around its centre, and the result is multiplied by half
// to bring the distance back to pixels. Without that factor the edge would be sharper or softer
// depending on the suit's size. The rectangle limits painting to the square the suit fills.
void paintSuit(engine::ArtPainter& painter, engine::art::Suit suit, Vec2 centre, float half, engine::Color ink) {
    painter.fill([=](Vec2 p) { return engine::art::suit(suit, (p - centre) / half) * half; },
                 {centre.x - half, centre.y - half, 2.0f * half, 2.0f * half}, ink);
}

// Paints in layers, each fill covering the earlier ones, so the order matters: edge, white face,
// corner suit, then body. The rank is not painted into the pixels but recorded as a text of the
// picture.
engine::ArtPicture tableFace(const std::string& name, const std::string& rank, Card::Suit suit) {
    constexpr float w = static_cast<float>(pictureWidth);
    constexpr float h = static_cast<float>(pictureHeight);
    engine::ArtPicture picture{name, engine::PixelBuffer(pictureWidth, pictureHeight), {}, {}};
    engine::ArtPainter painter(picture.pixels);
    const Vec2 middle{w / 2.0f, h / 2.0f};
    painter.fill([=](Vec2 p) { return engine::art::roundedBox(p, middle, middle, cornerRadius); },
                 painter.whole(), engine::Color{0.72f, 0.74f, 0.78f, 1.0f});
    // Insetting the white box by 1.5 and reducing its radius by the same amount leaves a grey rim
    // of even width, round the corners too.
    painter.fill(
        [=](Vec2 p) {
            return engine::art::roundedBox(p, middle, middle - Vec2{cardEdge, cardEdge}, cornerRadius - cardEdge);
        },
        painter.whole(), engine::Color::white());

    const bool red = suit == Card::Suit::Hearts || suit == Card::Suit::Diamonds;
    const engine::Color32 ink = red ? engine::Art::redSuitColor() : engine::Art::blackSuitColor();
    const engine::Color color = ink.toColor();
    // A condensed capital or digit is about 0.8 of its cap height wide; the index starts at
    // the same edge for every rank.
    const float rankWidth = 0.8f * rankCapHeight * static_cast<float>(rank.size());
    // The text is placed by its centre, so half the estimated width is added to the left edge: one
    // character gives 14 + 21.6 = 35.6, two give 14 + 43.2 = 57.2.
    picture.texts.push_back({rank, {indexTop + rankWidth / 2.0f, indexMiddle}, rankCapHeight, ink, false});
    const engine::art::Suit shape = artSuit(suit);
    paintSuit(painter, shape, {w - indexTop - cornerSuitHalf, indexMiddle}, cornerSuitHalf, color);

    // The large suit keeps to the lower half: a pyramid or peak row covers the upper half's
    // neighbour exactly there, and nothing of it peeks out from under the next row.
    const Vec2 body{w / 2.0f, h * 0.5f + bodyHalf + 6.0f};
    // The choice rests on the exact strings from Card::ToString. The body's centre is 64 below the
    // middle and its half size at most 58, so it starts 6 below the middle and ends 122 below it.
    // The suit's half size is 34.8 in a court frame, 58 for an ace and 52.2 for other ranks.
    if (rank == "J" || rank == "Q" || rank == "K") {
        // A court card's suit sits in a frame, so the three read apart from the numbers at a glance.
        const Vec2 half{bodyHalf, bodyHalf};
        painter.fill([=](Vec2 p) { return engine::art::roundedBox(p, body, half, 12.0f); },
                     painter.whole(), color);
        painter.fill([=](Vec2 p) { return engine::art::roundedBox(p, body, half - Vec2{4.0f, 4.0f}, 9.0f); },
                     painter.whole(), red ? engine::Color{0.99f, 0.92f, 0.92f, 1.0f}
                                          : engine::Color{0.91f, 0.93f, 0.96f, 1.0f});
        paintSuit(painter, shape, body, bodyHalf * 0.6f, color);
    } else {
        paintSuit(painter, shape, body, rank == "A" ? bodyHalf : bodyHalf * 0.9f, color);
    }
    return picture;
}

// The suit's number indexes the letters, so the enum must run clubs, diamonds, hearts, spades from
// 0. The same holds for the lookup in blankFace.
std::string blankPicture(Card::Suit suit) {
    return std::string("card/blank_") + "CDHS"[static_cast<int>(suit)];
}

// A soft rounded rectangle; `shift` moves the dark core toward one edge, so the shadow falls there.
engine::ArtPicture softCard(const std::string& name, Vec2 shift, engine::Color color, float softness,
                            float grow) {
    const int w = pictureWidth + 2 * shadowMargin;
    const int h = pictureHeight + 2 * shadowMargin;
    engine::ArtPicture picture{name, engine::PixelBuffer(w, h), {}, {}};
    engine::ArtPainter painter(picture.pixels);
    const Vec2 centre{w * 0.5f + shift.x, h * 0.5f + shift.y};
    // The core is 2 smaller than the card on each side before grow. A glow with grow 9 reaches 7
    // past the card, and so does a shadow shifted by 9; either way 11 of the 18 margin pixels
    // remain for the soft edge. A larger shift or grow needs a larger shadowMargin, or the edge is
    // cut off.
    const Vec2 half{pictureWidth * 0.5f - 2.0f + grow, pictureHeight * 0.5f - 2.0f + grow};
    painter.fillSoft([=](Vec2 p) { return engine::art::roundedBox(p, centre, half, cornerRadius); },
                     painter.whole(), color, softness);
    return picture;
}

// The picture takes the blank name so that it matches the key it is registered under.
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
        // Converts the margin on both sides from picture pixels to template units, so the soft
        // picture keeps its scale relative to the card and the glow stands out around it.
        const float grow = 2.0f * shadowMargin * size.y / pictureHeight;
        engine::SceneObject& obj = scene.createRect("Highlight");
        obj.rectTransform()->setSizeDelta({size.x + grow, size.y + grow});
        auto& image = obj.addComponent<engine::Image>();
        image.setSprite(drawnSprite(picture, true));
        // The tint comes on top of the colour already painted into the glow, so white leaves it as
        // painted.
        image.setColor(tint);
        // The glow is larger than the card and would otherwise catch touches meant for what lies
        // around it.
        image.setRaycastTarget(false);
        return obj;
    });
}

}  // namespace

Vec2 CardTemplates::cardSize() { return {templateHeight * VisibleCards::DefaultAspect, templateHeight}; }

void CardTemplates::registerPictures(engine::PictureRegistry& pictures) {
    // The default shadow stands for the whole set: it is registered first and the rest follow in
    // the same call, so a second call changes nothing. A picture added to this set belongs below
    // this test.
    if (pictures.has(shadowDefault)) return;
    // Each picture is painted when a window first shows it: a headless run paints none, and a
    // table shows only some of the faces.
    auto soft = [&](const char* name, Vec2 shift, engine::Color color, float softness, float grow) {
        const engine::Sprite sprite = drawnSprite(name, true);
        // The painter runs after this function has returned, so it must capture by value; the
        // outer lambda may use references because it is called only here.
        pictures.addDeferred(name, static_cast<int>(sprite.size.x), static_cast<int>(sprite.size.y), {},
                             [=] { return softCard(name, shift, color, softness, grow); });
    };
    soft(shadowDefault, {4.0f, 9.0f}, {0.0f, 0.0f, 0.0f, 0.5f}, 10.0f, 0.0f);
    soft(shadowLeft, {-9.0f, 3.0f}, {0.0f, 0.0f, 0.0f, 0.5f}, 10.0f, 0.0f);
    soft(shadowTop, {0.0f, -9.0f}, {0.0f, 0.0f, 0.0f, 0.5f}, 10.0f, 0.0f);
    soft(highlightGlow, {}, {1.0f, 0.82f, 0.2f, 1.0f}, 6.0f, 9.0f);
    soft(secondaryGlow, {}, {0.35f, 0.75f, 1.0f, 0.95f}, 6.0f, 9.0f);
    soft(mugginsGlow, {}, {1.0f, 0.35f, 0.35f, 0.95f}, 6.0f, 9.0f);
    for (Card::Suit suit :
         {Card::Suit::Clubs, Card::Suit::Diamonds, Card::Suit::Hearts, Card::Suit::Spades}) {
        pictures.addDeferred(blankPicture(suit), pictureWidth, pictureHeight, {},
                             [suit] { return blankFace(suit); });
        // The numbers are cast straight to Card::Value, so the enum must keep its thirteen ranks
        // on 1 to 13.
        for (int v = 1; v <= 13; ++v) {
            const Card card(static_cast<Card::Value>(v), suit);
            pictures.addDeferred(facePicture(card), pictureWidth, pictureHeight, {},
                                 [name = facePicture(card), rank = Card::ToString(card.val), suit] {
                                     return tableFace(name, rank, suit);
                                 });
        }
    }
}

// The one source of face names, used both to register a face and to point a template at it. Jokers
// are told apart by colour alone, and their suit does not enter the name.
std::string CardTemplates::facePicture(const Card& card) {
    if (card.val == Card::Value::Joker)
        return card.suitColor() == Card::SuitColor::Red ? "card/joker_red" : "card/joker_black";
    return "table/" + Card::ToString(card.val) + card.SuitString();
}

// The builder holds its own copy of the face name and makes a fresh object tree in the scene it is
// given. The template stands face up: back and shadow start inactive.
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
        // The shadow reaches past the card's edge, and that margin must not take touches.
        shadowImage.setRaycastTarget(false);
        shadow.setActive(false);

        engine::SceneObject& front = child(scene, root, "Front", size);
        auto& frontImage = front.addComponent<engine::Image>();
        frontImage.setSprite(pictureSprite(face));

        engine::SceneObject& back = child(scene, root, "Back", size);
        // The back is turned half round about y, so that once the card itself has turned by 180
        // degrees the two rotations add up to a full turn and the back reads unmirrored.
        back.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
        auto& backImage = back.addComponent<engine::Image>();
        backImage.setSprite(engine::Art::sprite("back/blue"));
        back.setActive(false);

        // The card works through these pointers, so they must name the children of this same tree.
        card.front = &frontImage;
        card.back = &backImage;
        card.shadow = &shadow;
        card.shadowImage = &shadowImage;
        if (withLabel) {
            // Parented to the front, so the label turns and hides with it. At height 200 the box
            // is 50 high and the text 32.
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

// Registration has to come first, since the shadow sprites below are looked up in the registry.
void CardTemplates::fill(VisibleCards& factory, engine::PictureRegistry& pictures) {
    registerPictures(pictures);
    auto suitTemplates = [](Card::Suit suit) {
        std::vector<foundation::Prefab> list;
        // Each list is in value order, so value v lies at index v - 1: the ace at 0, the king at
        // 12.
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
    // Blank faces carry no rank of their own, so these templates are the ones built with a label.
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
