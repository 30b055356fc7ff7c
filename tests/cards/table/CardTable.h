/*
 * Builds a small working card table inside a test engine, so that tests can deal cards, touch them
 * and watch where they land. The table's constructor makes the scene, the card factory, the piles
 * and the game; the cards then ask the game, through its delegate calls, what a touch may do, and
 * the game moves runs between the piles. Both sides share the drag pile: while it holds cards a
 * drag is under way, and the drop empties it again. A test constructs the table, steps it once,
 * calls layOut() if it uses piles, and then deals.
 */
#pragma once

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "cards/table/CardStack.h"
#include "cards/table/CardTemplates.h"
#include "cards/table/ICardDragDelegate.h"
#include "cards/table/ICardGameDelegate.h"
#include "cards/table/PlayingCard.h"
#include "cards/table/VisibleCards.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/device/CanvasFramer.h"
#include "foundation/util/Tools.h"
#include "tests/support/TestEngine.h"

namespace cards_testing {

using cards::Card;
using cards::CardStack;
using cards::PlayingCard;

// A small drag game on the card delegate, following the drag games' rules: a pick-up lifts the
// run above the card (or the card alone, as its pile says) into the drag pile (the cards stay
// listed in their source pile), the
// drag pile follows the finger, and the drop lands the run on the nearest pile that takes it or
// sends it back. Every call the cards make is recorded.
class HarnessGame : public engine::Component, public cards::ICardGameDelegate, public cards::ICardDragDelegate {
public:
    engine::Ref<CardStack> dragStack;
    std::vector<engine::Ref<CardStack>> piles;
    // Handed to pickup() for a card that lies in no pile, and to drop() for a landing. CardTable
    // sets it right after creating the game.
    engine::Transform* inPlayPanel = nullptr;
    bool allowDrag = true;
    // The game's input gate.
    bool open = true;
    // What tapCard() returns, so a test chooses the answer before it taps.
    bool tapAnswer = false;
    // Delay step between the cards of a landing run: card i waits i times this, so the third card
    // of a run gets 0.05.
    float dropCardDelay = 0.025f;
    // Entries in call order, such as "pickup Card 10H forced". Drags are not listed here but
    // counted in dragCalls, as a moving finger makes many of them.
    std::vector<std::string> calls;

    bool pickupCard(PlayingCard* card, bool forced) override {
        calls.push_back("pickup " + card->sceneObject().name() + (forced ? " forced" : ""));
        // A run still in the drag pile is landed first, by its front card, so that two runs do not
        // mix. dropCard() leaves the pile empty for the new one.
        if (dragStack->numCards() > 0) dropCard(dragStack->cards.front().get(), false);
        CardStack* parent = card->parentStack.get();
        // A card of no pile is lifted alone and the drag pile stays empty, so isDraggingCard()
        // answers false for it.
        if (!parent) {
            card->childStack = nullptr;
            card->pickup(inPlayPanel, 0);
            return true;
        }
        // The drag pile is brought to the card only while the card is not yet its child; moving it
        // later would carry the card along. The depth is flattened to 0, so the pile itself starts
        // on the table plane.
        if (card->transform().parent() != &dragStack->transform()) {
            dragStack->copyStackOffsets(*parent);
            const engine::Vec3 at = card->getPosition();
            dragStack->transform().setPosition({at.x, at.y, 0.0f});
        }
        // The lift fills the drag pile's list, which the loop below walks, so it has to come
        // first.
        parent->liftInto(card, dragStack.get());
        // bestDropStack() measures the whole run through this reference; dropCard() clears it when
        // the run has landed.
        card->childStack = dragStack;
        for (auto& c : dragStack->cards) c->pickup(&dragStack->transform(), 1);
        dragStack->requestReorder(2);
        dragStack->updateCards();
        return true;
    }

