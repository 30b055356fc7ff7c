/*
 * Shows the best hands of the game, the day and all time as three rows of card images with their
 * types and scores. setBestHand comes first: it writes the texts and faces, hides the three groups
 * and puts the cards in their starting pose. show then fades in the panel and reveals the groups
 * in turn, while animateCards spreads the cards of each from that same pose to the end one.
 */
#include "games/poker/PokerSummaryBestHandView.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Formatter.h"
#include "foundation/util/Tools.h"

namespace poker {

using foundation::Anims;
using Modes = foundation::Anims::Modes;

namespace {

template <class T>
T valueAt(const std::vector<T>& list, size_t i) {
    // A position or angle list shorter than the row yields zeros for the missing entries, so those
    // cards sit unrotated at the local origin.
    return i < list.size() ? list[i] : T{};
}

void setText(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (label) label->setText(text);
}

}  // namespace

engine::Sprite PokerSummaryBestHandView::getSprite(const cards::Card& card) const {
    // Ace to King, 1 to 13, become 0 to 12. A value outside that is logged and clamped, so a 0
    // shows as the ace of its suit.
    int index = static_cast<int>(card.val) - 1;
    if (index < 0 || index > 12) {
        engine::Log::info("Broke something with index " + std::to_string(index));
        index = std::clamp(index, 0, 12);
    }
    const std::vector<engine::Sprite>* faces = nullptr;
    switch (card.suit) {
        case cards::Card::Suit::Clubs:
            faces = &spriteC;
            break;
        case cards::Card::Suit::Diamonds:
            faces = &spriteD;
            break;
        case cards::Card::Suit::Hearts:
            faces = &spriteH;
            break;
        case cards::Card::Suit::Spades:
            faces = &spriteS;
            break;
        default:
            return spriteBack;
    }
    // A suit list with too few sprites falls back to the card back instead of being read past its
    // end.
    return static_cast<size_t>(index) < faces->size() ? (*faces)[static_cast<size_t>(index)] : spriteBack;
}

void PokerSummaryBestHandView::fill(const Images& images, const PokerBestHand& hand) {
    const int shown = std::min(static_cast<int>(hand.cards.size()), static_cast<int>(images.size()));
    for (int k = 0; k < static_cast<int>(images.size()); ++k) {
        // Filled from the last image backwards: three cards take images 4, 3 and 2, and images 1
        // and 0 show backs. The fixed 4 ties this to rows of five images.
        engine::Image* image = images[static_cast<size_t>(4 - k)].get();
        if (!image) continue;
        image->setSprite(k < shown ? getSprite(hand.cards[static_cast<size_t>(k)]) : spriteBack);
    }
}

void PokerSummaryBestHandView::setBestHand(const PokerBestHand& handGame, const PokerBestHand& handToday,
                                           const PokerBestHand& handAlltime) {
    using foundation::Formatter;
    // bestScoreGame decides for the three scores together; without it none is written, while the
    // types and cards still are.
    if (bestScoreGame) {
        setText(bestScoreGame, Formatter::commaSep(handGame.score));
        setText(bestScoreToday, Formatter::commaSep(handToday.score));
        setText(bestScoreAlltime, Formatter::commaSep(handAlltime.score));
    }
    setText(bestTypeGame, PokerGameSession::ToString(handGame.type));
    setText(bestTypeToday, PokerGameSession::ToString(handToday.type));
    setText(bestTypeAlltime, PokerGameSession::ToString(handAlltime.type));
    fill(bestCardsGame, handGame);
    fill(bestCardsToday, handToday);
    fill(bestCardsAlltime, handAlltime);
    for (const auto* group : {&bestGameParent, &bestTodayParent, &bestAlltimeParent})
        foundation::Tools::Hide(group->get());
    // The starting pose equals animateCard's at 0 percent, so the cards do not jump when the
    // spread begins, and a repeated showing starts closed again.
    for (const Images* images : {&bestCardsGame, &bestCardsToday, &bestCardsAlltime}) prepareCards(*images);
}

void PokerSummaryBestHandView::prepareCards(const Images& images) {
    for (size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) continue;
        engine::Transform& card = images[i]->transform();
        card.setLocalEulerAngles({0.0f, 0.0f, valueAt(cardStartAng, i)});
        const engine::Vec2 at = valueAt(cardStartPos, i);
        card.setLocalPosition({at.x, at.y, 0.0f});
    }
}

void PokerSummaryBestHandView::animateCards(const Images& images, int which) {
    if (audioModel && !audioModel->cardFlop.empty())
        audioModel->PlayDelayed(audioModel->cardFlop, which, handSpreadDelayStart);
    for (size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) continue;
        startSequence(animateCard(&images[i]->transform(), static_cast<float>(i) * handSpreadDelay,
                                  valueAt(cardStartAng, i), valueAt(cardEndAng, i), valueAt(cardStartPos, i),
                                  valueAt(cardEndPos, i)));
    }
}

engine::Sequence PokerSummaryBestHandView::animateCard(engine::Transform* card, float delay, float angStart,
                                                       float angEnd, engine::Vec2 posStart, engine::Vec2 posEnd) {
    co_await engine::waitSeconds(handSpreadDelayStart);
    // The card's delay lengthens its move rather than postponing it: the cards set off together
    // and later ones arrive later. With a speed of 0.2 and a step of 0.05, card 0 takes 0.2 s and
    // card 4 takes 0.4 s.
    co_await Anims::interp(handSpreadSpeed + delay, 0.0f, handSpreadMode, [=](float pct) {
        card->setLocalEulerAngles({0.0f, 0.0f, angStart + (angEnd - angStart) * pct});
        const engine::Vec2 at = posStart + (posEnd - posStart) * pct;
        card->setLocalPosition({at.x, at.y, 0.0f});
    });
}

engine::Sequence PokerSummaryBestHandView::show() {
    co_await Anims::fadeIn(&sceneObject(), 0.3f, 0.0f, Modes::EaseInOut);
    const std::array<std::pair<const Images*, engine::SceneObject*>, 3> groups{
        {{&bestCardsGame, bestGameParent.get()},
         {&bestCardsToday, bestTodayParent.get()},
         {&bestCardsAlltime, bestAlltimeParent.get()}}};
    for (size_t g = 0; g < groups.size(); ++g) {
        // The spread and the group's fade are started without being awaited, so the 0.3 s wait
        // below sets the pace: groups begin about 0.3, 0.6 and 0.9 s after show starts. The
        // sequence can end while the last cards are still moving.
        animateCards(*groups[g].first, static_cast<int>(g));
        startSequence(Anims::fadeIn(groups[g].second, 0.0667f, 0.0f, Modes::EaseInOut));
        co_await engine::waitSeconds(0.3f);
    }
}

}  // namespace poker
