/*
 * Turns pointer events into taps, pick-ups and drops for the game, and runs the card's motions on
 * the table. onFrame steps the drag, spring, throw, shake and shift according to state, while
 * flips, tear-drop throws and bounces run as sequences. A move into a pile joins the pile first,
 * then asks it for the slot, then starts the motion. Springs and throws set dropDone and wait
 * until the pile lets them land. They, tear drops and drop-flips all end in finishDrop, which sets
 * the card down, reopens its touches and makes it Static.
 */
#include "cards/table/PlayingCard.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include "cards/table/CardStack.h"
#include "cards/table/ICardDragDelegate.h"
#include "cards/table/ICardGameDelegate.h"
#include "cards/table/ParentSpace.h"
#include "cards/table/VisibleCards.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/device/DeviceMonitor.h"
#include "foundation/util/Extensions.h"
#include "foundation/util/Tools.h"

namespace cards {

using engine::Mathf;
using engine::Vec2;
using engine::Vec3;
using foundation::Anims;

namespace {

constexpr float secondaryFadeTime = 0.1333f;
constexpr float shadowFadeTime = 0.2f;
constexpr float slideTime = 0.225f;
// The turn a thrown card finishes while it waits to land, degrees per second.
constexpr float settleSpin = 600.0f;
// The drag velocity divides by the frame time held to this range, so a stalled or a
// very fast frame does not fling the card.
constexpr float dragVelTimeMin = 0.01667f;
constexpr float dragVelTimeMax = 0.5f;

// Euler angles read back in [0, 360): 359.5 and -0.5 are one turn apart, not 360 degrees.
float angleGap(Vec3 a, Vec3 b) {
    // deltaAngle takes the short way round on each axis, so 359.5 against 0 is a gap of 0.5. Axis
    // gaps of 0, 3 and 4 degrees combine to 5.
    return Vec3{Mathf::deltaAngle(a.x, b.x), Mathf::deltaAngle(a.y, b.y), Mathf::deltaAngle(a.z, b.z)}
        .magnitude();
}

Vec3 perAxis(Vec3 a, Vec3 b) { return Vec3::scale(a, b); }

}  // namespace

// startShift puts this in a log message. A value outside the enum gives an empty string, not null,
// so the result can always be appended.
const char* PlayingCard::stateName(CardState state) {
    switch (state) {
        case CardState::Static:
            return "Static";
        case CardState::Flipping:
            return "Flipping";
        case CardState::Dragging:
            return "Dragging";
        case CardState::DroppingToStack:
            return "DroppingToStack";
        case CardState::Moving:
            return "Moving";
        case CardState::Thrown:
            return "Thrown";
        case CardState::TearDropThrow:
            return "TearDropThrow";
        case CardState::DropFlipping:
            return "DropFlipping";
        case CardState::Shaking:
            return "Shaking";
        case CardState::BouncingToStack:
            return "BouncingToStack";
        case CardState::BouncingToCard:
            return "BouncingToCard";
        case CardState::Shifting:
            return "Shifting";
    }
    return "";
}

// --- life cycle and per-frame dispatch ---

void PlayingCard::onCreate() {
    mTransform = &transform();
    if (shadow && !shadowImage) shadowImage = shadow->getComponent<engine::Image>();
    dragVel = Vec3::zero();
    dropVel = Vec3::zero();
    // resetTilt stores the current position as the tilt's last one, and setBaseSize measures the
    // card as it stands now. scaleToSize later divides by that measurement.
    resetTilt();
    setBaseSize();
}

void PlayingCard::onFrame() {
    // The scale eases alongside whatever motion is running, so it is stepped outside the switch.
    // TearDropThrow, DropFlipping and BouncingToCard have no case because sequences place those
    // cards, and a second mover here would fight them.
    if (useCustomScale) updateCustomScale();
    switch (state) {
        case CardState::Dragging:
            updateDragging();
            break;
        case CardState::DroppingToStack:
        case CardState::Moving:
            updateSpring();
            break;
        case CardState::Thrown:
            updateThrow();
            break;
        case CardState::Shaking:
            updateShake();
            break;
        case CardState::Shifting:
            updateShift();
            break;
        default:
            break;
    }
}

float PlayingCard::sceneTime() const { return scene().clock().timeSinceSceneLoad(); }
float PlayingCard::frameTime() const { return scene().clock().deltaTime(); }

void PlayingCard::setPosition(Vec3 position) { transform().setPosition(position); }
Vec3 PlayingCard::getPosition() const { return transform().position(); }

// Entering the state the card is already in does nothing unless forced. Entering DroppingToStack
// or Moving clears dropDone so the new flight can land, and leaving Dragging also ends a slide-on
// drag, so updateDragging cannot drop the card a second time.
bool PlayingCard::setState(CardState newState, bool forced) {
    if (newState == state && !forced) return true;
    if (newState == CardState::DroppingToStack || newState == CardState::Moving) dropDone = false;
    if (newState != CardState::Dragging) smearDrag = false;
    state = newState;
    return true;
}

// --- pointer events ---

// The one dispatch of the player's touches to the game: every tap and pick-up asks the game's
// input gate first, and a drop while the gate is shut only sends the held cards back.

bool PlayingCard::inputOpen() const { return gameDelegate && gameDelegate->acceptsInput(); }

ICardDragDelegate* PlayingCard::drags() const { return gameDelegate ? gameDelegate->dragDelegate() : nullptr; }

// Both tests are needed: the cards of a lifted run are all Dragging, but only the one the game
// names as its drag card may pass on drags and drops.
bool PlayingCard::heldBy(ICardDragDelegate& game) {
    return state == CardState::Dragging && game.getDragCard() == this;
}

// Only the address of the event data is kept, so the record must outlive the drag:
// getLocalInputPos and updateDragging read its current position and press on later frames. A
// pointer that is no touch is stored as finger -1.
void PlayingCard::follow(const engine::PointerEventData& data) {
    pointer_ = &data;
    dragFinger = data.isTouch ? data.pointerId : -1;
}

// A tap-only card answers on the press. A draggable one waits for the click, because a press may
// still become a drag.
void PlayingCard::onPointerDown(engine::PointerEventData&) {
    if (!drags() && inputOpen()) gameDelegate->tapCard(this);
}

// A card that is still being dragged takes no click; its quick return is judged as a tap in drop
// instead.
void PlayingCard::onPointerClick(engine::PointerEventData&) {
    if (drags() && state != CardState::Dragging && inputOpen()) gameDelegate->tapCard(this);
}

void PlayingCard::onBeginDrag(engine::PointerEventData& data) {
    if (!gameDelegate) return;
    ICardDragDelegate* game = drags();
    if (!game || game->isDraggingCard()) {
        engine::Log::info(std::to_string(scene().clock().frameCount()) + " -OnBeginDrag " +
                          sceneObject().name() + " - FAIL 1");
        return;
    }
    if (!inputOpen()) return;
    // The pointer is recorded before pickupCard because pickup reads it to find where on the card
    // it is held. A card that lies in no pile needs no permission from one.
    follow(data);
    if (!parentStack || parentStack->canPickup(this)) game->pickupCard(this, false);
}

void PlayingCard::onDrag(engine::PointerEventData& data) {
    ICardDragDelegate* game = drags();
    if (!game || !heldBy(*game)) return;
    follow(data);
    game->dragCard(this);
}

void PlayingCard::onEndDrag(engine::PointerEventData& data) {
    ICardDragDelegate* game = drags();
    if (!game || !heldBy(*game)) return;
    follow(data);
    // The second argument is onlyToParent. With the gate shut the held cards still get their drop,
    // but it may only send them back.
    game->dropCard(this, !inputOpen());
}

void PlayingCard::onPointerEnter(engine::PointerEventData& data) {
    ICardDragDelegate* game = drags();
    if (!game || !inputOpen() || game->isDraggingCard() || state != CardState::Static) return;
    // The slide-on pick-up is for a pointer that arrives with nothing pressed. A flick pressed on
    // another card may lie over this one at its first move, before that card's drag has begun:
    // the pressed card is the one the player moves.
    if (data.pointerPress || data.pointerDrag) return;
    if (data.isTouch) {
        // A finger that has just come down on the card is a press, not a slide onto it.
        if (!data.pressed || data.touchPhase != engine::TouchPhase::Moved) return;
    } else if (!data.pressed || data.touchPhase == engine::TouchPhase::Began) {
        // Likewise a button pressed in the frame the pointer arrived (an instant move and
        // click) is a press on the card, or its tap would be taken as a pick-up and a drop.
        return;
    }
    // As in onBeginDrag, the pointer must be known before the pick-up. smearDrag stays false when
    // the game refuses the card, so updateDragging does not steer a card that was never lifted.
    follow(data);
    if (!parentStack || parentStack->canPickup(this)) smearDrag = game->pickupCard(this, false);
}

// --- dragging ---

Vec2 PlayingCard::getLocalInputPos() const {
    // Without a pointer (a lift the game orders) the card itself is where it is held.
    if (!pointer_) {
        const Vec3 at = getPosition();
        return {at.x, at.y};
    }
    const Vec2 screenPoint = pointer_->position;
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return screenPoint;
    const engine::Ray ray = cam->screenPointToRay(screenPoint);
    // The pointer is projected to the card's own distance from the camera, so finger movement
    // matches the card under a perspective view as well. With the camera at z = -10 and the card
    // at the origin, the point lies 10 units along the ray. Without a main camera the raw screen
    // point is used.
    const float distance = Vec3::distance(cam->transform().position(), getPosition());
    const Vec3 point = ray.origin() + ray.direction() * distance;
    return {point.x, point.y};
}

// Lifts this one card; the game calls it for each card it moves. setSibling counts only when the
// parent changes: negative puts the card first, positive last, and 0 leaves the place that
// setParent gave it.
bool PlayingCard::pickup(engine::Transform* newParent, int setSibling) {
    foundation::DeviceMonitor::highFPS();
    setState(CardState::Dragging);
    pickupTime = sceneTime();
    if (newParent && newParent != transform().parent()) {
        sceneObject().setParent(newParent->sceneObject(), true);
        if (setSibling < 0)
            sceneObject().setAsFirstSibling();
        else if (setSibling > 0)
            sceneObject().setAsLastSibling();
    }
    const Vec2 finger = getLocalInputPos();
    const Vec3 pos = getPosition();
    // The offset keeps the card from jumping to the finger. A card at (100, 50) held at (90, 45)
    // stores (10, 5), so a finger at (200, 45) puts the card at (210, 50). It is taken after the
    // reparenting, from the position the drag really starts at.
    dragOffset = Vec2{pos.x, pos.y} - finger;
    lastDragPos = pos;
    resetTilt();
    return true;
}

void PlayingCard::drag() {
    foundation::DeviceMonitor::highFPS();
    const Vec2 point = getLocalInputPos() + dragOffset;
    // When the card leads a run, the pile that holds the run is moved in its place. Depth is left
    // alone here, since updateDragHeight sets it.
    engine::Transform& moved = childStack ? childStack->transform() : transform();
    const Vec3 pos = moved.position();
    moved.setPosition({point.x, point.y, pos.z});
    computeDragVel();
}

// The result becomes the starting velocity of the next drop. Ten units covered in a stalled 2 s
// frame count as 10 / 0.5 = 20 units per second; in a 0.005 s frame they count as 10 / 0.01667,
// about 600 and not 2000.
void PlayingCard::computeDragVel() {
    const Vec3 pos = getPosition();
    dragVel = (pos - lastDragPos) / Mathf::clamp(frameTime(), dragVelTimeMin, dragVelTimeMax);
    lastDragPos = pos;
}

// True for a card whose parent is the lead card's childStack. The lead itself, a card with its own
// childStack and a card dragged alone all answer false and are lifted by updateDragHeight.
bool PlayingCard::carriedByRun() const {
    ICardDragDelegate* game = drags();
    if (childStack || !game) return false;
    const PlayingCard* lead = game->getDragCard();
    return lead && lead != this && lead->childStack && &lead->childStack->transform() == transform().parent();
}

void PlayingCard::updateDragHeight() {
    foundation::DeviceMonitor::highFPS();
    // A card of a lifted run rides on the drag pile its lead card raises; lifting itself as
    // well would put it twice as high, off its slot, and the pile's next relayout would turn it
    // into a spring that no longer follows the finger.
    if (carriedByRun()) return;
    // The lift grows in a straight line from the pick-up: halfway through dragVertTime2 the card
    // is at half of dragVertical, and clamp01 holds it there once the time is up. A time of zero
    // or less lifts it at once and avoids the division.
    const float z = dragVertTime2 > 0.0f
                        ? dragVertical * Mathf::clamp01((sceneTime() - pickupTime) / dragVertTime2)
                        : dragVertical;
    engine::Transform& lifted = childStack ? childStack->transform() : transform();
    const Vec3 pos = lifted.position();
    lifted.setPosition({pos.x, pos.y, z});
}

void PlayingCard::updateDragging() {
    updateDragHeight();
    if (ICardDragDelegate* game = drags(); smearDrag && game) {
        // A card picked up by a slide onto it is no drag of the event system's: it follows the
        // pointer's record until the press ends.
        if (pointer_ && pointer_->pressed) {
            game->dragCard(this);
        } else {
            smearDrag = false;
            game->dropCard(this, !inputOpen());
        }
    }
    // The hold point is kept within half the card's size on either side of its centre. With a base
    // width of 80 at scale 1 the x offset stays in -40 to 40, so a card that shrinks while held
    // does not drift away from the finger.
    const Vec3 scale = transform().lossyScale();
    const float hx = baseSize.x * scale.x * 0.5f;
    const float hy = baseSize.y * scale.y * 0.5f;
    dragOffset.x = Mathf::clamp(dragOffset.x, -hx, hx);
    dragOffset.y = Mathf::clamp(dragOffset.y, -hy, hy);
}

// activeTapTime is the hold time, in seconds since the pick-up, below which drop treats a return
// to the same pile as a tap.
void PlayingCard::setPickupTapTimeFast(bool fast) {
    activeTapTime = fast ? pickupTapTimeFast : pickupTapTime;
}

// --- highlight and markers ---

bool PlayingCard::setHighlight(float time) {
    if (time <= 0.0f) time = HighlightTimeDefault;
    // The end time is moved even when the highlight is already on, so a repeated call prolongs it.
    // Only a call that switches it on returns true and builds the object.
    highlightTime = sceneTime() + time;
    if (highlightActive) return false;
    highlightActive = true;
    // A highlight that timed out but whose object waits for the next check is replaced, not
    // left behind under the card.
    stopSequence(highlightExpiry_);
    if (highlightObj) scene().destroy(*highlightObj);
    highlightObj = nullptr;
    if (VisibleCards* factory = VisibleCards::instance.get(); factory && factory->cardHighlight) {
        engine::SceneObject& obj = factory->cardHighlight.instantiate(scene());
        obj.setParent(&sceneObject(), false);
        // As first sibling the highlight is drawn before the card's own pictures and therefore
        // shows from beneath them.
        obj.setAsFirstSibling();
        highlightObj = &obj;
    }
    updateColor();
    highlightExpiry_ = startSequence(highlightExpiry());
    return true;
}

// Polls instead of sleeping until the end time, because setHighlight may move that time while this
// runs. Expiry takes two passes: one clears the flag, and the next destroys the object and ends
// the sequence. A selected card never times out.
engine::Sequence PlayingCard::highlightExpiry() {
    for (;;) {
        if (!highlightActive) {
            if (highlightObj) scene().destroy(*highlightObj);
            highlightObj = nullptr;
            co_return;
        }
        if (!selected && sceneTime() > highlightTime) highlightActive = false;
        co_await engine::waitSeconds(HighlightUpdateSetp);
    }
}

// The object goes at once. The expiry sequence is not stopped here; it finds the flag cleared at
// its next check and ends itself.
void PlayingCard::clearHighlight() {
    highlightTime = 0.0f;
    highlightActive = false;
    if (highlightObj) scene().destroy(*highlightObj);
    highlightObj = nullptr;
    updateColor();
}

// Zero asks for the default time, but selected keeps highlightExpiry from ending the highlight, so
// it stays until it is cleared.
void PlayingCard::setSelected() {
    setHighlight(0.0f);
    selected = true;
}

void PlayingCard::clearSelected() {
    clearHighlight();
    selected = false;
}

// A card carries one marker at a time, so a second request is ignored even when it asks for the
// other kind. Without a factory, or when it gives no marker, the card stays unmarked and a later
// call may try again.
void PlayingCard::setSecondaryHighlight(bool isMuggins) {
    if (secondaryHighlight) return;
    VisibleCards* factory = VisibleCards::instance.get();
    if (!factory) return;
    engine::SceneObject* marker =
        isMuggins ? factory->getHighlightMuggins() : factory->getHighlightSecondary();
    if (!marker) return;
    marker->setParent(&sceneObject(), false);
    marker->setAsFirstSibling();
    // The marker's local placement and scale are reset so that it fits this card whatever they
    // were before.
    marker->transform().setLocalPosition(Vec3::zero());
    marker->transform().setLocalScale(Vec3::one());
    startSequence(Anims::fadeIn(marker, secondaryFadeTime, 0.0f, Anims::Modes::EaseInOut));
    secondaryHighlight = marker;
}

// With animation the marker is handed to the factory; otherwise it is just switched off where it
// hangs. Either way the card forgets it, which allows a new marker to be set.
void PlayingCard::clearSecondaryHighlight(bool animated) {
    engine::SceneObject* marker = secondaryHighlight.get();
    if (!marker) return;
    VisibleCards* factory = VisibleCards::instance.get();
    if (animated && factory)
        factory->releaseHighlightSecondary(marker);
    else
        marker->setActive(false);
    secondaryHighlight = nullptr;
}

// --- tint, touches, model and size ---

bool PlayingCard::setMoveable(bool val, bool forced) {
    if (val == moveable && !forced) return false;
    moveable = val;
    updateColor();
    // wasMoveable stays set when the card is blocked again, so turning it off and on returns false
    // the second time. Only resetCard makes the card count as newly unlocked again.
    if (val && !wasMoveable) {
        wasMoveable = true;
        return true;
    }
    return false;
}

void PlayingCard::updateColor() {
    if (!front) return;
    // A highlight wins over both other tints, so a blocked card that is highlighted shows the
    // highlight colour until that ends.
    front->setColor(highlightActive ? colorHighlight : moveable ? colorNormal : colorImmobile);
}

// Only stores the colours; the front takes them at the next updateColor.
void PlayingCard::setColors(engine::Color newNormal, engine::Color newImmobile, engine::Color newHighlight) {
    colorNormal = newNormal;
    colorImmobile = newImmobile;
    colorHighlight = newHighlight;
}

// Clearing wasMoveable lets the next setMoveable(true) report an unlock again. The state is set
// before the repaint, and moveable is already false, so the front takes the blocked tint unless a
// highlight is on.
void PlayingCard::resetCard() {
    dropHeight = 0.0f;
    dropHeightActive = false;
    moveable = false;
    wasMoveable = false;
    smearDrag = false;
    setState(CardState::Static);
    updateColor();
    throwGravityScale = 1.0f;
}

engine::CanvasGroup* PlayingCard::raycastGroup() const { return getComponent<engine::CanvasGroup>(); }

// This is a lasting veto, kept apart from the switching that motions do. After
// allowRaycasts(false), the activateRaycasts(true) in finishDrop records its wish but the card
// still takes no touches.
void PlayingCard::allowRaycasts(bool allow) {
    raycastDisabled = !allow;
    activateRaycasts(raycastActive);
}

void PlayingCard::activateRaycasts(bool isActive) {
    raycastActive = isActive;
    if (engine::CanvasGroup* group = raycastGroup())
        group->setBlocksRaycasts(raycastActive && !raycastDisabled);
}

// A null model only clears the pointer: the label text and the object name keep their last values.
void PlayingCard::setModel(std::shared_ptr<Card> newModel) {
    model = std::move(newModel);
    if (!model) return;
    if (frontText) frontText->setText(model->ToString());
    sceneObject().setName("Card " + model->ToString() + model->SuitString());
}

void PlayingCard::setBack(const engine::Sprite& newSprite) {
    if (back && !newSprite.empty()) back->setSprite(newSprite);
}

void PlayingCard::setOrigin(CardStack* stack) { originStack = stack; }

// The size is a world-space one, taken at the card's present scale, and targetScale starts again
// at one to match. Measuring again after scaling changes what scaleToSize divides by.
void PlayingCard::setBaseSize() {
    const engine::Rect rect = sceneObject().rectTransform()
                                  ? foundation::Extensions::worldRect(*sceneObject().rectTransform())
                                  : foundation::Extensions::worldRect(transform());
    baseSize = {rect.width, rect.height};
    targetScale = Vec3::one();
}

void PlayingCard::scaleToSize(Vec2 size) {
    // A card measured with no size cannot be scaled to one; it keeps its scale.
    if (baseSize.x == 0.0f || baseSize.y == 0.0f) return;
    // A card measured at 100 by 140 and asked for 50 by 70 gets the scale (0.5, 0.5, 1).
    // updateCustomScale multiplies the pile's scale on top of this one.
    targetScale = {size.x / baseSize.x, size.y / baseSize.y, 1.0f};
    transform().setLocalScale(targetScale);
}

Vec2 PlayingCard::getSize() const {
    const engine::RectTransform* rect = sceneObject().rectTransform();
    return rect ? rect->size() : Vec2{};
}

// The three comparisons read both models directly, so each card needs its model set before a sort
// uses them.
int PlayingCard::CompareByValue(const PlayingCard& a, const PlayingCard& b) {
    return Card::CompareByValue(*a.model, *b.model);
}

int PlayingCard::CompareByValueStrict(const PlayingCard& a, const PlayingCard& b) {
    return Card::CompareValueStrict(*a.model, *b.model);
}

// Negating the result turns the order round while equal cards still compare as 0.
int PlayingCard::CompareByValueInverted(const PlayingCard& a, const PlayingCard& b) {
    return -Card::CompareByValue(*a.model, *b.model);
}

// --- motions into a pile ---

void PlayingCard::takeStackScale(const CardStack& stack, bool animated) {
    // Without animation the current and target scale are set equal, and the next updateCustomScale
    // writes that scale once and switches itself off. With animation the ease restarts from zero
    // speed, and only when the pile's scale differs from the one already aimed at.
    if (!animated) {
        customScale = customScaleTarget = stack.customScale;
        useCustomScale = true;
    } else if (std::fabs(stack.customScale - customScaleTarget) > std::numeric_limits<float>::epsilon()) {
        scaleVel = 0.0f;
        useCustomScale = true;
        customScaleTarget = stack.customScale;
    }
}

void PlayingCard::updateCustomScale() {
    customScale = Mathf::smoothDamp(customScale, customScaleTarget, scaleVel, scaleTime,
                                    std::numeric_limits<float>::infinity(), frameTime());
    transform().setLocalScale(targetScale * customScale);
    // Once the ease is within float epsilon of its target, the exact target is written and the
    // stepping stops, so no rounding remainder stays in the card's scale.
    if (std::fabs(customScale - customScaleTarget) <= std::numeric_limits<float>::epsilon()) {
        useCustomScale = false;
        transform().setLocalScale(targetScale * customScaleTarget);
    }
}

// The stack must not be null; both callers check it. Whether the card was on top has to be asked
// before removeCard, and flipTop comes after it so that it acts on the card left on top. A card
// from lower down leaves the old pile's top as it is.
void PlayingCard::joinStack(CardStack* stack, bool ignoreStackUpdate, bool animated) {
    if (CardStack* old = parentStack.get()) {
        const bool wasTop = old->isTop(this);
        old->removeCard(this, ignoreStackUpdate);
        if (wasTop) old->flipTop();
    }
    parentStack = stack;
    takeStackScale(*stack, animated);
    parentStackPosition = stack->getIndex(this);
}

// The plane passes through the target and faces the starting point, so its signed distance turns
// negative once the card has gone past. Flying from x = 0 to x = 100 the normal points to -x, and
// at x = 101 the distance is below zero. A start on the target has no direction, so up stands in.
void PlayingCard::updateDropPlane(Vec3 from) {
    const Vec3 normal = from - dropTarget;
    dropPlane = engine::Plane(normal.sqrMagnitude() == 0.0f ? Vec3::up() : normal, dropTarget);
}

// Asks the pile for the card's slot, so joinStack must have run first. Without a pile the target
// is the place where the card already is. The slot's angles are applied at once; only the position
// is left to the motion.
void PlayingCard::aimAtSlot() {
    Vec3 pos = getPosition();
    Vec3 rot = transform().eulerAngles();
    if (CardStack* stack = parentStack.get()) stack->cardPosition(this, pos, rot);
    dropTarget = pos;
    updateDropPlane(getPosition());
    dropAngles = rot;
    transform().setEulerAngles(rot);
}

// A fixed drop height replaces the slot's depth, while x and y remain the slot's.
Vec3 PlayingCard::dropAim() const {
    Vec3 end = dropTarget;
    if (dropHeightActive) end.z = dropHeight;
    return end;
}

// A forced index of 0 or more beats both other choices; clearForcedIndex sets -1 to give the
// normal order back.
void PlayingCard::setSiblingOnLanding(bool bottomSorted) {
    if (forcedParentIndex >= 0)
        sceneObject().setSiblingIndex(forcedParentIndex);
    else if (bottomSorted)
        sceneObject().setAsFirstSibling();
    else
        sceneObject().setAsLastSibling();
}

void PlayingCard::drop(CardStack* stack, bool animated, float delay, engine::Transform* travelTransform,
                       bool ignoreStackUpdate, bool canTap) {
    foundation::DeviceMonitor::highFPS();
    clearHighlight();
    if (stack && stack != parentStack.get()) {
        // Joining comes before the shadow and the aim below, because both ask parentStack and
        // would otherwise get the old pile's answer.
        joinStack(stack, ignoreStackUpdate, animated);
    } else if (canTap && state == CardState::Dragging && sceneTime() - pickupTime < activeTapTime) {
        // A quick return to the same pile is offered to the game as a tap. If the tap made a move,
        // that move now owns the card, and going on would overwrite its motion with a return to
        // the slot. inputOpen also guarantees that gameDelegate is set.
        if (inputOpen() && gameDelegate->tapCard(this)) return;
    }
    updateShadow(false);
    aimAtSlot();
    if (dropHeightActive) dropTarget.z = dropHeight;
    // The drag's speed carries over into the spring, so a released card goes on from its movement
    // instead of starting from rest.
    dropVel = dragVel;
    dragVel = Vec3::zero();
    if (animated) {
        if (travelTransform && travelTransform != transform().parent())
            sceneObject().setParent(travelTransform->sceneObject(), true);
        setState(CardState::DroppingToStack);
        dropDelay = delay;
    } else {
        // A drop without animation never reaches finishDrop, so the Static state, the position and
        // the move under the pile's object are all done here.
        setState(CardState::Static);
        setPosition(dropTarget);
        if (CardStack* pile = parentStack.get(); pile && &pile->transform() != transform().parent())
            sceneObject().setParent(&pile->sceneObject(), true);
    }
    if (!ignoreStackUpdate) setSiblingOnLanding(false);
}

// The frame in which the delay runs out still counts as waiting. With a delay of 0.05 and frames
// of 0.02 the remainder goes 0.03, 0.01, -0.01, and the card first moves on the fourth frame.
bool PlayingCard::waitingOutDelay(float dt) {
    if (dropDelay <= 0.0f) return false;
    dropDelay -= dt;
    return true;
}

// dropDone stays set, so a pile that refuses the landing is asked again each frame until it
// agrees. A card without a pile lands at once.
void PlayingCard::landWhenAllowed() {
    if (dropDone && (!parentStack || parentStack->canTransition(this))) finishDrop();
}

// Sets wasMoveable as well, so a later setMoveable(true), for instance from markMoveableRun, does
// not count the flying card as newly unlocked.
void PlayingCard::makeMoveableForFlight() {
    if (moveable) return;
    moveable = true;
    wasMoveable = true;
    updateColor();
}

void PlayingCard::updateSpring() {
    foundation::DeviceMonitor::highFPS();
    const float dt = frameTime();
    if (waitingOutDelay(dt)) return;
    if (!dropDone) {
        // The per-frame form of the spring: v <- v (1 + damping) + stiffness d. Written this way
        // it needs no division by the frame time, so a frame of zero length cannot blow it up.
        const Vec3 d = dropTarget - getPosition();
        const float h = std::min(springTimeDeltaMax, dt);
        // With the soft values of setSpringHardness this is v = 0.2 v + 12 d. From rest and 10
        // units away v becomes 120, and a step of 0.01 s moves the card 1.2 units.
        dropVel = dropVel + perAxis(dropVel, springDamping3) + perAxis(d, springStiffness3);
        setPosition(getPosition() + dropVel * h);
        // The flight ends when the card passes the plane through its target or has almost stopped.
        // The first test stops a fast card from swinging back and forth; the second ends one that
        // creeps and never crosses.
        if (dropPlane.getDistanceToPoint(getPosition()) < 0.0f || dropVel.magnitude() < springRestVel)
            dropDone = true;
    }
    landWhenAllowed();
}

void PlayingCard::dropThrow(CardStack* stack, bool animated, float delay, engine::Transform* travelTransform,
                            bool superDrop, float extraGravityScale) {
    makeMoveableForFlight();
    // A throw is the game's answer to a move or a tap, never a tap itself: a card thrown just
    // after its pick-up into the pile it lies in would otherwise ask the game about a tap again.
    drop(stack, animated, delay, travelTransform, false, false);
    // drop has just set DroppingToStack, which would run the spring; this hands the card to
    // updateThrow. Going through drop first still matters, since it joins the pile, finds the
    // target and, when animated, clears dropDone.
    setState(CardState::Thrown);
    dropThrownApproaching = false;
    // The card takes no touches in flight; finishDrop turns them on again.
    activateRaycasts(false);
    throwGravityScale = extraGravityScale;
    const Vec3 lo = superDrop ? throwJumpMinSuper : throwJumpMin;
    const Vec3 hi = superDrop ? throwJumpMaxSuper : throwJumpMax;
    engine::Random& random = engine::Random::shared();
    const float r1 = random.value();
    const float r2 = random.value();
    const float r3 = random.value();
    const engine::Device& device = scene().device();
    // This replaces the drag speed that drop carried over. The x and y bounds are shares of the
    // screen: with bounds 0.2 and 0.6, a random value of 0.5 and a width of 1000, the jump starts
    // at 400 units per second. The z speed is not scaled.
    dropVel = {Mathf::lerp(lo.x, hi.x, r1) * static_cast<float>(device.screenWidth),
               Mathf::lerp(lo.y, hi.y, r2) * static_cast<float>(device.screenHeight),
               Mathf::lerp(lo.z, hi.z, r3)};
    resetTilt();
}

void PlayingCard::updateThrow() {
    foundation::DeviceMonitor::highFPS();
    const float dt = frameTime();
    if (waitingOutDelay(dt)) return;
    if (!dropDone) {
        const Vec3 dir = (dropTarget - getPosition()).normalized();
        // Doubling x before normalizing bends the pull sideways, so the card lines up with its
        // slot horizontally sooner. A direction of (0.6, 0.8, 0) becomes about (0.83, 0.55, 0).
        const Vec3 pull = Vec3{2.0f * dir.x, dir.y, dir.z}.normalized();
        float g = throwGravity;
        // The jump may first carry the card away from its slot. Once its velocity agrees with the
        // pull it counts as approaching, and from then on the extra gravity scale applies whenever
        // the two agree.
        if (Vec3::dot(pull, dropVel) >= 0.0f) {
            dropThrownApproaching = true;
            g *= throwGravityScale;
        }
        const float h = std::min(throwTimeDeltaMax, dt);
        const float screenHeight = static_cast<float>(scene().device().screenHeight);
        dropVel += (pull * g * screenHeight + dropVel * throwFriction * h) * h;
        setPosition(getPosition() + dropVel * h);
        // Having passed the target means moving away from it, but that is also true of the opening
        // jump. Without the approaching flag a throw could count as finished on its first frame.
        if (dropThrownApproaching && Vec3::dot(dropTarget - getPosition(), dropVel) < 0.0f) dropDone = true;
        updateSpinTilt(throwSpin);
    } else {
        const Vec3 pos = getPosition();
        const float step = dropVel.magnitude() * dt;
        // A card waiting for its pile glides on to the slot at its last speed. A step that would
        // reach or pass the target ends exactly on it, so the card does not jitter around it.
        setPosition(Vec3::distance(pos, dropTarget) > step ? pos + (dropTarget - pos).normalized() * step
                                                           : dropTarget);
        Vec3 angles = transform().eulerAngles();
        if (angles.z > 0.0f) {
            // The turn goes on in the same direction up to a full circle: at 350 degrees a frame
            // of 0.02 s adds 12, which passes 360 and leaves the card upright.
            angles.z += settleSpin * dt;
            transform().setEulerAngles(angles.z >= 360.0f ? Vec3::zero() : angles);
        }
    }
    landWhenAllowed();
}

// Must run before a motion that uses updateSpinTilt. Otherwise the first frame would measure its
// velocity from wherever the last motion ended and tip the card sharply.
void PlayingCard::resetTilt() {
    tiltVel = Vec3::zero();
    tiltSideVel = Vec3::zero();
    tiltPos = getPosition();
    tiltLook = Vec3::forward();
}

void PlayingCard::decaySideTilt() {
    // Each step keeps three quarters of the side speed less a fixed 2: 10 becomes 5.5, and
    // anything below about 2.67 becomes zero, so the lean dies out completely instead of fading
    // forever.
    const float m = 0.75f * tiltSideVel.magnitude() - 2.0f;
    tiltSideVel = m < 0.0f ? Vec3::zero() : tiltSideVel.normalized() * m;
}

void PlayingCard::updateSpinTilt(float spinSpeed) {
    const float dt = frameTime();
    // The tilt follows a velocity over the frame; a frame of no time has none.
    if (dt <= 0.0f) return;
    // The roll is read before setRotation, because looking along tiltLook with a fixed up
    // direction discards it. The spin step below starts again from this value.
    const float z0 = transform().eulerAngles().z;
    const Vec3 pos = getPosition();
    Vec3 v = (pos - tiltPos) / dt;
    v.z = 0.0f;
    decaySideTilt();
    if (tiltVel.magnitude() > 0.0f) {
        const Vec3 n = tiltVel.normalized();
        // Only the part of the velocity across the previous direction is added. Moving along x
        // before and at (3, 4) now adds (0, 4), so straight flight causes no lean and a curve
        // does. The first frame after resetTilt has no previous direction and adds nothing.
        tiltSideVel += v - n * Vec3::dot(n, v);
    }
    // The lean grows from 0 at throwTiltSpeedMin to throwTiltLeanMax at throwTiltSpeedMax and is
    // held at those ends outside that range.
    const float lean = Mathf::clamp01((tiltSideVel.magnitude() - throwTiltSpeedMin) /
                                      (throwTiltSpeedMax - throwTiltSpeedMin)) *
                       throwTiltLeanMax;
    const Vec3 goal = (Vec3::forward() - tiltSideVel.normalized() * lean).normalized();
    tiltLook = Vec3::lerp(tiltLook, goal, throwTiltInterp).normalized();
    // Blending two opposite directions can cancel to nothing, and a zero vector gives no rotation
    // to look along, so the card faces straight ahead again.
    if (tiltLook.sqrMagnitude() == 0.0f) tiltLook = Vec3::forward();
    transform().setRotation(engine::Quat::lookRotation(tiltLook, Vec3::up()));
    if (spinSpeed != 0.0f) {
        Vec3 angles = transform().eulerAngles();
        angles.z = z0 + dt * spinSpeed;
        transform().setEulerAngles(angles);
    }
    tiltVel = v;
    tiltPos = pos;
}

// The card lands at world depth 0 whatever height it flew or waited at. The state becomes Static
// before the pile is asked to reorder, so the pile finds a card at rest, already under its
// cardTransform if it has one.
void PlayingCard::finishDrop() {
    setPosition({dropTarget.x, dropTarget.y, 0.0f});
    transform().setLocalEulerAngles(dropAngles);
    activateRaycasts(true);
    setState(CardState::Static);
    if (CardStack* pile = parentStack.get()) {
        if (pile->cardTransform) sceneObject().setParent(pile->cardTransform->sceneObject(), true);
        pile->requestReorder(1);
    }
}

void PlayingCard::tearDropThrow(CardStack* stack, float delay, engine::Transform* travelTransform) {
    makeMoveableForFlight();
    drop(stack, true, delay, travelTransform, false, false);
    // Leaving DroppingToStack keeps onFrame from springing the card while the sequence below moves
    // it.
    setState(CardState::TearDropThrow);
    activateRaycasts(false);
    tearDropStart = getPosition();
    tearDropEnd = dropTarget;
    // Replaces the slot's angles found by drop, so finishDrop leaves the card upright, where the
    // spin to 0 ends.
    dropAngles = Vec3::zero();
    const Vec3 start = tearDropStart;
    const Vec3 end = tearDropEnd;
    startSequence(Anims::interp(
        tearDropSpeed, delay, Anims::Modes::Linear,
        [this, start, end](float p) {
            // x and the spin run evenly over the whole flight, while y has two parts: it eases out
            // up to tearDropUp above the start until p reaches tearDropUpSplit, then eases in down
            // to the slot. Both parts meet at the same top, so the path has no jump.
            transform().setEulerAngles({0.0f, 0.0f, Mathf::lerpUnclamped(tearDropSpin, 0.0f, p)});
            const float top = start.y + tearDropUp;
            const float y =
                p < tearDropUpSplit
                    ? start.y + tearDropUp * Anims::getPct(p, tearDropUpSplit, Anims::Modes::EaseOut)
                    : Mathf::lerpUnclamped(
                          top, end.y,
                          Anims::getPct(p - tearDropUpSplit, 1.0f - tearDropUpSplit, Anims::Modes::EaseIn));
            setPosition({Mathf::lerpUnclamped(start.x, end.x, p), y, 0.0f});
        },
        {},
        [this] {
            // The game is told first, while the card is still in TearDropThrow and takes no
            // touches; after that it lands.
            if (gameDelegate) gameDelegate->cardFinishedDrop(this);
            finishDrop();
        }));
    resetTilt();
}

void PlayingCard::dropAndFlip(CardStack* stack, float delay, bool endFaceUp, bool yaxis, bool ccw,
                              bool bottomSorted) {
    foundation::DeviceMonitor::highFPS();
    // An earlier flip, bounce or slide would go on writing the position and pull against this one.
    stopAllSequences();
    // The shadow fade just stopped would leave a half-faded shadow that no later fade can hide.
    if (shadowFading) {
        foundation::Extensions::Deactivate(shadow.get());
        shadowFading = false;
    }
    if (stack && stack != parentStack.get()) {
        joinStack(stack, false, true);
        updateShadow(false);
    }
    setState(CardState::DropFlipping);
    aimAtSlot();
    dropVel = Vec3::zero();
    dropDelay = delay;
    setSiblingOnLanding(bottomSorted);
    const Vec3 start = getPosition();
    if (faceUp != endFaceUp) {
        // faceUp changes at the start, so showFace or hideFace called during the turn sees the
        // side the card is heading for. The visible side follows later, when the card is edge-on.
        faceUp = endFaceUp;
        const float turn = ccw ? -180.0f : 180.0f;
        const float lift = yaxis ? faceWorldHeight() : faceWorldWidth();
        const bool toFaceUp = endFaceUp;
        activateRaycasts(false);
        startSequence(Anims::interp(
            flipSpeed, delay, flipMode,
            [this, start, turn, lift, toFaceUp, yaxis](float p) {
                const float angle =
                    toFaceUp ? Mathf::lerpUnclamped(turn, 0.0f, p) : Mathf::lerpUnclamped(0.0f, turn, p);
                transform().setEulerAngles(yaxis ? Vec3{angle, 0.0f, 0.0f} : Vec3{0.0f, angle, 0.0f});
                // The target is read on every step because updateStackPosition may move the slot
                // during the flight.
                const Vec3 end = dropAim();
                // The card rises towards the viewer so that its turning edge does not cut through
                // the table. With a lift of 100 it is at z = -50 when edge-on at 90 degrees and
                // back near 0 at either end.
                const float z = -0.5f * std::fabs(std::sin(angle * Mathf::Deg2Rad) * lift);
                setPosition(
                    {Mathf::lerpUnclamped(start.x, end.x, p), Mathf::lerpUnclamped(start.y, end.y, p), z});
                // setVisibleSide returns true only on the step where the shown side changes. The
                // card moves into the pile and to its place among the siblings at that moment,
                // when it is edge-on and the change shows least.
                if (setVisibleSide(nullptr)) {
                    if (CardStack* pile = parentStack.get(); pile && pile->cardTransform)
                        sceneObject().setParent(pile->cardTransform->sceneObject(), true);
                    setSiblingOnLanding(false);
                }
            },
            {}, [this] { finishDrop(); }));
    } else {
        // No turn is needed, so the card only slides. The end point is fixed here, and a slot that
        // moves meanwhile is picked up by finishDrop, which reads dropTarget again.
        setVisibleSide(nullptr);
        const Vec3 end = dropAim();
        startSequence(Anims::interp(
            slideTime, delay, Anims::Modes::EaseOut,
            [this, start, end](float p) { setPosition(Vec3::lerpUnclamped(start, end, p)); }, {},
            [this] { finishDrop(); }));
    }
}

void PlayingCard::updateStackPosition(CardStack* stack, Vec3 pos, Vec3 rot, bool animated) {
    updateStackPosition(stack, pos, rot, animated, nullptr);
}

void PlayingCard::updateStackPosition(CardStack*, Vec3 pos, Vec3 rot, bool animated,
                                      const ParentSpace* space) {
    engine::Transform& own = transform();
    std::optional<ParentSpace> ownSpace;
    // A caller's space serves only if this card lies directly under its transform. A card still
    // travelling under another parent gets a space of its own, built in ownSpace only when needed.
    const ParentSpace& parent = space && space->holds(own) ? *space : ownSpace.emplace(own.parent());
    const Vec3 at = parent.position(own);
    // A card already on its slot keeps its placement: writing the same values again would only
    // redo the hierarchy and trigonometry work (and nudge the last bits).
    bool turned = true;
    if (Vec3::distance(at, pos) <= 1.0f) {
        const float gap = slotAngleGap(parent.rotation(own), rot);
        turned = gap != 0.0f;
        // A card within 1 unit and 1 degree of its slot is placed directly, since a spring over
        // such a distance would keep it busy without a visible move. A larger turn keeps the
        // animation even when the position fits.
        if (gap <= 1.0f) animated = false;
    }
    dropVel = Vec3::zero();
    const Vec3 target{pos.x, pos.y, dropHeightActive ? dropHeight : pos.z};
    // A card already flying in is only given a new target and keeps its state, so its flight bends
    // towards the moved slot instead of starting again.
    if (state == CardState::DroppingToStack || state == CardState::DropFlipping) {
        dropTarget = target;
        updateDropPlane(at);
    } else if (animated) {
        setState(CardState::Moving);
        dropTarget = target;
        updateDropPlane(at);
    } else if (at != target) {
        parent.setPosition(own, target);
    }
    if (turned) parent.setRotation(own, engine::Quat::euler(rot));
    dropAngles = rot;
}

float PlayingCard::slotAngleGap(engine::Quat rotation, Vec3 slotAngles) {
    // Bit for bit, so the answer is the one the read-back would give.
    const bool same = std::memcmp(&rotation, &gapRotation_, sizeof rotation) == 0 &&
                      std::memcmp(&slotAngles, &gapSlotAngles_, sizeof slotAngles) == 0;
    // Only the last pair is remembered, which is enough for a resting card that is asked about the
    // same slot on each relayout. The flag covers the first call, when the stored values mean
    // nothing.
    if (!gapMeasured_ || !same) {
        gapRotation_ = rotation;
        gapSlotAngles_ = slotAngles;
        gap_ = angleGap(rotation.eulerAngles(), slotAngles);
        gapMeasured_ = true;
    }
    return gap_;
}

// The height also replaces the depth of a flight already under way, and it holds for later drops
// and relayouts until disableDropHeight or resetCard.
void PlayingCard::setDropHeight(float newHeight) {
    dropTarget.z = newHeight;
    dropHeight = newHeight;
    dropHeightActive = true;
}

void PlayingCard::disableDropHeight() { dropHeightActive = false; }
void PlayingCard::forceParentIndex(int newIndex) { forcedParentIndex = newIndex; }
void PlayingCard::clearForcedIndex() { forcedParentIndex = -1; }

void PlayingCard::setSpringHardness(bool hard) {
    springStiffness3 = hard ? Vec3{12.0f, 12.0f, 24.0f} : Vec3{12.0f, 12.0f, 12.0f};
    springDamping3 = hard ? Vec3{-0.85f, -0.85f, -0.85f} : Vec3{-0.8f, -0.8f, -0.8f};
}

// --- flips and shadow ---

float PlayingCard::faceWorldWidth() const {
    const engine::RectTransform* rect = front ? front->sceneObject().rectTransform() : nullptr;
    return rect ? foundation::Extensions::worldRect(*rect).width : 0.0f;
}

float PlayingCard::faceWorldHeight() const {
    const engine::RectTransform* rect = front ? front->sceneObject().rectTransform() : nullptr;
    return rect ? foundation::Extensions::worldRect(*rect).height : 0.0f;
}

void PlayingCard::startFlip(bool toFaceUp, bool yaxis, bool ccw, float delay) {
    const float z0 = transform().eulerAngles().z;
    const float turn = ccw ? -180.0f : 180.0f;
    // Turning down measures the lift along the other edge than turning up does.
    const float lift = (yaxis == toFaceUp) ? faceWorldHeight() : faceWorldWidth();
    // Only the depth and the turn are driven; x and y are read back at each step, so the card can
    // be moved sideways while it flips. The roll taken at the start is kept. Turning up runs from
    // 180 or -180 to 0, turning down the other way.
    startSequence(Anims::interp(flipSpeed, delay, flipMode, [this, toFaceUp, yaxis, turn, lift, z0](float p) {
        const float angle =
            toFaceUp ? Mathf::lerpUnclamped(turn, 0.0f, p) : Mathf::lerpUnclamped(0.0f, turn, p);
        transform().setEulerAngles(yaxis ? Vec3{angle, 0.0f, z0} : Vec3{0.0f, angle, z0});
        const Vec3 pos = getPosition();
        setPosition({pos.x, pos.y, -0.5f * std::fabs(std::sin(angle * Mathf::Deg2Rad) * lift)});
        setVisibleSide(nullptr);
    }));
}

void PlayingCard::showFace(bool animated, bool yaxis, bool ccw, float delay) {
    // faceUp is the side the card is meant to show, not the one visible now, so a second call
    // during the turn starts no second flip.
    if (faceUp) return;
    faceUp = true;
    if (animated) {
        startFlip(true, yaxis, ccw, delay);
        return;
    }
    transform().setEulerAngles({0.0f, 0.0f, transform().eulerAngles().z});
    showSide(true);
    updateShadow(false);
}

void PlayingCard::hideFace(bool animated, bool yaxis, bool ccw, float delay) {
    if (!faceUp) return;
    faceUp = false;
    if (animated) {
        startFlip(false, yaxis, ccw, delay);
        return;
    }
    // A hidden card lies half a turn about y whichever axis a flip would use, and it keeps its
    // roll.
    transform().setEulerAngles({0.0f, 180.0f, transform().eulerAngles().z});
    showSide(false);
    updateShadow(false);
}

void PlayingCard::showSide(bool frontShown) {
    if (front) front->sceneObject().setActive(frontShown);
    if (back) back->sceneObject().setActive(!frontShown);
}

bool PlayingCard::setVisibleSide(engine::Camera* useCam) {
    const engine::Camera* cam = useCam ? useCam : engine::Camera::main();
    if (!cam || !front) return false;
    const engine::Transform& face = front->transform();
    // Negative means that the face points away from the camera, which is how it is seen from the
    // front. With the camera at z = -10 and an unturned face at 0 the product is -10; after half a
    // turn it is 10 and the back shows. Exactly edge-on counts as the back.
    const float d = Vec3::dot(cam->transform().position() - face.position(), face.forward());
    const bool frontShown = front->sceneObject().activeSelf();
    if (d < 0.0f) {
        if (frontShown) return false;
        front->sceneObject().setActive(true);
        updateShadow(false);
        if (back) back->sceneObject().setActive(false);
        return true;
    }
    if (!frontShown) return false;
    front->sceneObject().setActive(false);
    updateShadow(false);
    if (back) back->sceneObject().setActive(true);
    return true;
}

void PlayingCard::updateShadow(bool fadeOut) {
    engine::SceneObject* shadowObj = shadow.get();
    if (!shadowObj) return;
    CardStack* pile = parentStack.get();
    if (pile && pile->shouldShowShadow(this)) {
        // A pile with no factory to take a picture from leaves the template's own shadow.
        if (engine::Sprite picture = pile->getShadowSprite(); shadowImage && !picture.empty())
            shadowImage->setSprite(std::move(picture));
        // A finished fade leaves the shadow transparent, so it gets full opacity back before it is
        // shown. One that is still visible keeps the opacity it has.
        if (!shadowObj->activeSelf()) foundation::Tools::setAlpha(shadowObj, 1.0f);
        shadowObj->setActive(true);
    } else {
        // A fade already running is left to finish even when this call asks for none; hiding the
        // shadow now would cut it short.
        if (shadowObj->activeSelf() && (fadeOut || shadowFading)) {
            fadeOutShadow();
            return;
        }
        shadowObj->setActive(false);
    }
    shadowFading = false;
}

void PlayingCard::fadeOutShadow() {
    // One fade at a time: a second would start the opacity over and call its ending twice.
    if (shadowFading || !shadow) return;
    shadowFading = true;
    startSequence(Anims::fadeOut(shadow.get(), shadowFadeTime, 0.0f, Anims::Modes::EaseInOut, [this] {
        shadowFading = false;
        foundation::Extensions::Deactivate(shadow.get());
    }));
}

// --- bounces, shake and shift ---

float PlayingCard::screenDiagonal() const {
    const engine::Device& device = scene().device();
    return Vec2{static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)}.magnitude();
}

