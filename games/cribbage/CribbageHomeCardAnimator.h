#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Sequence.h"

namespace engine {
class Transform;
}  // namespace engine

namespace app {
class HomeCard;
}  // namespace app

namespace cribbage {

// Deals a five-card cribbage hand on the home screen in an endless loop: the cards come from
// the start marker to the places of the hand, turn face up, stay a while, turn down and are
// swept away to the end marker; each loop shows a hand picked at random.
class CribbageHomeCardAnimator : public engine::Component {
public:
    static constexpr int handCards = 5;

    // One hand of the list: each card's suit index (0 clubs to 3 spades) and face index.
    struct Hand {
        std::string str;
        std::vector<int32_t> cardSuits;
        std::vector<int32_t> cardVals;
    };

    // Set by the scene.
    std::vector<engine::Ref<app::HomeCard>> cards;
    // Card faces by face index: the value less one (ace 0 to king 12), or with hasJokers the
    // value itself (joker 0).
    std::vector<engine::Sprite> spriteC;
    std::vector<engine::Sprite> spriteD;
    std::vector<engine::Sprite> spriteH;
    std::vector<engine::Sprite> spriteS;
    engine::Transform* referencePosStart = nullptr;
    engine::Transform* referencePosEnd = nullptr;
    std::vector<engine::Transform*> referencePosUp;
    std::vector<std::string> handStrings;
    bool hasJokers = false;
    std::vector<Hand> hands;

    float startDelay = 2.0f;
    float drawDelayTime = 0.05f;
    float flipDelayTime = 0.05f;
    float flipStartDelay = 0.5f;
    float showDelayTime = 3.0f;
    float flipHideDelay = 0.2f;
    float hideDelayTime = 0.1f;
    float loopDelayTime = 2.0f;
    int whichHand = -1;

    // Cards separated by commas, two characters each: the value ('2'-'9', 'T', 'J', 'Q', 'K', 'X'
    // a joker, any other an ace) and the suit ('C', 'D', 'H', any other spades).
    static Hand parseHand(std::string_view text, bool hasJokers);
    // What keeps the hand texts from being dealt, or empty: no hand at all, a card that is not
    // two characters, a hand of fewer than five cards, a joker where the faces have none.
    static std::string handsError(const std::vector<std::string>& texts, bool hasJokers);
    // Parses every hand text into hands.
    void loadHands();
    void swapHands(int n);
    engine::Sprite getSpriteForCard(int suit, int val) const;

protected:
    void onCreate() override;
    void onFirstFrame() override;

private:
    engine::Sequence loop();
    void resetCards();
    engine::Sequence animateShow();
    engine::Sequence animateHide();
    void showCards(bool shown);
};

}  // namespace cribbage
