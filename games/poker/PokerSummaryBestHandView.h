#pragma once

#include <array>
#include <vector>

#include "app/sound/SummaryAudioModel.h"
#include "cards/model/Card.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"
#include "games/poker/PokerBestHandStore.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace poker {

// The summary's best-hand panel: the best hand of this game, of today and of all time, each
// fanned out as five card pictures with its points and the name of its type. A hand of fewer
// than five cards shows backs on the pictures it leaves over.
class PokerSummaryBestHandView : public engine::Component {
public:
    using Images = std::array<engine::Ref<engine::Image>, 5>;

    // Set by the scene: the back, and per suit the faces from the ace to the king.
    engine::Sprite spriteBack;
    std::vector<engine::Sprite> spriteC;
    std::vector<engine::Sprite> spriteD;
    std::vector<engine::Sprite> spriteH;
    std::vector<engine::Sprite> spriteS;
    engine::Ref<engine::SceneObject> bestGameParent;
    engine::Ref<engine::SceneObject> bestTodayParent;
    engine::Ref<engine::SceneObject> bestAlltimeParent;
    // Per picture position: its rotation about the view axis and local position, before and
    // after the fan-out.
    std::vector<float> cardStartAng;
    std::vector<float> cardEndAng;
    std::vector<engine::Vec2> cardStartPos;
    std::vector<engine::Vec2> cardEndPos;
    Images bestCardsGame;
    Images bestCardsToday;
    Images bestCardsAlltime;
    engine::Ref<engine::TextLabel> bestScoreGame;
    engine::Ref<engine::TextLabel> bestScoreToday;
    engine::Ref<engine::TextLabel> bestScoreAlltime;
    engine::Ref<engine::TextLabel> bestTypeGame;
    engine::Ref<engine::TextLabel> bestTypeToday;
    engine::Ref<engine::TextLabel> bestTypeAlltime;
    float handSpreadSpeed = 0.4f;
    float handSpreadDelay = 0.1f;
    float handSpreadDelayStart = 0.1f;
    foundation::Anims::Modes handSpreadMode = foundation::Anims::Modes::EaseOut;
    engine::Ref<app::SummaryAudioModel> audioModel;

    // The hand's first card goes on picture 4, the next on 3 and so on; the groups start
    // transparent at their start poses.
    void setBestHand(const PokerBestHand& handGame, const PokerBestHand& handToday,
                     const PokerBestHand& handAlltime);
    void setAudioModel(engine::Ref<app::SummaryAudioModel> model) { audioModel = std::move(model); }
    // The panel fades in, then the three groups fan out 0.3 s apart, each with its sound.
    engine::Sequence show();
    // The face of `card`; a value outside ace..king is logged and drawn clamped, a suit outside
    // the four shows the back.
    engine::Sprite getSprite(const cards::Card& card) const;
    void prepareCards(const Images& images);
    void animateCards(const Images& images, int which);

private:
    void fill(const Images& images, const PokerBestHand& hand);
    engine::Sequence animateCard(engine::Transform* card, float delay, float angStart, float angEnd,
                                 engine::Vec2 posStart, engine::Vec2 posEnd);
};

}  // namespace poker