// Returns the flight time, so the caller can time other things to it. The target's position is
// read once, and a card that moves later is not followed. A missing card or one at the same place
// calls onDone at once and returns 0.
float PlayingCard::bounceToCard(PlayingCard* card, Action onDone) {
    if (!card) {
        if (onDone) onDone();
        return 0.0f;
    }
    setState(CardState::BouncingToCard);
    const Vec3 start = getPosition();
    const Vec3 end = card->getPosition();
    const float distance = Vec3::distance(start, end);
    if (distance <= Mathf::Epsilon) {
        if (onDone) onDone();
        return 0.0f;
    }
    // The speed is in screen diagonals per second, so the bounce takes the same share of any
    // screen. On 600 by 800 the diagonal is 1000, and 500 units at speed 2 take 0.25 s.
    const float t = distance / (bounceCardSpeed * screenDiagonal());
    resetTilt();
    startSequence(Anims::interp(
        t, 0.0f, bounceCardMode,
        [this, start, end](float p) {
            setPosition(Vec3::lerpUnclamped(start, end, p));
            updateSpinTilt(throwSpin);
            setVisibleSide(nullptr);
        },
        {},
        [this, onDone] {
            if (!onDone) return;
            // The state is Static before onDone runs, so the callback can start a new motion
            // without having it overwritten afterwards.
            setState(CardState::Static);
            onDone();
        }));
    return t;
}

