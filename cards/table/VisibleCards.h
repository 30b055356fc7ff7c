#pragma once

#include <memory>
#include <vector>

#include "cards/model/Card.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/render/Sprite.h"
#include "foundation/util/Prefab.h"
#include "foundation/util/PrefabPool.h"

namespace engine {
class KeyValueStore;
class SceneObject;
}  // namespace engine

namespace cards {

class ICardGameDelegate;

// The game scene's card factory: makes the on-screen card for a card from the scene's
// templates, and holds what cards need afterwards (the highlight template, the pictures piles
// choose shadows from, and a pool of small markers).
class VisibleCards : public engine::Component {
public:
    // The factory of the current scene; the last one created wins. A Ref, so it reads as
    // absent once its scene is unloaded.
    static inline engine::Ref<VisibleCards> instance;

    foundation::Prefab cardHighlight;
    foundation::Prefab cardHighlightSecondary;
    foundation::Prefab cardHighlightMuggins;
    foundation::Prefab cardScoredPrefab;
    foundation::Prefab cardMugginsPrefab;
    foundation::Prefab cardBurnPrefab;
    foundation::Prefab cardJokerRedPrefab;
    foundation::Prefab cardJokerBlackPrefab;
    // One template per value of the suit, index value - 1 (the ace first).
    std::vector<foundation::Prefab> cardsClub;
    std::vector<foundation::Prefab> cardsDiamond;
    std::vector<foundation::Prefab> cardsHeart;
    std::vector<foundation::Prefab> cardsSpade;
    std::vector<engine::Sprite> cardBackSprites;
    foundation::Prefab blankClub;
    foundation::Prefab blankDiamond;
    foundation::Prefab blankHeart;
    foundation::Prefab blankSpade;
    engine::Sprite defaultCardShadow;  // flat and fan piles
    engine::Sprite leftCardShadow;     // horizontal and diagonal piles
    engine::Sprite topCardShadow;      // vertical piles
    // A card's width over its height; controllers fit their cards to the table with it.
    static constexpr float DefaultAspect = 0.72015655f;
    bool useBlanks = false;
    bool useSecondaryHighlight = false;
    // Index into cardBackSprites; -1, or an index without a picture, keeps the template's back.
    static inline int customCardBack = -1;

    // The store the back choice is read from on creation ("CustomCardBack"); the scene sets it.
    // Without one the current choice stands.
    engine::KeyValueStore* store = nullptr;

    // A new card object, or null when no template fits the card.
    engine::SceneObject* getCard(ICardGameDelegate* del, const Card& card);
    void spawnCardScored(engine::Vec3 atPos);
    void spawnCardMuggins(engine::Vec3 atPos);
    void spawnCardBurned(engine::Vec3 atPos);
    engine::SceneObject* getHighlightSecondary();
    engine::SceneObject* getHighlightMuggins();
    // Fades the marker out, then deactivates it, which hands it back to the pool.
    void releaseHighlightSecondary(engine::SceneObject* obj);

    // Not the system's: the marker pool, made on creation (null before).
    foundation::PrefabPool* pool() const { return pool_.get(); }

protected:
    void onCreate() override;

private:
    const foundation::Prefab* templateFor(const Card& card) const;
    void spawnAt(const foundation::Prefab& prefab, engine::Vec3 atPos);

    std::unique_ptr<foundation::PrefabPool> pool_;
};

}  // namespace cards
