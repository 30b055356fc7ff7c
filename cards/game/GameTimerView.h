#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/sound/TimerAudioModel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec3.h"
#include "foundation/tween/Anims.h"
#include "foundation/util/Colors.h"
#include "foundation/util/Prefab.h"
#include "foundation/util/PrefabPool.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace cards {

// The heads-up display of every game: the round clock with its color and time warnings, the
// score with a counter that runs toward each new score, and the short-lived texts and pictures
// over the table (floating score changes, warning and info sweeps, end-of-game pictures), all
// pooled and run as tweens on this view. The timed controller drives the clock; the games set
// the score. Several games derive their own display from it.
class GameTimerView : public engine::Component {
public:
    enum class ScoreStyle { FlyToScore = 0, SpringUp = 1, SpringDown = 2 };

    static constexpr float collectionRateMin = 50.0f;
    static constexpr float collectionRateMax = 250.0f;
    static constexpr float timeScaleMax = 1.5f;

    static constexpr float minInfoEffectTime = 1.333f;
    static constexpr float scoreAnimTime = 1.0f;
    static constexpr float scoreAnimSlideTime = 0.5f;
    static constexpr float scoreSideOffsetMin = 75.0f;
    static constexpr float scoreSideOffsetMax = 120.0f;
    static constexpr float clockAnimTimeIn = 1.0f;
    static constexpr float clockAnimTimeOut = 0.5f;
    static constexpr float clockAnimDelay = 0.5f;
    static constexpr float clockAnimDist = 1.5f;
    static constexpr float clockAnimScaleMin = 0.75f;
    static constexpr float clockAnimScaleMax = 1.5f;
    static constexpr float infoAnimTimeIn = 1.0f;
    static constexpr float infoAnimTimeOut = 0.5f;
    static constexpr float infoAnimDelay = 0.667f;
    static constexpr float infoAnimDist = 1.0f;
    static constexpr float infoAnimScaleMin = 0.75f;
    static constexpr float infoAnimScaleMax = 1.5f;

    // The four warning sounds; set by the scene.
    engine::Ref<app::TimerAudioModel> audioModel;

    // Clock and score texts: the rich-text labels are preferred, the plain ones stand in.
    engine::Ref<engine::TextLabel> timer;
    engine::Ref<engine::TextLabel> tm_timer;
    int timerMins = -1;
    int timerSecs = -1;
    // The icon is colored with the clock.
    engine::Ref<engine::Image> timeIcon;
    engine::Ref<engine::Image> timeBG;
    engine::Ref<engine::TextLabel> score;
    engine::Ref<engine::TextLabel> tm_score;
    engine::Ref<engine::Image> scoreIcon;
    engine::Ref<engine::Image> scoreBG;

    // Below 20 %, below 50 % of the round, and otherwise.
    engine::Color colorTimeMin = foundation::Colors::redLt();
    engine::Color colorTimeMid = foundation::Colors::orange();
    engine::Color colorTimeMax = foundation::Colors::white();
    engine::Color colorScoreAdd = foundation::Colors::green();
    engine::Color colorScoreRemove = foundation::Colors::red();

    float lastTime = 0.0f;
    float displayScore = 0.0f;
    float currentScore = 0.0f;
    bool collecting = false;
    float collectionRate = 50.0f;
    float collectTarget = 0.0f;
    // Also sound the first minutes warning of a round.
    bool warnFirstTime = false;
    bool firstWarningSkipped = false;

    // Effect templates, set by the scene; the end-of-game and celebration ones are optional.
    foundation::Prefab infoPrefab;
    foundation::Prefab scoreAddPrefab;
    foundation::Prefab bonusAddPrefab;
    foundation::Prefab timesUpPrefab;
    foundation::Prefab outOfMovesPrefab;
    foundation::Prefab gameCompletePrefab;
    foundation::Prefab cardCelebrationPrefab;
    // The effect layer; without one the view's parent's parent is taken on its first frame.
    engine::Ref<engine::SceneObject> fxParent;
    foundation::Anims::Modes scoreMoveMode = foundation::Anims::Modes::EaseOut;
    ScoreStyle scoreStyleGain = ScoreStyle::FlyToScore;
    ScoreStyle scoreStyleLoss = ScoreStyle::SpringDown;
    foundation::Anims::Modes scoreScaleMode = foundation::Anims::Modes::EaseOut;
    float scoreScaleMin = 1.0f;
    float scoreScaleMax = 3.0f;
    float scoreScaleTime = 1.0f;
    float scoreFadeTime = 0.3f;
    float floatUpDistance = 50.0f;
    float floatDownDistance = -100.0f;
    float floatUpScaleMax = 2.0f;
    // When the last clock-warning or info text, and the last score text, was asked for (time
    // since the scene was loaded).
    float lastInfoEffectTime = 0.0f;
    float lastEffectTime = 0.0f;
    float minEffectTime = 0.5f;
    // Heights of the sweeps, as shares of the effect layer's height from its middle; a scene
    // sets them to a band of its table that holds no control.
    float clockAnimOffsetY = -0.25f;
    float infoAnimOffsetY = -0.333f;
    // A band of the table that holds no control, set by the scene: the sweeps run along its middle,
    // scaled down where the text would not fit it, and the out-of-moves notice shows there.
    // Without one the sweeps cross the whole layer at their height share.
    engine::Ref<engine::SceneObject> sweepBand;
    // Displays a player reads during play (a streak box under the score), set by the scene: a
    // score change lands beside them, never on them.
    std::vector<engine::Ref<engine::SceneObject>> keepClear;
    // How close to the effect layer's edges an effect may come.
    float effectMargin = 8.0f;
    // The gap between the score and a change that lands under it, so the two never read as one
    // number.
    float scoreLandingGap = 14.0f;
    // Bonus pictures of the derived displays, by picture name.
    std::vector<std::string> comboSprites;
    std::vector<std::string> streakSprites;
    int poolSizeInfo = 8;
    int poolSizeBonusAdd = 8;
    int poolSizeScoreAdd = 32;
    // Made on creation, with this view as the parent of new copies.
    std::unique_ptr<foundation::PrefabPool> prefabPool;