float PlayingCard::bounceOffStack(CardStack* stack, Action onDone, Action onHalf) {
    const Vec3 start = getPosition();
    Vec3 turn = start;
    Vec3 rot;
    // Without a pile the turning point stays at the start, so the distance is 0 and onDone is
    // called at once.
    if (stack) stack->topPosition(turn, rot);
    const float distance = Vec3::distance(start, turn);
    if (distance <= Mathf::Epsilon) {
        if (onDone) onDone();
        return 0.0f;
    }
    const float t = distance / (bounceStackSpeed * screenDiagonal());
    resetTilt();
    // The step function is called many times, and the shared flag lets it remember that onHalf has
    // run.
    auto halfDone = std::make_shared<bool>(false);
    const float s = bounceStall;
    startSequence(Anims::interp(
        t, 0.0f, bounceStackMode,
        [this, start, turn, s, halfDone, onHalf](float p) {
            float spin = throwSpin;
            // A stall of 0.1 gives the way out until p = 0.4, a rest at the pile until 0.6, then
            // the way back; at p = 0.8 the card is halfway home. The flag is tested outside the
            // rest itself, so onHalf still runs when a long frame jumps over it.
            if (p < 0.5f - s) {
                setPosition(Vec3::lerpUnclamped(start, turn, p / (0.5f - s)));
            } else {
                if (!*halfDone) {
                    *halfDone = true;
                    if (onHalf) onHalf();
                }
                if (p < 0.5f + s) {
                    setPosition(turn);
                    spin = 0.0f;
                } else {
                    setPosition(Vec3::lerpUnclamped(turn, start, (p - (0.5f + s)) / (1.0f - (0.5f + s))));
                }
            }
            updateSpinTilt(spin);
            setVisibleSide(nullptr);
        },
        {},
        [onDone] {
            if (onDone) onDone();
        }));
    return t;
}

