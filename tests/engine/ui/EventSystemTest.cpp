/*
 * Drives the event system with scripted touches and mouse actions and checks which handlers are
 * called and in what order. Small components on scene objects append "name:event" entries to one
 * shared log, and the joined log is compared with an expected string, so a missing, extra or
 * misplaced event fails. A table holds the pointer scripts, in which a step is one input action
 * followed by one frame. Further tests ask directly what lies under a point, or keep the mouse
 * still while the scene changes beneath it.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "tests/support/UiScene.h"

using namespace engine;
using testing_support::UiScene;

namespace {

using Events = std::vector<std::string>;

// Names the phase in the enter events, so that an expected string can tell a touch that began on
// the object from one that slid onto it.
const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

// Takes every pointer event and writes it down.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    explicit Recorder(Events& log) : log_(log) {}
    void onPointerDown(PointerEventData&) override { put("down"); }
    void onPointerUp(PointerEventData&) override { put("up"); }
    void onPointerClick(PointerEventData& d) override {
        put(d.clickCount > 1 ? "click" + std::to_string(d.clickCount) : "click");
    }
    void onPointerEnter(PointerEventData& d) override {
        put(std::string("enter/") + phaseName(d.touchPhase));
    }
    void onPointerExit(PointerEventData&) override { put("exit"); }
    void onBeginDrag(PointerEventData&) override { put("begin"); }
    void onDrag(PointerEventData&) override { put("drag"); }
    void onEndDrag(PointerEventData&) override { put("end"); }

private:
    void put(const std::string& what) { log_.push_back(name() + ":" + what); }
    Events& log_;
};

// Only press, release and click: a button-like child.
class PressOnly : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler {
public:
    // With no drag handler here, a drag that starts on this object has to go to an ancestor, and
    // with no enter or exit handler its log starts at the press.
    explicit PressOnly(Events& log) : log_(log) {}
    void onPointerDown(PointerEventData&) override { log_.push_back(name() + ":down"); }
    void onPointerUp(PointerEventData&) override { log_.push_back(name() + ":up"); }
    void onPointerClick(PointerEventData&) override { log_.push_back(name() + ":click"); }

private:
    Events& log_;
};

// Only the drag events: a scroll-view-like parent. It notes what was pressed at the drag's start.
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    explicit DragOnly(Events& log) : log_(log) {}
    void onBeginDrag(PointerEventData& d) override {
        // Read at the moment the drag begins, before the pressed object hears its release: the
        // expected string has "begin(pressed button)" ahead of "button:up". Nothing pressed is
        // written as "none".
        log_.push_back(name() + ":begin(pressed " + (d.pointerPress ? d.pointerPress->name() : "none") + ")");
    }
    void onDrag(PointerEventData&) override { log_.push_back(name() + ":drag"); }
    void onEndDrag(PointerEventData&) override { log_.push_back(name() + ":end"); }

private:
    Events& log_;
};

std::string join(const Events& log) {
    std::string out;
    for (const auto& s : log) out += (out.empty() ? "" : " ") + s;
    return out;
}

// One scripted action, then one frame.
struct Step {
    enum Op { Down, Move, Up, MouseMove, MouseDown, MouseUp, Wait } op;
    // Releases and waits can leave it out. The runner takes a zero position on Up as a release
    // where the pointer already is, so a move to the origin cannot be scripted as part of a
    // release.
    Vec2 at{};
};

struct Case {
    const char* name;
    std::function<void(UiScene&, Events&)> build;
    std::vector<Step> script;
    const char* expected;
};

// A covers x from 100 to 200 and B from 300 to 400, both with y from 100 to 200. The points at x
// 250 and at (20, 20) therefore lie on neither card, which the scripts use to enter and leave
// them.
void twoCards(UiScene& s, Events& log) {
    s.image("A", {150, 150}, {100, 100}).addComponent<Recorder>(log);
    s.image("B", {350, 150}, {100, 100}).addComponent<Recorder>(log);
}

// The scripts pin the drag threshold between two distances from the press at x 150: 9 units, at
// 159, still end in a click, while 15 units, at 165, begin a drag. In the frame that crosses it,
// begin and the first drag come together, and on release the order is up, end, exit with no click.
// A touch that slides onto a card gets enter and exit but no press. A second quick tap logs
// click2.
const Case cases[] = {
    {"tap gives press, release and click",
     twoCards,
     {{Step::Down, {150, 150}}, {Step::Up, {150, 150}}},
     "A:enter/Began A:down A:up A:click A:exit"},
    {"movement under the threshold is still a click",
     twoCards,
     {{Step::Down, {150, 150}}, {Step::Move, {159, 150}}, {Step::Up}},
     "A:enter/Began A:down A:up A:click A:exit"},
    {"a drag begins past the threshold and suppresses the click",
     twoCards,
     {{Step::Down, {150, 150}},
      {Step::Move, {155, 150}},
      {Step::Move, {165, 150}},
      {Step::Move, {170, 150}},
      {Step::Up}},
     "A:enter/Began A:down A:begin A:drag A:drag A:up A:end A:exit"},
    {"no drag event in a frame without movement",
     twoCards,
     {{Step::Down, {150, 150}}, {Step::Move, {170, 150}}, {Step::Wait}, {Step::Up}},
     "A:enter/Began A:down A:begin A:drag A:up A:end A:exit"},
    {"the drag follows the pointer off the object and onto another",
     twoCards,
     {{Step::Down, {150, 150}}, {Step::Move, {250, 150}}, {Step::Move, {350, 150}}, {Step::Up}},
     "A:enter/Began A:down A:exit A:begin A:drag B:enter/Moved A:drag A:up A:end B:exit"},
    {"a moving touch entering sees the Moved phase",
     twoCards,
     {{Step::Down, {20, 20}}, {Step::Move, {150, 150}}, {Step::Up}},
     "A:enter/Moved A:exit"},
    {"a fresh touch entering sees the Began phase",
     twoCards,
     {{Step::Down, {350, 150}}},
     "B:enter/Began B:down"},
    {"a release over another object is no click of either",
     twoCards,
     {{Step::Down, {150, 150}}, {Step::Up, {350, 150}}},
     "A:enter/Began A:down A:exit B:enter/Ended A:begin A:drag A:up A:end B:exit"},
    {"a blocking group over the card takes the hit",
     [](UiScene& s, Events& log) {
         // The curtain is added last and covers the screen, so it lies over both cards. Being not
         // interactable does not let hits through: it takes the touch, has no handler for it, and
         // the log stays empty.
         twoCards(s, log);
         auto& curtain = s.image("curtain", {270, 480}, {540, 960});
         curtain.addComponent<CanvasGroup>().setInteractable(false);
     },
     {{Step::Down, {150, 150}}, {Step::Up}},
     ""},
    {"a group that blocks nothing lets the hit through",
     [](UiScene& s, Events& log) {
         twoCards(s, log);
         auto& curtain = s.image("curtain", {270, 480}, {540, 960});
         curtain.addComponent<CanvasGroup>().setBlocksRaycasts(false);
     },
     {{Step::Down, {150, 150}}, {Step::Up}},
     "A:enter/Began A:down A:up A:click A:exit"},
    {"a child of a non-blocking group blocks again when it ignores parent groups",
     [](UiScene& s, Events& log) {
         // The patch lies inside a group that lets hits through, but its own group ignores that
         // one, so it can be hit again. It covers the middle of A, which therefore hears nothing.
         twoCards(s, log);
         auto& curtain = s.rect("curtain", {270, 480}, {540, 960});
         curtain.addComponent<CanvasGroup>().setBlocksRaycasts(false);
         auto& patch = s.image("patch", {150, 150}, {50, 50}, &curtain);
         patch.addComponent<CanvasGroup>().setIgnoreParentGroups(true);
         patch.addComponent<Recorder>(log);
     },
     {{Step::Down, {150, 150}}, {Step::Up}},
     "patch:enter/Began patch:down patch:up patch:click patch:exit"},
    {"a rotated card misses at the corner of its unrotated box",
     [](UiScene& s, Events& log) {
         twoCards(s, log);
         // The card's half side is 50. The touch at (195, 195) is 45 off the centre both ways,
         // inside the unrotated box, but about 64 away along the diagonal, where the turned card's
         // edge is 50 from the centre.
         s.scene().find("A")->transform().setLocalEulerAngles({0, 0, 45});
     },
     {{Step::Down, {195, 195}}, {Step::Up}},
     ""},
    {"a rotated card hits where its turned corner reaches",
     [](UiScene& s, Events& log) {
         twoCards(s, log);
         // Here the turned corner points straight up and reaches about 71 above the centre, so a
         // touch 65 above it hits, although the unrotated box ends at 50.
         s.scene().find("A")->transform().setLocalEulerAngles({0, 0, 45});
     },
     {{Step::Down, {150, 215}}, {Step::Up}},
     "A:enter/Began A:down A:up A:click A:exit"},
    {"the nearest ancestor with a handler takes the event",
     [](UiScene& s, Events& log) {
         auto& card = s.image("card", {150, 150}, {100, 100});
         card.addComponent<Recorder>(log);
         s.image("face", {150, 150}, {80, 80}, &card);
     },
     {{Step::Down, {150, 150}}, {Step::Up}},
     "card:enter/Began card:down card:up card:click card:exit"},
    {"an inactive object on top is skipped",
     [](UiScene& s, Events& log) {
         twoCards(s, log);
         auto& top = s.image("top", {150, 150}, {100, 100});
         top.addComponent<Recorder>(log);
         top.setActive(false);
     },
     {{Step::Down, {150, 150}}, {Step::Up}},
     "A:enter/Began A:down A:up A:click A:exit"},
    {"a non-target image on top is skipped",
     [](UiScene& s, Events& log) {
         twoCards(s, log);
         auto& top = s.image("top", {150, 150}, {100, 100});
         top.getComponent<Image>()->setRaycastTarget(false);
         top.addComponent<Recorder>(log);
     },
     {{Step::Down, {150, 150}}, {Step::Up}},
     "A:enter/Began A:down A:up A:click A:exit"},
    {"a disabled image on top is skipped",
     [](UiScene& s, Events& log) {
         twoCards(s, log);
         auto& top = s.image("top", {150, 150}, {100, 100});
         top.getComponent<Image>()->setEnabled(false);
         top.addComponent<Recorder>(log);
     },
     {{Step::Down, {150, 150}}, {Step::Up}},
     "A:enter/Began A:down A:up A:click A:exit"},
    {"of two overlapping cards the later sibling is on top",
     [](UiScene& s, Events& log) {
         s.image("under", {150, 150}, {100, 100}).addComponent<Recorder>(log);
         s.image("over", {170, 150}, {100, 100}).addComponent<Recorder>(log);
     },
     {{Step::Down, {160, 150}}, {Step::Up}},
     "over:enter/Began over:down over:up over:click over:exit"},
    {"moving a card last among its siblings puts it on top",
     [](UiScene& s, Events& log) {
         s.image("under", {150, 150}, {100, 100}).addComponent<Recorder>(log);
         s.image("over", {170, 150}, {100, 100}).addComponent<Recorder>(log);
         s.scene().find("under")->setAsLastSibling();
     },
     {{Step::Down, {160, 150}}, {Step::Up}},
     "under:enter/Began under:down under:up under:click under:exit"},
    {"a drag from a button goes to the scroll parent; the button hears its release at once",
     [](UiScene& s, Events& log) {
         // The press goes to the button and the drag to the strip. The move of 50 units passes the
         // threshold, and in that one frame the strip begins, the button gets its release and the
         // strip gets its first drag. Lifting the finger then ends the drag without a second
         // release or a click.
         auto& strip = s.image("strip", {270, 150}, {500, 200});
         strip.addComponent<DragOnly>(log);
         s.image("button", {150, 150}, {80, 80}, &strip).addComponent<PressOnly>(log);
     },
     {{Step::Down, {150, 150}}, {Step::Move, {200, 150}}, {Step::Up}},
     "button:down strip:begin(pressed button) button:up strip:drag strip:end"},
    {"the mouse hovers without a press and keeps hovering after the click",
     twoCards,
     {{Step::MouseMove, {150, 150}},
      {Step::MouseDown, {150, 150}},
      {Step::MouseUp},
      {Step::MouseMove, {350, 150}}},
     "A:enter/Moved A:down A:up A:click A:exit B:enter/Moved"},
    {"a mouse release while a finger is down ends the mouse press",
     twoCards,
     {{Step::MouseDown, {150, 150}},
      {Step::Down, {20, 20}},
      {Step::MouseUp},
      {Step::Up},
      {Step::MouseMove, {350, 150}}},
     "A:enter/Began A:down A:up A:click A:exit B:enter/Moved"},
    {"two quick taps count two clicks",
     twoCards,
     {{Step::Down, {150, 150}}, {Step::Up}, {Step::Down, {150, 150}}, {Step::Up}},
     "A:enter/Began A:down A:up A:click A:exit A:enter/Began A:down A:up A:click2 A:exit"},
};

}  // namespace

TEST(EventSystemTest, PointerScriptsDeliverTheExpectedEvents) {
    for (const auto& c : cases) {
        UiScene s;
        Events log;
        c.build(s, log);
        s.step();
        Vec2 last{};
        for (const auto& st : c.script) {
            switch (st.op) {
                case Step::Down:
                    s.pointer.touchDown(last = st.at);
                    break;
                case Step::Move:
                    s.pointer.touchMove(last = st.at);
                    break;
                case Step::Up:
                    // Moving and releasing fall into the same frame. For a touch pressed on A and
                    // lifted over B, that one frame has to deliver the exit, the enter with phase
                    // Ended, the drag's begin and its first event, the release and the drag's end.
                    if (!(st.at == Vec2{})) s.pointer.touchMove(st.at);
                    s.pointer.touchUp();
                    break;
                case Step::MouseMove:
                    s.pointer.mouseMove(st.at);
                    break;
                case Step::MouseDown:
                    s.pointer.mouseDown(st.at);
                    break;
                case Step::MouseUp:
                    s.pointer.mouseUp();
                    break;
                case Step::Wait:
                    break;
            }
            s.step();
        }
        EXPECT_EQ(join(log), c.expected) << c.name;
    }
}

TEST(EventSystemTest, AnObjectDestroyedMidPressGetsNothingMoreAndNothingCrashes) {
    UiScene s;
    Events log;
    twoCards(s, log);
    s.step();
    s.pointer.touchDown({150, 150});
    s.step();
    // The object goes while the press on it is still held. The next move, 50 units from the press,
    // would have begun a drag on A; now it must pass silently. B is entered and left, but gets no
    // release or click, as the press was not on it.
    s.scene().destroyNow(*s.scene().find("A"));
    s.pointer.touchMove({200, 150});
    s.step();
    s.pointer.touchMove({350, 150});
    s.step();
    s.pointer.touchUp();
    s.step();
    EXPECT_EQ(join(log), "A:enter/Began A:down B:enter/Moved B:exit");
}

TEST(EventSystemTest, AThrowingHandlerIsLoggedAndLaterEventsStillArrive) {
    struct Thrower : Component, IPointerDownHandler {
        void onPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    UiScene s;
    Events log;
    auto& a = s.image("A", {150, 150}, {100, 100});
    // Added before the recorder on the same object. The expected log still has A:down, so an
    // exception from one component stops neither the other handler of that event nor the release
    // and click that follow.
    a.addComponent<Thrower>();
    a.addComponent<Recorder>(log);
    s.step();
    engine::LogCapture capture;
    s.tap({150, 150});
    EXPECT_EQ(join(log), "A:enter/Began A:down A:up A:click A:exit");
    EXPECT_TRUE(capture.contains("boom"));
}

TEST(EventSystemTest, RaycastSeesAMovedObjectAfterInvalidate) {
    UiScene s;
    Events log;
    twoCards(s, log);
    auto& events = Engine::current().events();
    ASSERT_EQ(events.raycast({150, 150}), s.scene().find("A"));
    s.scene().find("A")->rectTransform()->setAnchoredPosition({450, 450});
    // No frame runs between the move and the lookups, so this call is what tells the event system
    // to look at the positions afresh. After it the old place gives null and the new one gives A.
    events.invalidate();
    EXPECT_EQ(events.raycast({150, 150}), nullptr);
    EXPECT_EQ(events.raycast({450, 450}), s.scene().find("A"));
}

TEST(EventSystemTest, WorldSpaceCanvasIsHitThroughTheCamera) {
    UiScene s;
    auto& camObject = s.scene().create("camera");
    auto& cam = camObject.addComponent<Camera>();
    camObject.transform().setPosition({0, 0, -100});
    SceneObject* cardObject = nullptr;
    {
        Scene::Batch batch(s.scene());  // the canvas wakes once it is set to world space
        auto& table = s.scene().createRect("table");
        auto& tableCanvas = table.addComponent<Canvas>();
        tableCanvas.setRenderMode(Canvas::RenderMode::WorldSpace);
        tableCanvas.setWorldCamera(&cam);
        table.rectTransform()->setSizeDelta({200, 200});
        cardObject = &s.scene().createRect("card", &table);
        // With its centre at x 10 and a width of 20 the card spans 0 to 20. The later point at x
        // 25 misses it, yet lies well within the table, which reaches to 100 but has no image and
        // so takes no hit.
        cardObject->rectTransform()->setSizeDelta({20, 30});
        cardObject->addComponent<Image>();
        cardObject->transform().setLocalPosition({10, 0, 0});
    }
    SceneObject& card = *cardObject;
    s.step();
    Vec3 centre = cam.worldToScreenPoint({10, 0, 0});
    EXPECT_EQ(Engine::current().events().raycast(centre.xy()), &card);
    Vec3 outside = cam.worldToScreenPoint({25, 0, 0});
    EXPECT_EQ(Engine::current().events().raycast(outside.xy()), nullptr);
    // Overlay canvases take hits over world-space ones.
    s.image("dialog", centre.xy(), {40, 40});
    Engine::current().events().invalidate();
    EXPECT_EQ(Engine::current().events().raycast(centre.xy()), s.scene().find("dialog"));
}

// A resting mouse looks up what lies under it only after something changed, a few times a
// second: each change below, made under a still mouse, must still take the hover away soon.
TEST(EventSystemTest, ARestingMouseLosesItsHoverWhenWhatIsUnderItChanges) {
    struct Row {
        const char* name;
        std::function<void(UiScene&, SceneObject& target)> change;
        const char* after;  // the events over the next 0.3 s
    };
    // The first row is the control: with nothing changed the log must stay empty, which shows that
    // the exits of the other rows come from their changes and not from the waiting.
    const std::vector<Row> rows{
        {"nothing changes", [](UiScene&, SceneObject&) {}, ""},
        {"it moves away",
         [](UiScene&, SceneObject& t) {
             t.rectTransform()->setAnchoredPosition({400, 100});
         },
         "target:exit"},
        {"it stops taking hits",
         [](UiScene&, SceneObject& t) { t.getComponent<Image>()->setRaycastTarget(false); }, "target:exit"},
        {"its group stops blocking hits",
         [](UiScene&, SceneObject& t) { t.parent()->getComponent<CanvasGroup>()->setBlocksRaycasts(false); },
         "target:exit"},
        {"its image is disabled",
         [](UiScene&, SceneObject& t) { t.getComponent<Image>()->setEnabled(false); }, "target:exit"},
        {"something is laid over it",
         [](UiScene& s, SceneObject&) {
             s.image("cover", {100, 100}, {80, 80});
         },
         "target:exit"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UiScene s;
        Events log;
        // The group has no image to be hit itself; it is here for the row that makes it stop
        // blocking hits for the target inside it.
        auto& group = s.rect("group", {270, 480}, {540, 960});
        group.addComponent<CanvasGroup>();
        auto& target = s.image("target", {100, 100}, {60, 60}, &group);
        target.addComponent<Recorder>(log);
        s.step();
        s.pointer.mouseMove({100, 100});
        s.step(30);  // half a second at rest
        EXPECT_EQ(join(log), "target:enter/Moved");
        log.clear();
        row.change(s, target);
        // Eighteen frames make up the 0.3 s that a row's expected events cover. Checking after a
        // single frame could be too soon, because what lies under a resting mouse is looked up a
        // few times a second and not in each frame.
        s.step(18);
        EXPECT_EQ(join(log), row.after);
    }
}
