/*
 * Builds scene objects for cards and lends out small marker objects from a pool. A card request
 * picks a template by joker colour or by suit and value, instantiates it in this component's scene
 * and fills in its PlayingCard. Markers take a separate path through the pool, which exists only
 * once onCreate has run; before that, marker requests do nothing or return null.
 */
#include "cards/table/VisibleCards.h"

#include "cards/table/PlayingCard.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/store/KeyValueStore.h"
#include "foundation/tween/Anims.h"

namespace cards {

namespace {
constexpr float markerFadeTime = 0.1333f;
}

void VisibleCards::onCreate() {
    instance = this;
    pool_ = std::make_unique<foundation::PrefabPool>(&transform());
    // The flag governs only this warm-up. The pool is made either way, so the spawn and highlight
    // methods work without it.
    if (useSecondaryHighlight) {
        pool_->warmup(cardHighlightMuggins, 5);
        pool_->warmup(cardHighlightSecondary, 5);
        pool_->warmup(cardScoredPrefab, 5);
        pool_->warmup(cardMugginsPrefab, 5);
        pool_->warmup(cardBurnPrefab, 4);
    }
    // The current choice is passed as the default, so a store without the key leaves it unchanged.
    // The field is static and therefore outlives this component.
    if (store) customCardBack = store->getInt("CustomCardBack", customCardBack);
}

const foundation::Prefab* VisibleCards::templateFor(const Card& card) const {
    // Jokers are settled before the suit and before useBlanks, so they keep their own templates
    // even when blanks are in use.
    if (card.val == Card::Value::Joker)
        return card.suitColor() == Card::SuitColor::Red ? &cardJokerRedPrefab : &cardJokerBlackPrefab;
    const std::vector<foundation::Prefab>* suitTemplates = nullptr;
    const foundation::Prefab* blank = nullptr;
    switch (card.suit) {
        case Card::Suit::Clubs:
            suitTemplates = &cardsClub;
            blank = &blankClub;
            break;
        case Card::Suit::Diamonds:
            suitTemplates = &cardsDiamond;
            blank = &blankDiamond;
            break;
        case Card::Suit::Hearts:
            suitTemplates = &cardsHeart;
            blank = &blankHeart;
            break;
        case Card::Suit::Spades:
            suitTemplates = &cardsSpade;
            blank = &blankSpade;
            break;
        default:
            return nullptr;
    }
    if (useBlanks) return blank;
    // Value 1 maps to index 0. A suit list shorter than the value gives null instead of reading
    // past its end, so a partly filled list is allowed.
    const int index = static_cast<int>(card.val) - 1;
    if (index < 0 || index >= static_cast<int>(suitTemplates->size())) return nullptr;
    return &(*suitTemplates)[static_cast<size_t>(index)];
}

engine::SceneObject* VisibleCards::getCard(ICardGameDelegate* del, const Card& card) {
    const foundation::Prefab* prefab = templateFor(card);
    // Covers both a card with no matching template and a template slot that was left empty.
    if (!prefab || !*prefab) return nullptr;
    engine::SceneObject& obj = prefab->instantiate(scene());
    auto* playingCard = obj.getComponent<PlayingCard>();
    // A template without a PlayingCard still yields its object, but with no model, back or
    // delegate set.
    if (!playingCard) return &obj;
    // Each object gets a Card of its own, built from value and suit, so it does not depend on the
    // lifetime of the caller's card.
    playingCard->setModel(std::make_shared<Card>(card.val, card.suit));
    if (customCardBack >= 0 && customCardBack < static_cast<int>(cardBackSprites.size()))
        playingCard->setBack(cardBackSprites[static_cast<size_t>(customCardBack)]);
    playingCard->gameDelegate = del;
    return &obj;
}

void VisibleCards::spawnAt(const foundation::Prefab& prefab, engine::Vec3 atPos) {
    if (!pool_) return;
    // A pool that gives no instance simply means no marker is shown.
    if (auto* marker = pool_->getInstance(prefab)) marker->transform().setPosition(atPos);
}

void VisibleCards::spawnCardScored(engine::Vec3 atPos) { spawnAt(cardScoredPrefab, atPos); }
void VisibleCards::spawnCardMuggins(engine::Vec3 atPos) { spawnAt(cardMugginsPrefab, atPos); }
void VisibleCards::spawnCardBurned(engine::Vec3 atPos) { spawnAt(cardBurnPrefab, atPos); }

engine::SceneObject* VisibleCards::getHighlightSecondary() {
    return pool_ ? pool_->getInstance(cardHighlightSecondary) : nullptr;
}

engine::SceneObject* VisibleCards::getHighlightMuggins() {
    return pool_ ? pool_->getInstance(cardHighlightMuggins) : nullptr;
}

void VisibleCards::releaseHighlightSecondary(engine::SceneObject* obj) {
    if (!obj) return;
    // The fade ends later, when the object may already be gone. The callback holds a Ref and tests
    // it, where a captured raw pointer could dangle.
    engine::Ref<engine::SceneObject> marker = obj;
    startSequence(
        foundation::Anims::fadeOut(obj, markerFadeTime, 0.0f, foundation::Anims::Modes::EaseInOut, [marker] {
            if (marker) marker->setActive(false);
        }));
}

}  // namespace cards