// Only a resting card shakes, since stopShake puts it back where the shake began and that would
// spoil any other motion.
void PlayingCard::shake() {
    if (state != CardState::Static) return;
    setState(CardState::Shaking);
    shakeStart = sceneTime();
    shakePosStart = getPosition();
}

void PlayingCard::updateShake() {
    foundation::DeviceMonitor::highFPS();
    const float t = sceneTime() - shakeStart;
    if (t > shakeMax) {
        stopShake(true);
        return;
    }
    // The offset is measured from the stored start, not from the last position, so no error builds
    // up over the shake.
    setPosition(shakePosStart + Vec3::right() * (std::sin(t * shakeSpeed) * shakeMag));
}

void PlayingCard::stopShake(bool setPos) {
    if (state != CardState::Shaking) return;
    setState(CardState::Static);
    if (setPos) setPosition(shakePosStart);
}

void PlayingCard::startShift(float shiftHoldTime) {
    if (state == CardState::DroppingToStack) {
        engine::Log::info("Got a dropping card " + sceneObject().name() + " and forced it done");
        // finishDrop makes the card Static, so the next test accepts it and the shift starts from
        // the landed position.
        finishDrop();
    }
    if (state == CardState::Static) {
        setState(CardState::Shifting);
        shiftStart = sceneTime();
        shiftPosStart = getPosition();
    } else if (state == CardState::Shifting) {
        // A shift already running starts its clock again but keeps its stored start. The card is
        // raised at this moment, and taking its position anew would make the raised place its
        // home.
        shiftStart = sceneTime();
    } else {
        engine::Log::info(std::string("Error, tryign to start shift from state ") + stateName(state));
        return;
    }
    shiftTimes.y = shiftHoldTime;
}

void PlayingCard::updateShift() {
    foundation::DeviceMonitor::highFPS();
    const float t = sceneTime() - shiftStart;
    // With times of 0.2, 1 and 0.3 the card is rising at 0.1, held at 0.7, halfway through the
    // fall time at 1.35, and stopped from 1.5 on. A phase of zero length is skipped, so getPct is
    // never given a zero duration here.
    const float rise = shiftTimes.x;
    const float hold = shiftTimes.y;
    const float fall = shiftTimes.z;
    if (t < rise)
        setPosition(shiftPosStart + shiftMax * Anims::getPct(t, rise, shiftModeUp));
    else if (t < rise + hold)
        setPosition(shiftPosStart + shiftMax);
    else if (t < rise + hold + fall)
        setPosition(shiftPosStart + shiftMax * (1.0f - Anims::getPct(t - rise - hold, fall, shiftModeDown)));
    else
        stopShift(true);
}

void PlayingCard::stopShift(bool setPos) {
    if (state != CardState::Shifting) return;
    setState(CardState::Static);
    // Passing false leaves the card where the shift had it, for a caller that places it itself.
    if (setPos) setPosition(shiftPosStart);
}

}  // namespace cards
