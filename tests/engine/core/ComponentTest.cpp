/*
 * Checks when component hooks are called and in what order, by letting components write to the
 * shared list calls and comparing it with an expected list. A Recorder logs its hooks and can run
 * an action once inside one of them, which is how tests change the scene in the middle of a frame.
 * A typical test builds objects, clears calls to drop the creation hooks, steps the TestEngine and
 * compares. Later tests cover pausing, lookup, sibling order, and hooks that destroy or add
 * objects while a tree is being torn down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Shared by all recorders of the process, so that the order between components shows. Whoever
// starts a new comparison has to clear it first.
std::vector<std::string> calls;

// Records every hook as "<tag>.<hook>".
class Recorder : public Component {
public:
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    std::string tag;
    bool throwInFrame = false;
    std::function<void()> onceInFrame;  // runs in the next onFrame only
    std::function<void()> onceInFirst;  // and these in the next hook of their kind
    std::function<void()> onceInLate;

protected:
    void onCreate() override { calls.push_back(tag + ".create"); }
    void onEnable() override { calls.push_back(tag + ".enable"); }
    void onFirstFrame() override {
        calls.push_back(tag + ".first");
        // The member is emptied before the function runs, so the action happens once even if the
        // hook is called again, and the action may set a new one for later.
        if (onceInFirst) std::exchange(onceInFirst, nullptr)();
    }
    void onFrame() override {
        calls.push_back(tag + ".frame");
        if (onceInFrame) std::exchange(onceInFrame, nullptr)();
        // Comes last, so the call is logged and the once-only action has run before the hook
        // fails.
        if (throwInFrame) throw std::runtime_error("frame failed");
    }
    void onLateFrame() override {
        calls.push_back(tag + ".late");
        if (onceInLate) std::exchange(onceInLate, nullptr)();
    }
    void onDisable() override { calls.push_back(tag + ".disable"); }
    void onDestroy() override { calls.push_back(tag + ".destroy"); }
    void onAppPause(bool paused) override { calls.push_back(tag + (paused ? ".pause" : ".resume")); }
};

Recorder& recorder(SceneObject& object, std::string tag) {
    // On an active object outside a batch, onCreate and onEnable have already been logged when
    // this returns.
    return object.addComponent<Recorder>(std::move(tag));
}

using Calls = std::vector<std::string>;

// The calls of the next frame and of the one after it.
void expectNextTwoFrames(TestEngine& engine, const Calls& watched, const Calls& next) {
    // calls is not cleared here: what a test logged since its own clear, such as a B.disable from
    // its preparation, counts as part of watched.
    engine.step();
    EXPECT_EQ(calls, watched);
    calls.clear();
    engine.step();
    EXPECT_EQ(calls, next);
    calls.clear();
}

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    TestEngine t;
};

TEST_F(ComponentTest, FrameOrderOfThreeComponentsOverTwoFrames) {
    auto& a = t.create("a");
    auto& b = t.create("b", &a);
    // C is added to the parent after B was added to the child. The expected order A, B, C
    // therefore follows the adding of components, not the object tree.
    recorder(a, "A");
    recorder(b, "B");
    recorder(a, "C");
    EXPECT_EQ(calls, (Calls{"A.create", "A.enable", "B.create", "B.enable", "C.create", "C.enable"}));
    calls.clear();
    t.step(2);
    // The first-frame hooks of all three come before the first onFrame, and all onFrame calls
    // before the first onLateFrame. In the second frame the first-frame hooks are gone.
    EXPECT_EQ(calls,
              (Calls{"A.first", "B.first", "C.first", "A.frame", "B.frame", "C.frame", "A.late", "B.late",
                     "C.late", "A.frame", "B.frame", "C.frame", "A.late", "B.late", "C.late"}));
}

TEST_F(ComponentTest, BatchDefersCreateUntilFieldsAreWired) {
    std::string seen;
    struct Reader : Component {
        std::string field;
        std::string* seen = nullptr;
        void onCreate() override { *seen = field; }
    };
    {
        // onCreate waits until this goes out of scope. Without the batch it would run inside
        // addComponent, while seen in the component is still null, and write through that null
        // pointer.
        Scene::Batch batch(t.scene());
        auto& r = t.create("o").addComponent<Reader>();
        r.seen = &seen;
        r.field = "wired";
        EXPECT_EQ(seen, "");
    }
    EXPECT_EQ(seen, "wired");
}

TEST_F(ComponentTest, InactiveObjectWakesOnFirstActivationOnly) {
    auto& parent = t.create("parent");
    parent.setActive(false);
    auto& child = t.create("child", &parent);
    recorder(child, "C");
    t.step();
    EXPECT_TRUE(calls.empty()) << "nothing runs under an inactive parent";

    parent.setActive(true);
    // Activation calls the hooks at once, without waiting for a frame.
    EXPECT_EQ(calls, (Calls{"C.create", "C.enable"}));
    calls.clear();
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(calls, (Calls{"C.disable", "C.enable"})) << "onCreate runs once";
}

TEST_F(ComponentTest, FrameHooksRunOnlyWhileEnabledAndActiveInHierarchy) {
    auto& parent = t.create("parent");
    auto& child = t.create("child", &parent);
    auto& r = recorder(child, "C");
    t.step();
    calls.clear();

    r.setEnabled(false);
    t.step();
    EXPECT_EQ(calls, (Calls{"C.disable"}));
    calls.clear();

    r.setEnabled(true);
    parent.setActive(false);
    t.step();
    // The parent is still active when C is enabled, so onEnable runs right away; deactivating the
    // parent then disables C. The frame itself adds nothing.
    EXPECT_EQ(calls, (Calls{"C.enable", "C.disable"}));
    // The child's own flag is untouched by its parent; activeInHierarchy takes both into account.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    calls.clear();

    parent.setActive(true);
    t.step();
    EXPECT_EQ(calls, (Calls{"C.enable", "C.frame", "C.late"})) << "onFirstFrame ran already";
}

TEST_F(ComponentTest, ComponentAddedDuringFrameStartsNextFrame) {
    auto& a = t.create("a");
    auto& r = recorder(a, "A");
    t.step();
    calls.clear();
    r.onceInFrame = [&] { recorder(t.create("late"), "L"); };
    t.step();
    // L is created and enabled inside A's hook, but gets no frame or late call in this frame. It
    // has not had its first frame, and that walk was over before A.frame.
    EXPECT_EQ(calls, (Calls{"A.frame", "L.create", "L.enable", "A.late"}));
    calls.clear();
    t.step();
    EXPECT_EQ(calls, (Calls{"L.first", "A.frame", "L.frame", "A.late", "L.late"}));
}

// The frame walks visit only the components that may act (not yet started; frame hooks not
// known to be empty). What one hook does to another component mid-frame must meet them as a
// walk over every component in scene order would: a component is called when its turn comes
// if it is then started, enabled and active; what a hook adds waits for the next frame's walk
// of the same kind, except onFirstFrame, whose walk takes in what joins it.
TEST(ComponentWalkTest, ChangesMadeByAHookMidFrameMeetTheWalksAsBefore) {
    struct Three {
        Recorder& a;
        Recorder& b;
        Recorder& c;
        TestEngine& t;
    };
    using Act = std::function<void(Three&)>;
    struct Case {
        const char* name;
        Act before;   // before the first frame
        bool settle;  // run one frame before the one watched
        Act arm;      // sets a hook's once-only action for the watched frame
        Calls watched;
        Calls next;
    };
    // The usual frame once all three have started, and the one that remains when B is out.
    const Calls plain{"A.frame", "B.frame", "C.frame", "A.late", "B.late", "C.late"};
    const Calls withoutB{"A.frame", "C.frame", "A.late", "C.late"};
    // Two cases show the rule for starting. If B was disabled after its start, A enabling it in
    // onFrame lets B.frame follow in the same frame. If B was disabled from the start, the
    // first-frame walk has passed by then, so this frame shows B.enable alone and B.first opens
    // the next one. A deferred destroy differs from destroyNow in the same way: B still gets its
    // frame and late calls and goes after C.late.
    const std::vector<Case> cases{
        {"A disables B, later in order",
         nullptr,
         true,
         [](Three& x) { x.a.onceInFrame = [&] { x.b.setEnabled(false); }; },
         {"A.frame", "B.disable", "C.frame", "A.late", "C.late"},
         withoutB},
        {"C disables B, called already",
         nullptr,
         true,
         [](Three& x) { x.c.onceInFrame = [&] { x.b.setEnabled(false); }; },
         {"A.frame", "B.frame", "C.frame", "B.disable", "A.late", "C.late"},
         withoutB},
        {"A enables B, disabled after its start",
         nullptr,
         true,
         [](Three& x) {
             // Runs before the watched frame but after the last clear, which is why B.disable
             // heads the expected list.
             x.b.setEnabled(false);
             x.a.onceInFrame = [&] { x.b.setEnabled(true); };
         },
         {"B.disable", "A.frame", "B.enable", "B.frame", "C.frame", "A.late", "B.late", "C.late"},
         plain},
        {"A enables B, disabled from the start",
         [](Three& x) { x.b.setEnabled(false); },
         true,
         [](Three& x) { x.a.onceInFrame = [&] { x.b.setEnabled(true); }; },
         {"A.frame", "B.enable", "C.frame", "A.late", "C.late"},
         {"B.first", "A.frame", "B.frame", "C.frame", "A.late", "B.late", "C.late"}},
        {"A destroys B now",
         nullptr,
         true,
         [](Three& x) { x.a.onceInFrame = [&] { x.t.scene().destroyNow(x.b); }; },
         {"A.frame", "B.disable", "B.destroy", "C.frame", "A.late", "C.late"},
         withoutB},
        {"C destroys A now, called already",
         nullptr,
         true,
         [](Three& x) { x.c.onceInFrame = [&] { x.t.scene().destroyNow(x.a.sceneObject()); }; },
         {"A.frame", "B.frame", "C.frame", "A.disable", "A.destroy", "B.late", "C.late"},
         {"B.frame", "C.frame", "B.late", "C.late"}},
        {"A destroys B at the end of the frame",
         nullptr,
         true,
         [](Three& x) { x.a.onceInFrame = [&] { x.t.scene().destroy(x.b); }; },
         {"A.frame", "B.frame", "C.frame", "A.late", "B.late", "C.late", "B.disable", "B.destroy"},
         withoutB},
        {"A deactivates C's object",
         nullptr,
         true,
         [](Three& x) { x.a.onceInFrame = [&] { x.c.sceneObject().setActive(false); }; },
         {"A.frame", "C.disable", "B.frame", "A.late", "B.late"},
         {"A.frame", "B.frame", "A.late", "B.late"}},
        {"A adds D",
         nullptr,
         true,
         [](Three& x) { x.a.onceInFrame = [&] { recorder(x.t.create("d"), "D"); }; },
         {"A.frame", "D.create", "D.enable", "B.frame", "C.frame", "A.late", "B.late", "C.late"},
         {"D.first", "A.frame", "B.frame", "C.frame", "D.frame", "A.late", "B.late", "C.late", "D.late"}},
        {"B disables C in its late hook",
         nullptr,
         true,
         [](Three& x) { x.b.onceInLate = [&] { x.c.setEnabled(false); }; },
         {"A.frame", "B.frame", "C.frame", "A.late", "B.late", "C.disable"},
         {"A.frame", "B.frame", "A.late", "B.late"}},
        {"A disables B in its first frame",
         nullptr,
         false,
         [](Three& x) { x.a.onceInFirst = [&] { x.b.setEnabled(false); }; },
         {"A.first", "B.disable", "C.first", "A.frame", "C.frame", "A.late", "C.late"},
         withoutB},
        {"C enables B, disabled from the start, in its first frame",
         [](Three& x) { x.b.setEnabled(false); },
         false,
         [](Three& x) { x.c.onceInFirst = [&] { x.b.setEnabled(true); }; },
         {"A.first", "C.first", "B.enable", "A.frame", "C.frame", "A.late", "C.late"},
         {"B.first", "A.frame", "B.frame", "C.frame", "A.late", "B.late", "C.late"}},
        {"A adds D in its first frame",
         nullptr,
         false,
         [](Three& x) { x.a.onceInFirst = [&] { recorder(x.t.create("d"), "D"); }; },
         {"A.first", "D.create", "D.enable", "B.first", "C.first", "D.first", "A.frame", "B.frame", "C.frame",
          "D.frame", "A.late", "B.late", "C.late", "D.late"},
         {"A.frame", "B.frame", "C.frame", "D.frame", "A.late", "B.late", "C.late", "D.late"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        calls.clear();
        TestEngine engine;
        // Braced initializers are evaluated from left to right, so A, B and C are added in that
        // order.
        Three x{recorder(engine.create("a"), "A"), recorder(engine.create("b"), "B"),
                recorder(engine.create("c"), "C"), engine};
        // The case may leave this null, and calling an empty std::function would throw.
        if (test.before) test.before(x);
        if (test.settle) engine.step();
        // Drops the creation hooks, whatever before caused and the settling frame, so that watched
        // begins with what arm does.
        calls.clear();
        test.arm(x);
        expectNextTwoFrames(engine, test.watched, test.next);
    }
}

// A still frame looks at no component that has not started. Whatever lets one start (its object
// activated or moved under an active parent, itself enabled, made) must still start it on the
// next frame, however many still frames came before, in its place in scene order.
TEST(ComponentWalkTest, AComponentStartsOnTheFrameAfterItCanEvenAfterStillFrames) {
    struct Case {
        const char* name;
        bool bObjectInactive;                                    // else B itself starts disabled
        std::function<void(Recorder& b, TestEngine& t)> change;  // between frames
        Calls watched;                                           // from the change through the next frame
        Calls next;
    };
    const Calls all{"A.frame", "B.frame", "C.frame", "A.late", "B.late", "C.late"};
    const Calls startsInPlace{"B.first", "A.frame", "B.frame", "C.frame", "A.late", "B.late", "C.late"};
    // Takes the list by value, so startsInPlace itself stays unchanged for the case that expects
    // it without the wake-up calls.
    auto woken = [&](Calls then) {
        then.insert(then.begin(), {"B.create", "B.enable"});
        return then;
    };
    const std::vector<Case> cases{
        {"its object activated", true, [](Recorder& b, TestEngine&) { b.sceneObject().setActive(true); },
         woken(startsInPlace), all},
        {"enabled", false, [](Recorder& b, TestEngine&) { b.setEnabled(true); },
         Calls{"B.enable", "B.first", "A.frame", "B.frame", "C.frame", "A.late", "B.late", "C.late"}, all},
        {"moved out from under an inactive parent", true,
         [](Recorder& b, TestEngine& t) {
             auto& hidden = t.create("hidden");
             hidden.setActive(false);
             // Activating the object under an inactive parent must log nothing. B.create and
             // B.enable come with the move to the root, which makes it active in the hierarchy.
             b.sceneObject().setParent(&hidden);
             b.sceneObject().setActive(true);
             b.sceneObject().setParent(nullptr);
         },
         woken(startsInPlace), all},
        {"its object activated by a hook: starts the frame after",
         true,
         [](Recorder& b, TestEngine& t) {
             // The change is handed only B and the engine, so A is looked up through its object's
             // name.
             auto* a = t.scene().find("a")->getComponent<Recorder>();
             a->onceInFrame = [&b] { b.sceneObject().setActive(true); };
         },
         {"A.frame", "B.create", "B.enable", "C.frame", "A.late", "C.late"},
         startsInPlace},
        {"enabled, and its first frame makes D: D joins the same pass",
         false,
         [](Recorder& b, TestEngine& t) {
             // D is made while the first-frame walk is running. It joins that walk, so D.first
             // follows B.first and D takes part in the rest of the same frame.
             b.onceInFirst = [&t] { recorder(t.create("d"), "D"); };
             b.setEnabled(true);
         },
         {"B.enable", "B.first", "D.create", "D.enable", "D.first", "A.frame", "B.frame", "C.frame",
          "D.frame", "A.late", "B.late", "C.late", "D.late"},
         {"A.frame", "B.frame", "C.frame", "D.frame", "A.late", "B.late", "C.late", "D.late"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TestEngine engine;
        recorder(engine.create("a"), "A");
        auto& bObject = engine.create("b");
        // Must come before B is added: on an inactive object neither onCreate nor onEnable runs
        // yet.
        if (test.bObjectInactive) bObject.setActive(false);
        auto& b = recorder(bObject, "B");
        // The other way not to start: B is created and enabled on an active object, then disabled
        // before its first frame.
        if (!test.bObjectInactive) b.setEnabled(false);
        // Added after B, so that a late start of B must land between A and C and not at the end.
        recorder(engine.create("c"), "C");
        // Enough frames for A and C to be long started while B waits.
        engine.step(5);
        calls.clear();
        test.change(b, engine);
        expectNextTwoFrames(engine, test.watched, test.next);
    }
}

// A component whose frame hooks are the empty defaults drops out of the walks; one that
// inherits an override keeps it, and the order of the rest holds frame after frame.
TEST_F(ComponentTest, ComponentsWithoutFrameHooksLeaveTheOthersInOrder) {
    // Overrides the first-frame hook alone, so it is called once and has nothing to do in the
    // frame and late walks.
    struct Quiet : Component {
        void onFirstFrame() override { calls.push_back("Q.first"); }
    };
    // Has no hooks of its own, but inherits those of Recorder and must stay in the walks.
    struct Heir : Recorder {
        Heir() : Recorder("H") {}
    };
    auto& o = t.create("o");
    recorder(o, "A");
    o.addComponent<Quiet>();
    o.addComponent<Heir>();
    auto& quiet = t.create("p").addComponent<Quiet>();
    recorder(t.create("q"), "B");
    calls.clear();
    t.step(3);
    const Calls frame{"A.frame", "H.frame", "B.frame", "A.late", "H.late", "B.late"};
    // The first-frame walk still visits both Quiet components, each in its place: A, Q, H on the
    // first object, then Q, then B.
    Calls expected{"A.first", "Q.first", "H.first", "Q.first", "B.first"};
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(calls, expected);
    calls.clear();
    // Dropped from the walks, a quiet component still leaves and comes back as any other.
    quiet.setEnabled(false);
    t.scene().destroyNow(quiet);
    recorder(t.create("r"), "C");
    t.step();
    // Quiet logs neither disabling nor destruction, so the list starts with C. A component added
    // after the removal goes to the end of each walk.
    EXPECT_EQ(calls, (Calls{"C.create", "C.enable", "C.first", "A.frame", "H.frame", "B.frame", "C.frame",
                            "A.late", "H.late", "B.late", "C.late"}));
}

TEST_F(ComponentTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    auto& r = recorder(t.create("bad"), "A");
    recorder(t.create("good"), "B");
    r.throwInFrame = true;
    t.step(2);
    // A throws in each frame, yet B.frame follows and A.late is still called. The failing
    // component is not switched off either: A.frame appears again in the second frame.
    EXPECT_EQ(calls, (Calls{"A.create", "A.enable", "B.create", "B.enable", "A.first", "B.first", "A.frame",
                            "B.frame", "A.late", "B.late", "A.frame", "B.frame", "A.late", "B.late"}));
    auto errors = log.texts(LogLevel::Exception);
    ASSERT_EQ(errors.size(), 2u);
    // Checked in two parts, so that whatever stands before the class name in the message does not
    // matter.
    EXPECT_NE(errors[0].find("onFrame of"), std::string::npos);
    EXPECT_NE(errors[0].find("Recorder on 'bad': frame failed"), std::string::npos);
}

TEST_F(ComponentTest, DeferredDestroyWaitsForTheEndOfTheFrame) {
    auto& victim = t.create("victim");
    recorder(victim, "V");
    auto& killer = recorder(t.create("killer"), "K");
    // A Ref tests false once its object is destroyed, which lets the test ask about the victim
    // without touching freed memory.
    Ref<SceneObject> ref(victim);
    t.step();
    calls.clear();

    killer.onceInFrame = [&] {
        t.scene().destroy(victim);
        EXPECT_TRUE(ref) << "still alive until the end of the frame";
    };
    t.step();
    // V comes before K in order, so V.frame had run when the destroy was asked. V.late still
    // follows, and the disable and destroy hooks wait until the late walk is over.
    EXPECT_EQ(calls, (Calls{"V.frame", "K.frame", "V.late", "K.late", "V.disable", "V.destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(t.scene().objectCount(), 1u);
}

TEST_F(ComponentTest, DestroyNowRunsHooksAtOnceForTheWholeTree) {
    auto& root = t.create("root");
    auto& child = t.create("child", &root);
    recorder(root, "R");
    recorder(child, "C");
    Ref<SceneObject> childRef(child);
    Ref<Recorder> componentRef(child.getComponent<Recorder>());
    calls.clear();

    t.scene().destroyNow(root);
    // The tree is passed twice, parent before child: everything is disabled first, then destroyed.
    // An onDestroy hook thus finds the rest of its tree already disabled.
    EXPECT_EQ(calls, (Calls{"R.disable", "C.disable", "R.destroy", "C.destroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_TRUE(componentRef == nullptr);
    EXPECT_TRUE(t.scene().roots().empty());
    // A further frame makes the walks run over what is left, now that the components are gone.
    t.step();
}

TEST_F(ComponentTest, DestroyingOneComponentLeavesItsObject) {
    auto& o = t.create("o");
    auto& a = recorder(o, "A");
    recorder(o, "B");
    calls.clear();
    // Given a component and not an object, destroyNow removes that one alone.
    t.scene().destroyNow(a);
    EXPECT_EQ(calls, (Calls{"A.disable", "A.destroy"}));
    ASSERT_NE(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(o.getComponent<Recorder>()->tag, "B");
}

TEST_F(ComponentTest, AppPauseAskedDuringAFrameArrivesAfterIt) {
    auto& r = recorder(t.create("o"), "A");
    t.step();
    calls.clear();
    // A request made inside a frame is kept until the late hooks are done, so a component does not
    // see a pause between its own onFrame and onLateFrame.
    r.onceInFrame = [&] { t.engine.setAppPaused(true); };
    t.step();
    EXPECT_EQ(calls, (Calls{"A.frame", "A.late", "A.pause"}));
    calls.clear();

    // The engine is paused already, so going to the background changes nothing and must not
    // deliver a second pause.
    t.backend.sendToBackground();
    t.backend.step(3);
    EXPECT_TRUE(calls.empty()) << "no frames run in the background, and a second pause is not delivered";
    t.backend.bringToForeground();
    EXPECT_EQ(calls, (Calls{"A.resume"}));
    calls.clear();
    t.backend.bringToForeground();
    EXPECT_TRUE(calls.empty()) << "a resume without a pause is not delivered";
}

TEST_F(ComponentTest, SeveralPauseStatesAskedInOneFrameArriveInOrderAfterIt) {
    struct Case {
        std::vector<bool> asked;
        Calls expected;
    };
    // Requests are compared with the state before them. In true, true, false the second true
    // changes nothing and is dropped; in false, true the leading false is dropped because the app
    // was running. Real changes are delivered one by one and are not merged into the last state.
    const Case cases[] = {
        {{true, false}, {"A.frame", "A.late", "A.pause", "A.resume"}},
        {{true, true, false}, {"A.frame", "A.late", "A.pause", "A.resume"}},
        {{true, false, true}, {"A.frame", "A.late", "A.pause", "A.resume", "A.pause"}},
        {{false, true}, {"A.frame", "A.late", "A.pause"}},
    };
    auto& r = recorder(t.create("o"), "A");
    t.step();
    for (const auto& c : cases) {
        // The third case leaves the app paused. This puts it back to running, and the clear below
        // drops the resume hook that may come with it.
        t.engine.setAppPaused(false);
        calls.clear();
        r.onceInFrame = [&] {
            for (bool paused : c.asked) t.engine.setAppPaused(paused);
        };
        t.step();
        EXPECT_EQ(calls, c.expected) << testing::PrintToString(c.asked);
        EXPECT_EQ(t.engine.appPaused(), c.asked.back());
    }
}

TEST_F(ComponentTest, FindsComponentsInChildrenDepthFirst) {
    auto& root = t.create("root");
    auto& hidden = t.create("hidden", &root);
    auto& shown = t.create("shown", &root);
    auto& deep = t.create("deep", &hidden);
    // hidden stands before shown, so a depth-first search meets deep first. With inactive objects
    // left out it must pass over that branch and give shown.
    hidden.setActive(false);
    recorder(deep, "deep");
    recorder(shown, "shown");

    ASSERT_NE(root.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Recorder>()->tag, "shown");
    EXPECT_EQ(root.getComponentInChildren<Recorder>(true)->tag, "deep");
    EXPECT_EQ(root.getComponentsInChildren<Recorder>(true).size(), 2u);
    // The search upwards begins at the object itself, and finds its component although the object
    // is inactive through its parent.
    EXPECT_EQ(deep.getComponentInParent<Recorder>()->tag, "deep");
    EXPECT_EQ(root.find("hidden/deep"), &deep);
    EXPECT_EQ(root.find("hidden/missing"), nullptr);
}

TEST_F(ComponentTest, ReparentingIntoOwnDescendantIsRefused) {
    LogCapture log;
    auto& a = t.create("a");
    auto& b = t.create("b", &a);
    // b is a child of a, so this would close a loop. The call changes neither parent and logs one
    // error.
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

TEST_F(ComponentTest, SiblingOrderIsKeptAndChangeable) {
    auto& p = t.create("p");
    auto& a = t.create("a", &p);
    auto& b = t.create("b", &p);
    auto& c = t.create("c", &p);
    // The order goes from a, b, c to c, a, b. Index 99 is then cut to the last place, 2, giving a,
    // b, c, and moving a to the end gives b, c, a.
    c.setAsFirstSibling();
    EXPECT_EQ(p.children(), (std::vector<SceneObject*>{&c, &a, &b}));
    c.setSiblingIndex(99);
    EXPECT_EQ(c.siblingIndex(), 2);
    a.setAsLastSibling();
    EXPECT_EQ(p.children(), (std::vector<SceneObject*>{&b, &c, &a}));
}

}  // namespace

namespace {

// A component whose hooks run what a test gives them, once each.
struct Hooks : Component {
    std::function<void()> disable, destroy;

protected:
    void onDisable() override {
        // Taken out of the member before it is called, because the function may destroy this very
        // component. Run from the member, it would be freed while still executing.
        if (disable) std::exchange(disable, nullptr)();
    }
    void onDestroy() override {
        if (destroy) std::exchange(destroy, nullptr)();
    }
};

// A component that destroys itself at once in onDisable must not make its neighbours miss
// theirs, nor leave their sequences running on an object that is inactive or gone.
TEST_F(ComponentTest, ComponentDestroyingItselfInOnDisableHidesNoNeighbour) {
    enum class End { Deactivate, DestroyNow };
    struct Case {
        End end;
        Calls expected;
    };
    const Case cases[] = {
        {End::Deactivate, {"B.disable", "C.disable"}},
        {End::DestroyNow, {"B.disable", "C.disable", "B.destroy", "C.destroy"}},
    };
    int ticks = 0;
    // The lambda is a coroutine and reaches ticks through its closure, so the closure must outlive
    // the sequences it starts. That is why it is a named variable outside the loop and not a
    // temporary.
    auto ticker = [&]() -> Sequence {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    };
    for (const auto& c : cases) {
        const int row = static_cast<int>(c.end);
        auto& o = t.create("o");
        Ref<SceneObject> alive(o);
        auto& a = o.addComponent<Hooks>();
        // a goes away while its object is still telling its components that they are disabled. B
        // and C come after it and must still get their call.
        a.disable = [&] { t.scene().destroyNow(a); };
        auto& b = recorder(o, "B");
        auto& cc = recorder(o, "C");
        ticks = 0;
        b.startSequence(ticker());
        cc.startSequence(ticker());
        calls.clear();
        if (c.end == End::Deactivate)
            o.setActive(false);
        else
            t.scene().destroyNow(o);
        EXPECT_EQ(calls, c.expected) << row;
        t.step(2);
        // Both sequences take their first step inside startSequence, which makes 2. The two frames
        // since then must add nothing.
        EXPECT_EQ(ticks, 2) << row << ": no sequence steps after the end";
        EXPECT_EQ(t.engine.sequences().runningCount(), 0u) << row;
        // After Deactivate the object still exists and is removed here; after DestroyNow the Ref
        // is empty and o must not be touched.
        if (alive) t.scene().destroyNow(o);
    }
}

// While a tree is being destroyed at once, its hooks may try to hang new objects on a node not
// reached yet, or move objects in or out. The dying tree takes nothing and gives nothing up.
TEST_F(ComponentTest, DyingTreeTakesNoNewChildrenAndGivesNoneUp) {
    enum class Move { CreateUnder, ReparentIn, ReparentOut, AddComponent };
    for (Move move : {Move::CreateUnder, Move::ReparentIn, Move::ReparentOut, Move::AddComponent}) {
        const int row = static_cast<int>(move);
        LogCapture log;
        // root holds first and later, while outside holds stray. Disabling reaches first before
        // later, so the hook on first acts on a node that is dying but has not had its turn.
        auto& root = t.create("root");
        auto& first = t.create("first", &root);
        auto& later = t.create("later", &root);
        auto& outside = t.create("outside");
        auto& stray = t.create("stray", &outside);
        Ref<SceneObject> moved;
        Ref<Component> added;
        auto& hook = first.addComponent<Hooks>();
        hook.disable = [&] {
            switch (move) {
                case Move::CreateUnder:
                    // The creation is not refused outright: the object is made, but as a root
                    // instead of a child of later, as checked below.
                    moved = Ref<SceneObject>(t.scene().create("spawned", &later));
                    break;
                case Move::ReparentIn:
                    moved = Ref<SceneObject>(stray);
                    stray.setParent(&later);
                    break;
                case Move::ReparentOut:
                    moved = Ref<SceneObject>(later);
                    later.setParent(&outside);
                    break;
                case Move::AddComponent:
                    // A reference comes back here too, but the component gets no hook and is gone
                    // together with the tree.
                    added = Ref<Component>(recorder(later, "late"));
                    break;
            }
        };
        calls.clear();
        t.scene().destroyNow(root);
        // Runs frames after the destruction, so that a component wrongly left in the walks would
        // show up in calls.
        t.step(2);
        EXPECT_EQ(log.count(LogLevel::Error), 1u) << row << ": the refusal is said";
        EXPECT_TRUE(calls.empty()) << row << ": nothing wakes on a dying tree";
        switch (move) {
            case Move::CreateUnder:
                ASSERT_TRUE(moved) << row;
                EXPECT_EQ(moved->parent(), nullptr) << row;
                // Being a root, the new object did not die with the tree and has to be removed
                // before the next round.
                t.scene().destroyNow(*moved);
                break;
            case Move::ReparentIn:
                ASSERT_TRUE(moved) << row;
                EXPECT_EQ(moved->parent(), &outside) << row;
                break;
            case Move::ReparentOut:
                // later died with root in spite of the attempted move, and outside still has stray
                // as its one child.
                EXPECT_FALSE(moved) << row;
                EXPECT_TRUE(outside.children() == std::vector<SceneObject*>{&stray}) << row;
                break;
            case Move::AddComponent:
                EXPECT_FALSE(added) << row;
                break;
        }
        t.scene().destroyNow(outside);
        t.step();
    }
}

TEST_F(ComponentTest, ChildMadeByADyingParentsHookOutlivesIt) {
    struct Spawner : Component {
        Ref<SceneObject>* out = nullptr;
        // Asks for a child of its own object while that object is being destroyed. The result is
        // stored through out because the component itself does not outlive the hook.
        void onDestroy() override { *out = Ref<SceneObject>(scene().create("orphan", &sceneObject())); }
    };
    Ref<SceneObject> spawned;
    auto& parent = t.create("parent");
    parent.addComponent<Spawner>().out = &spawned;
    t.scene().destroyNow(parent);
    // The new object has to survive a following frame as well, not just the call that destroyed
    // its parent.
    t.step();
    ASSERT_TRUE(spawned) << "the new object is a root, not a child of the dead parent";
    EXPECT_EQ(spawned->parent(), nullptr);
}

}  // namespace