    void dropCard(PlayingCard* card, bool onlyToParent) override {
        calls.push_back("drop " + card->sceneObject().name());
        CardStack* parent = card->parentStack.get();
        // The search must run before childStack is cleared at the end, since it takes the run's
        // area from there.
        CardStack* target = onlyToParent ? nullptr : bestDropStack(card);
        // The run is copied out first, so the landing loops do not depend on what addCard() or
        // addStack() does to the drag pile's list. An empty drag pile means a card lifted alone,
        // which then forms the run itself.
        std::vector<PlayingCard*> run;
        for (auto& c : dragStack->cards) run.push_back(c.get());
        if (run.empty()) run.push_back(card);
        // A best pile that is the card's own counts as a return and takes the branch below.
        if (target && target != parent) {
            for (size_t i = 0; i < run.size(); ++i) {
                target->addCard(run[i], true, true);
                run[i]->drop(target, true, dropCardDelay * static_cast<float>(i), inPlayPanel, false, false);
            }
        } else if (parent) {
            parent->addStack(dragStack.get(), false);
            for (size_t i = 0; i < run.size(); ++i)
                run[i]->drop(parent, true, dropCardDelay * static_cast<float>(i), inPlayPanel, false, true);
        }
        dragStack->removeAll();
        card->childStack = nullptr;
    }

    void dragCard(PlayingCard* card) override {
        ++dragCalls;
        card->drag();
    }
    bool tapCard(PlayingCard* card) override {
        calls.push_back("tap " + card->sceneObject().name());
        return tapAnswer;
    }
    bool acceptsInput() const override { return open; }
    cards::ICardDragDelegate* dragDelegate() override { return allowDrag ? this : nullptr; }
    // dragStack is assigned only after the component has been added, so a question asked before
    // that finds it null.
    bool isDraggingCard() override { return dragStack && dragStack->numCards() > 0; }
    PlayingCard* getDragCard() override {
        return dragStack && dragStack->numCards() > 0 ? dragStack->cards.front().get() : nullptr;
    }
    void cardFinishedDrop(PlayingCard* card) override {
        calls.push_back("finished " + card->sceneObject().name());
    }

    // Takes the area of the lifted run, or of the card when nothing is lifted with it, and picks
    // the nearest pile that accepts the card and is not clear of that area. Distances between
    // centres stay squared, as only their order matters: 30 and 40 units compare as 900 and 1600.
    // On a tie the pile listed first wins. Returns null when no pile qualifies.
    CardStack* bestDropStack(PlayingCard* card) {
        const engine::Rect area = card->childStack ? card->childStack->worldRect() : cardRect(*card);
        const engine::Vec2 centre = area.center();
        CardStack* best = nullptr;
        float bestDistance = 0.0f;
        for (auto& ref : piles) {
            CardStack* pile = ref.get();
            if (!pile || !pile->canAdd(card) ||
                foundation::Tools::RectOverlap(pile->worldRect(), area) < 0.0f)
                continue;
            const float d = (pile->worldRect().center() - centre).sqrMagnitude();
            if (!best || d < bestDistance) {
                best = pile;
                bestDistance = d;
            }
        }
        return best;
    }

    static engine::Rect cardRect(const PlayingCard& card);

    int dragCalls = 0;
};

// The card's position is its centre, so half the scaled size is taken off to reach the corner. A
// base size of 144 by 200 at scale 0.5, standing at the origin, gives a 72 by 100 rectangle from
// (-36, -50).
inline engine::Rect HarnessGame::cardRect(const PlayingCard& card) {
    const engine::Vec3 at = card.getPosition();
    const engine::Vec2 size{card.baseSize.x * card.transform().lossyScale().x,
                            card.baseSize.y * card.transform().lossyScale().y};
    return {at.x - size.x * 0.5f, at.y - size.y * 0.5f, size.x, size.y};
}

// The table: a 540 x 960 world-space canvas, one unit a pixel at z = 0, framed by a perspective
// camera as the games frame theirs; the card factory with the shared templates; two piles side
// by side, a third below, and the drag pile.
class CardTable : public testing_support::TestEngine {
public:
    static constexpr float width = 540.0f;
    static constexpr float height = 960.0f;
    static constexpr engine::Vec2 cardSize{72.0f, 100.0f};
    static constexpr engine::Color felt{0.09f, 0.33f, 0.2f, 1.0f};