    // Every game calls it on its first frame, so that scoring during play creates no objects.
    virtual void warmup();
    // The clock and score texts and icons take colorText, the backgrounds colorBackground.
    virtual void setColors(engine::Color colorText, engine::Color colorBackground);

    // Shows timeMax without warnings.
    void resetTimer(float timeMax);
    // Shows the clock; with `animated` the time warnings run too.
    void setTimer(float time, float timeMax, bool animated);
    void clearTimer();
    engine::Vec3 getTimerPosition() const;

    // Returns the change, 0 when the score is already newScore (and nothing happens).
    float setScore(float newScore, bool animated, const std::string& reason);
    float setScore(float newScore, bool animated, engine::Vec3 atPos, const std::string& reason);
    void startCollecting(float delta);
    void stopCollecting();
    void updateScoreCollection();

    // The signed, rounded change ("+13 reason", "-20") floating from fromPos to the score.
    void spawnScoreDeltaEffect(float delta, engine::Vec3 fromPos, const std::string& reason);
    void spawnDeltaEffect(float delta, const std::string& content, engine::Color color, engine::Vec3 fromPos,
                          engine::Rect toRect);
    void animateDeltaFlyToScore(engine::SceneObject& text, engine::TextLabel* graphic, float delay,
                                engine::Vec3 fromPos, engine::Rect toRect);
    void animateDeltaSpringUp(engine::SceneObject& text, engine::TextLabel* graphic, float delay,
                              engine::Vec3 fromPos);
    void animateDeltaSpringDown(engine::SceneObject& text, engine::TextLabel* graphic, float delay,
                                engine::Vec3 fromPos);
    // Sets the score with the counter and floats the change up from a rectangle.
    void setScoreAndFloatUpEffect(float newScore, engine::Rect fromRect);
    // The clock-warning sweep.
    void spawnTimeEffect(const std::string& text);
    // 0 white, 1 red, anything else green.
    void spawnInfoEffect(const std::string& text, int color);
    // The end-of-game pictures; onDone is never called, their own animation ends them. The
    // out-of-moves one shows in the sweep band when there is one.
    void spawnTimesUp(std::function<void()> onDone);
    void spawnOutOfMoves(std::function<void()> onDone);
    void spawnGameComplete(std::function<void()> onDone);
    void spawnCelebrationPrefab(engine::Vec3 pos);

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    // The delay before a new effect: the rest of minTime since the previous request, which
    // becomes now. Every effect also raises the frame rate.
    float effectDelay(float& lastRequest, float minTime);
    // A pooled copy of the template placed under the effect layer (keeping its world placement,
    // or its local one), or null when there is no template or no effect layer.
    engine::SceneObject* spawnUnderFx(const foundation::Prefab& prefab, bool keepWorld);
    // The effect layer's world rectangle less the margin: where every effect stays.
    engine::Rect effectArea() const;
    // `at` moved the least so that a box `half` wide and high each way around it lies in the
    // effect area (centred on the area when the box is larger).
    engine::Vec3 keepInside(engine::Vec3 at, engine::Vec2 half) const;
    static engine::Vec3 keepInside(engine::Vec3 at, engine::Vec2 half, const engine::Rect& area);
    // `at` moved sideways off every display of keepClear that a box `half` each way about it
    // would cover.
    engine::Vec3 beside(engine::Vec3 at, engine::Vec2 half) const;
    // Half the world size of `label`'s text, of `object` when it has no text, at `scale`.
    engine::Vec2 halfExtent(const engine::SceneObject& object, const engine::TextLabel* label, float scale) const;

private:
    engine::TextLabel* clockText() const;
    engine::TextLabel* scoreText() const;
    void setScoreColor(engine::Color color);
    void showScore(float value);
    void warnTime(const std::string& text, bool withSound,
                  app::AudioModel::Source app::TimerAudioModel::*sound);
    void spawnEndPicture(const foundation::Prefab& prefab);
    void spawnSweep(const foundation::Prefab& prefab, const std::string& text, engine::Color color,
                    float dist, float offsetY, float timeIn, float timeOut, float delay, float scaleMin,
                    float scaleMax);

    engine::Sequence flyToScore(engine::Ref<engine::SceneObject> text, engine::Ref<engine::TextLabel> graphic,
                                float delay, engine::Vec3 fromPos, engine::Rect toRect);
    engine::Sequence springTo(engine::Ref<engine::SceneObject> text, engine::Ref<engine::TextLabel> graphic,
                              float delay, engine::Vec3 fromPos, engine::Vec3 toPos, float scaleEnd);
    engine::Sequence sweep(engine::Ref<engine::SceneObject> text, engine::Ref<engine::TextLabel> graphic,
                           float delay, engine::Vec3 start, engine::Vec3 middle, engine::Vec3 end,
                           float timeIn, float timeOut, float sweepDelay, float scaleMin, float scaleMax);
};

}  // namespace cards
