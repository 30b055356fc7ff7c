#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Prefab.h"
#include "games/quintan/QuintanGameSession.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace quintan {

class QuintanScoreCard;

// One row of the score card with its four looks: open, ready (the hand would score here),
// ready without a score (spending here burns it or scores 0), and used.
class QuintanScoreSlot : public engine::Component {
public:
    // Set by the score card's setup.
    QuintanScoreCard* card = nullptr;
    HandType handType = HandType::CardsT;
    // The tap-me image and the score background swap places between the looks.
    bool updateImages = true;
    std::vector<engine::Ref<engine::Image>> graphicFG;
    std::vector<engine::Ref<engine::Image>> graphicBG;
    engine::Ref<engine::Image> imageScoreBg;
    engine::Ref<engine::Image> imageScoreBtn;
    engine::Ref<engine::Image> imageTitleBg;
    // Rows without a preview group show it for a preview of nothing.
    engine::Ref<engine::SceneObject> imageBurn;
    engine::Ref<engine::TextLabel> labelScore;
    engine::Ref<engine::SceneObject> parentPreview;
    engine::Ref<engine::TextLabel> labelPreview;
    engine::Ref<engine::Image> imagePreviewFill;
    foundation::Prefab fxScore;
    foundation::Prefab fxIntro;
    bool useCustomColors = false;
    engine::Color cardFGUsed, cardFGOpen, cardFGReadyGood, cardFGReadyScratch;
    engine::Color cardBGUsed, cardBGOpen, cardBGReadyGood, cardBGReadyScratch;
    engine::Ref<engine::SceneObject> bonusMarkerRoyal;
    engine::Ref<engine::SceneObject> bonusMarker5x;
    float markerFadeTime = 0.1f;
    float markerScaleMax = 2.0f;
    float markerScaleTime = 1.0f;
    foundation::Anims::Modes markerScaleMode = foundation::Anims::Modes::Spring;
    float fillAnimTime = 0.4f;
    foundation::Anims::Modes fillAnimMode = foundation::Anims::Modes::EaseInOut;

    int score = 0;
    int preview = 0;
    bool slotUsed = false;
    bool slotReady = false;

    void setup(QuintanScoreCard* newCard);
    void reset();
    void setOpen();
    void setReady(bool canScore);
    void previewScore(int newScore, int scoreMax);
    void scoreSlot(int newScore);
    // Bound to the row's button: an open row hands the tap on to the card.
    void tapSlot();
    void animateFill(float toPct);
    void addBonusMarker(bool isRoyal);
    engine::Sequence animateIntro();

    int getScore() const { return score; }
    bool isUsed() const { return slotUsed; }
    bool isReady() const { return slotReady; }
    bool isDisplayRow() const { return handType == HandType::BonusUpper || handType == HandType::BonusLower; }

private:
    void setColorFG(engine::Color color);
    void setColorBG(engine::Color color);
    void showButtonImage(bool on);
    void showPoints();
    // The row's own color when it has its own, else the card's.
    engine::Color pick(engine::Color own, engine::Color shared) const { return useCustomColors ? own : shared; }
};

}  // namespace quintan
