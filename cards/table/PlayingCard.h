#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "cards/model/Card.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerHandlers.h"
#include "foundation/tween/Anims.h"

namespace engine {
class Camera;
class CanvasGroup;
class Image;
class SceneObject;
class TextLabel;
class Transform;
}  // namespace engine

namespace cards {

class CardStack;
class ICardDragDelegate;
class ICardGameDelegate;
class ParentSpace;

// The view of one card on the table. It shows the face or the back of its model, lies in one
// pile, hands the player's touches to the game and runs the one motion its state names each
// frame. The game decides every move; the card only reports input and moves as ordered.
//
// Positions are world positions on the game's canvas: x right, y up, negative z toward the
// viewer. Scene time is the time since the game scene was loaded.
class PlayingCard : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IPointerClickHandler,
                    public engine::IPointerDownHandler {
public:
    // The numbers are part of the contract: piles and games compare them.
    enum class CardState : int32_t {
        Static = 0,
        Flipping = 1,  // never entered: flips keep the current state
        Dragging = 2,
        DroppingToStack = 3,
        Moving = 4,
        Thrown = 5,
        TearDropThrow = 6,
        DropFlipping = 7,
        Shaking = 8,
        BouncingToStack = 9,  // never entered: the stack bounce keeps the current state
        BouncingToCard = 10,
        Shifting = 11,
    };
    static const char* stateName(CardState state);

    using Action = std::function<void()>;

    // --- fields, in the system's order ---

    std::shared_ptr<Card> model;
    engine::Transform* mTransform = nullptr;
    CardState state = CardState::Static;
    engine::Ref<CardStack> originStack;
    engine::Ref<engine::Image> front;  // its color is the tint
    engine::Ref<engine::SceneObject> shadow;
    engine::Ref<engine::Image> shadowImage;
    bool shadowFading = false;
    engine::Ref<engine::TextLabel> frontText;
    engine::Ref<engine::Image> back;
    bool faceUp = true;
    bool moveable = true;
    bool wasMoveable = false;
    bool raycastActive = true;
    bool raycastDisabled = false;
    static inline float HighlightUpdateSetp = 0.2f;
    static inline float HighlightTimeDefault = 2.0f;
    engine::Ref<engine::SceneObject> secondaryHighlight;
    engine::Ref<engine::SceneObject> highlightObj;
    float highlightTime = 0.0f;
    bool highlightActive = false;
    bool selected = false;
    float shiftStart = 0.0f;
    engine::Vec3 shiftPosStart;
    static inline engine::Vec3 shiftMax{0.0f, 30.0f, -30.0f};
    engine::Vec3 shiftTimes{0.25f, 0.7f, 0.13f};  // rise, hold, fall
    static inline foundation::Anims::Modes shiftModeUp = foundation::Anims::Modes::EaseOut;
    static inline foundation::Anims::Modes shiftModeDown = foundation::Anims::Modes::EaseOut;
    float shakeStart = 0.0f;
    static inline float shakeMax = 0.15f;
    static inline float shakeMag = 12.0f;
    static inline float shakeSpeed = 60.0f;  // radians per second
    engine::Vec3 shakePosStart;
    int dragFinger = -1;
    engine::Vec2 dragOffset;
    engine::Vec3 dragVel;
    engine::Vec3 lastDragPos;
    float pickupTime = 0.0f;
    static inline float activeTapTime = 0.3f;
    static inline float pickupTapTime = 0.3f;
    static inline float pickupTapTimeFast = 0.2f;
    static inline float dragVertical = -30.0f;
    float dragVertTime2 = 0.1f;
    float dropHeight = 0.0f;
    bool dropHeightActive = false;
    bool smearDrag = false;
    bool dropThrownApproaching = false;
    bool dropDone = false;
    engine::Vec3 dropVel;
    engine::Vec3 dropTarget;
    engine::Plane dropPlane;
    engine::Vec3 dropAngles;
    float dropDelay = 0.0f;
    engine::Vec3 targetScale = engine::Vec3::one();
    bool useCustomScale = false;
    float scaleVel = 0.0f;
    float scaleTime = 0.1f;
    float customScale = 1.0f;
    float customScaleTarget = 1.0f;
    engine::Vec3 tiltSideVel;
    engine::Vec3 tiltVel;
    engine::Vec3 tiltPos;
    engine::Vec3 tiltLook = engine::Vec3::forward();
    static inline float throwTimeDeltaMax = 0.333f;
    static inline float throwTiltInterp = 0.333f;
    static inline float throwTiltSpeedMin = 10.0f;
    static inline float throwTiltSpeedMax = 100.0f;
    static inline float throwTiltLeanMax = 0.8f;
    static inline float throwSpin = 1000.0f;  // degrees per second
    static inline float throwGravity = 5.0f;  // screen heights per second squared
    static inline float throwGravityScale = 1.0f;
    static inline float throwFriction = -10.0f;
    // x in screen widths, y in screen heights per second; z in units per second.
    static inline engine::Vec3 throwJumpMin{-0.6f, 1.0f, -300.0f};
    static inline engine::Vec3 throwJumpMax{0.6f, 1.5f, -100.0f};
    static inline engine::Vec3 throwJumpMinSuper{-0.25f, 1.0f, -750.0f};
    static inline engine::Vec3 throwJumpMaxSuper{0.25f, 1.5f, -500.0f};
    engine::Color colorHighlight{1.0f, 1.0f, 0.95f, 1.0f};
    engine::Color colorImmobile{0.8f, 0.85f, 0.94f, 1.0f};
    engine::Color colorNormal{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vec3 tearDropStart;
    engine::Vec3 tearDropEnd;
    static inline float tearDropUpSplit = 0.25f;
    static inline float tearDropSpeed = 0.5f;
    static inline float tearDropSpin = 720.0f;
    static inline float tearDropUp = 150.0f;
    static inline float springTimeDeltaMax = 0.333f;
    static inline float springRestVel = 3.0f;
    static inline engine::Vec3 springStiffness3{12.0f, 12.0f, 12.0f};
    static inline engine::Vec3 springDamping3{-0.8f, -0.8f, -0.8f};
    static inline float flipSpeed = 0.225f;
    static inline foundation::Anims::Modes flipMode = foundation::Anims::Modes::EaseOut;
    static inline float bounceStall = 0.0333f;
    static inline float bounceStackSpeed = 1.0f;  // screen diagonals per second
    static inline float bounceCardSpeed = 1.5f;
    foundation::Anims::Modes bounceStackMode = foundation::Anims::Modes::Linear;
    foundation::Anims::Modes bounceCardMode = foundation::Anims::Modes::Linear;
    // The game's controller lives in the same scene as its cards; the factory sets it.
    ICardGameDelegate* gameDelegate = nullptr;
    engine::Vec2 baseSize;
    int parentStackPosition = 0;
    int forcedParentIndex = -1;
    engine::Ref<CardStack> parentStack;
    engine::Ref<CardStack> childStack;
    static inline engine::Ref<PlayingCard> debugCard;

    // --- pointer handlers ---

    void onBeginDrag(engine::PointerEventData& data) override;
    void onPointerEnter(engine::PointerEventData& data) override;
    void onDrag(engine::PointerEventData& data) override;
    void onEndDrag(engine::PointerEventData& data) override;
    void onPointerClick(engine::PointerEventData& data) override;
    void onPointerDown(engine::PointerEventData& data) override;

    // --- states, input, highlight, tint, touches, accessors ---

    // Always true. An unforced change to the current state does nothing.
    bool setState(CardState newState, bool forced = false);
    // Starts a drag. newParent, when given, becomes the parent (keeping the world placement);
    // setSibling < 0 puts the card first among its siblings, > 0 last. Always true.
    bool pickup(engine::Transform* newParent, int setSibling);
    void drag();
    // Where the player aims the dragged card: the point of the table (z = 0) under the pointer
    // it follows. Empty when no pointer has moved it since its pick-up (a lift the game orders).
    std::optional<engine::Vec2> aimOnTable() const;
    // The point of the table (z = 0) seen at a screen point through the main camera.
    static std::optional<engine::Vec2> tablePointAt(engine::Vec2 screenPoint);
    static void setPickupTapTimeFast(bool fast);
    // A time not above 0 means HighlightTimeDefault. False when highlighted already (the end
    // time still moves).
    bool setHighlight(float time);
    void clearHighlight();
    void setSelected();
    void clearSelected();
    void setSecondaryHighlight(bool isMuggins);
    void clearSecondaryHighlight(bool animated);
    // True only when this makes the card moveable for the first time since a reset.
    bool setMoveable(bool val, bool forced);
    void updateColor();
    void setColors(engine::Color newNormal, engine::Color newImmobile, engine::Color newHighlight);
    void resetCard();
    void allowRaycasts(bool allow);
    void activateRaycasts(bool isActive);
    void setModel(std::shared_ptr<Card> newModel);
    // An empty sprite is no sprite: the back keeps its picture.
    void setBack(const engine::Sprite& newSprite);
    void setOrigin(CardStack* stack);
    void setBaseSize();
    void scaleToSize(engine::Vec2 size);
    engine::Vec2 getSize() const;
    engine::Vec3 getPosition() const;
    static int CompareByValue(const PlayingCard& a, const PlayingCard& b);
    static int CompareByValueStrict(const PlayingCard& a, const PlayingCard& b);
    static int CompareByValueInverted(const PlayingCard& a, const PlayingCard& b);

    // --- motions into a pile ---

    // Springs into the slot of stack (of the current pile when stack is null or the same).
    void drop(CardStack* stack, bool animated, float delay, engine::Transform* travelTransform,
              bool ignoreStackUpdate, bool canTap);
    void dropThrow(CardStack* stack, bool animated, float delay, engine::Transform* travelTransform,
                   bool superDrop, float extraGravityScale);
    void tearDropThrow(CardStack* stack, float delay, engine::Transform* travelTransform);
    void dropAndFlip(CardStack* stack, float delay, bool endFaceUp, bool yaxis, bool ccw, bool bottomSorted);
    // Lands at once: slot x and y at z = 0, Static, under the pile's card anchor.
    void finishDrop();
    // The pile re-placing the card after its layout changed.
    void updateStackPosition(CardStack* stack, engine::Vec3 pos, engine::Vec3 rot, bool animated);
    // The same, reading and writing the card's world placement through space when the card lies
    // directly under its transform; the result is the same either way.
    void updateStackPosition(CardStack* stack, engine::Vec3 pos, engine::Vec3 rot, bool animated,
                             const ParentSpace* space);
    void setDropHeight(float newHeight);
    void disableDropHeight();
    void forceParentIndex(int newIndex);
    void clearForcedIndex();
    static void setSpringHardness(bool hard);
    void stopDrop() {}

    // --- flips, shadow and small motions ---

    // yaxis turns the card about the horizontal axis (top edge over); ccw turns it the other way.
    void showFace(bool animated, bool yaxis, bool ccw, float delay);
    void hideFace(bool animated, bool yaxis, bool ccw, float delay);
    // Shows the side that faces the camera (the main camera when null); true when it switched.
    bool setVisibleSide(engine::Camera* useCam);
    void updateShadow(bool fadeOut);
    void fadeOutShadow();
    // Returns the flight time in seconds.
    float bounceToCard(PlayingCard* card, Action onDone);
    // Returns the trip time in seconds.
    float bounceOffStack(CardStack* stack, Action onDone, Action onHalf);
    void shake();
    void stopShake(bool setPos);
    void startShift(float shiftHoldTime);
    void stopShift(bool setPos);

    // Not the system's: the card's touch-blocking group, or null when the template has none.
    engine::CanvasGroup* raycastGroup() const;

protected:
    void onCreate() override;
    void onFrame() override;

private:
    float sceneTime() const;
    float frameTime() const;
    engine::Vec2 getLocalInputPos() const;
    void computeDragVel();
    void updateDragging();
    void updateDragHeight();
    bool carriedByRun() const;
    bool waitingOutDelay(float dt);
    void landWhenAllowed();
    void makeMoveableForFlight();
    void updateSpring();
    void updateThrow();
    void updateShake();
    void updateShift();
    void updateCustomScale();
    void joinStack(CardStack* stack, bool ignoreStackUpdate, bool animated);
    void takeStackScale(const CardStack& stack, bool animated);
    void updateDropPlane(engine::Vec3 from);
    void aimAtSlot();
    void resetTilt();
    void decaySideTilt();
    void updateSpinTilt(float spinSpeed);
    void setSiblingOnLanding(bool bottomSorted);
    void setPosition(engine::Vec3 position);
    engine::Vec3 dropAim() const;
    float faceWorldWidth() const;
    float faceWorldHeight() const;
    float screenDiagonal() const;
    void showSide(bool frontShown);
    engine::Sequence highlightExpiry();
    void startFlip(bool toFaceUp, bool yaxis, bool ccw, float delay);
    bool inputOpen() const;
    ICardDragDelegate* drags() const;
    bool heldBy(ICardDragDelegate& game);
    // The pointer whose record the card now follows: its finger and position.
    void follow(const engine::PointerEventData& data);

    // The angle gap between a world rotation and slot angles, as measured last: a relayout mostly
    // finds a card as the last one left it, and the Euler read-back is the dearest part of it.
    float slotAngleGap(engine::Quat rotation, engine::Vec3 slotAngles);

    engine::SequenceHandle highlightExpiry_;
    // The record of the pointer that last touched the card; the event system keeps it for the
    // scene's life.
    const engine::PointerEventData* pointer_ = nullptr;
    // The screen point of the pointer the card last followed in its drag.
    std::optional<engine::Vec2> aimedAt_;
    bool gapMeasured_ = false;
    engine::Quat gapRotation_;
    engine::Vec3 gapSlotAngles_;
    float gap_ = 0.0f;
};

}  // namespace cards