    explicit CardTable(cards::StackStyle style = cards::StackStyle::Vertical) {
        engine.device().setScreenSize(static_cast<int>(width), static_cast<int>(height));
        // Lives to the end of the constructor, so the objects wake with references such as
        // inPlayPanel and dragStack already set.
        engine::Scene::Batch batch(scene());
        auto& cameraObject = create("camera");
        camera = &cameraObject.addComponent<engine::Camera>();
        camera->setFieldOfView(60.0f);
        camera->setFarClipPlane(5000.0f);
        camera->setBackgroundColor(felt);
        engine::Camera::setMain(camera);

        auto& table = scene().createRect("table");
        canvas = &table.addComponent<engine::Canvas>();
        canvas->setRenderMode(engine::Canvas::RenderMode::WorldSpace);
        canvas->setWorldCamera(camera);
        table.rectTransform()->setSizeDelta({width, height});
        auto& framer = cameraObject.addComponent<foundation::CanvasFramer>();
        framer.canvas = canvas;
        framer.cam = camera;
        // Needs the canvas size and both references above.
        framer.frameCanvas();

        auto& panel = scene().createRect("inPlay", &table);
        panel.rectTransform()->setSizeDelta({width, height});
        inPlay = &panel.transform();

        auto& factoryObject = create("factory");
        factory = &factoryObject.addComponent<cards::VisibleCards>();
        cards::CardTemplates::fill(*factory, engine.pictures());

        auto& gameObject = create("game");
        game = &gameObject.addComponent<HarnessGame>();
        game->inPlayPanel = inPlay;

        // pile() parents to inPlay, so the panel has to exist by now. Positions count from the
        // table's centre: card-wide piles at -130 and 130 leave 188 units between their edges.
        left = &pile("left", {-130.0f, 250.0f}, style);
        right = &pile("right", {130.0f, 250.0f}, style);
        bottom = &pile("bottom", {0.0f, -250.0f}, style);
        drag = &pile("drag", {0.0f, 0.0f}, style);
        game->dragStack = drag;
        // The drag pile is left out, so bestDropStack() cannot offer a run the pile it hangs in.
        game->piles = {left, right, bottom};
    }

    CardStack& pile(const std::string& name, engine::Vec2 at, cards::StackStyle style) {
        auto& obj = scene().createRect(name, inPlay->sceneObject());
        obj.rectTransform()->setSizeDelta(cardSize);
        obj.transform().setLocalPosition({at.x, at.y, 0.0f});
        auto& stack = obj.template addComponent<CardStack>();
        stack.style = style;
        stack.rule = CardStack::Rule::Random;
        stack.moveable = true;
        return stack;
    }

    // Sizes the piles; call once the scene has woken (after the constructor's batch).
    void layOut() {
        for (CardStack* s : {left, right, bottom, drag}) s->updateCardSize(cardSize);
    }

    // A card dealt face up (or down) onto the pile, at rest in its slot.
    PlayingCard& deal(CardStack& onto, Card::Value value, Card::Suit suit, bool faceUp = true) {
        engine::SceneObject* obj = factory->getCard(game, Card(value, suit));
        auto* card = obj->getComponent<PlayingCard>();
        // The order matters from here on: the card gets its parent, then its base size is taken,
        // and only then is it scaled to the table's card size.
        obj->setParent(onto.cardTransform ? onto.cardTransform->sceneObject() : &onto.sceneObject(), true);
        card->setBaseSize();
        card->scaleToSize(cardSize);
        if (!faceUp) card->hideFace(false, false, false, 0.0f);
        onto.addCard(card, true, true);
        card->drop(&onto, false, 0.0f, nullptr, false, false);
        onto.updateCards(0, false);
        return *card;
    }

    engine::Vec2 screenOf(engine::Vec3 world) const {
        // Screen y counts upward from the bottom edge, while rows of a saved picture count
        // downward: y 700 is row 260 on this 960 high screen.
        const engine::Vec3 p = camera->worldToScreenPoint(world);
        return {p.x, p.y};
    }
    engine::Vec2 screenOf(const PlayingCard& card) const { return screenOf(card.getPosition()); }

    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Transform* inPlay = nullptr;
    cards::VisibleCards* factory = nullptr;
    HarnessGame* game = nullptr;
    CardStack* left = nullptr;
    CardStack* right = nullptr;
    CardStack* bottom = nullptr;
    CardStack* drag = nullptr;
};

}  // namespace cards_testing
