/*
 * Tests a pool that keeps a list of copies for each template and hands out the first one that is
 * not visible in the scene. There is no call to return a copy: deactivating it, or an object above
 * it, makes it free again. A small scene with a counting template lets the tests tell reuse from
 * building, since the counter moves only when a new copy is made. The tests also cover what the
 * pool does with moved, destroyed, gathered and replaced copies and with an empty template handle.
 */
#include "foundation/util/PrefabPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEngine.h"

using namespace foundation;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestEngine;

namespace {

// Shared setup, made afresh in each test. The template's function captures this object's address,
// so the object must not be copied or moved while the template is in use.
struct PoolScene {
    PoolScene() {
        poolParent = &t.create("pool");
        // The parent sits away from the origin so that keeping the local placement and keeping the
        // world placement give different results: a copy at local x = 1 is at world x = 101.
        poolParent->transform().setPosition({100, 0, 0});
        elsewhere = &t.create("elsewhere");
        bubble = Prefab([this](engine::Scene& scene) -> SceneObject& {
            // The counter makes names unique, from "bubble0" upwards, and records how many copies
            // were really built.
            auto& root = scene.create("bubble" + std::to_string(built++));
            root.transform().setLocalPosition({1, 2, 3});
            scene.create("label", &root);
            return root;
        });
    }

    TestEngine t;
    SceneObject* poolParent;
    SceneObject* elsewhere;
    int built = 0;
    Prefab bubble;
};

}  // namespace

TEST(PrefabPoolTest, WarmCopiesAreHandedOutInOrderThenTheListGrows) {
    PoolScene s;
    PrefabPool pool(&s.poolParent->transform());
    pool.warmup(s.bubble, 2);
    ASSERT_EQ(s.built, 2);
    // This takes its own copy of the list, so the order can still be compared after the pool's
    // list has grown.
    auto warm = pool.instances(s.bubble);
    for (auto* copy : warm) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->parent(), s.poolParent);
        EXPECT_EQ(copy->transform().localPosition(), Vec3(1, 2, 3));  // local placement kept
    }

    SceneObject* first = pool.getInstance(s.bubble);
    SceneObject* second = pool.getInstance(s.bubble);
    EXPECT_EQ(first, warm[0]);
    EXPECT_EQ(second, warm[1]);
    EXPECT_TRUE(first->activeSelf() && second->activeSelf());

    // Both warm copies are active now, so the pool has to build a third, which it appends to the
    // list.
    SceneObject* third = pool.getInstance(s.bubble);
    EXPECT_EQ(s.built, 3);
    EXPECT_TRUE(third->activeInHierarchy());
    EXPECT_EQ(third->parent(), s.poolParent);
    EXPECT_EQ(pool.instances(s.bubble), (std::vector<SceneObject*>{first, second, third}));

    // A user hands a copy back by deactivating it.
    second->setActive(false);
    // The search goes by state, not by turn: the middle copy is the only free one, so it is
    // returned and nothing is built.
    EXPECT_EQ(pool.getInstance(s.bubble), second);
    EXPECT_EQ(s.built, 3);
}

TEST(PrefabPoolTest, DeactivateAllTakesEveryCopyBackUnderTheParent) {
    PoolScene s;
    PrefabPool pool(&s.poolParent->transform());
    pool.warmup(s.bubble, 2);
    SceneObject* first = pool.getInstance(s.bubble);
    // A user may move a copy elsewhere; the pool still knows it through its list, not through its
    // parent.
    first->setParent(s.elsewhere, false);
    pool.getInstance(s.bubble);

    pool.deactivateAll(s.bubble);
    for (auto* copy : pool.instances(s.bubble)) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->parent(), s.poolParent);
    }
    SceneObject* again = pool.getInstance(s.bubble);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->parent(), s.poolParent);
    // Going back under the pool's parent leaves the local placement alone, so the copy is where
    // the template put it.
    EXPECT_EQ(again->transform().localPosition(), Vec3(1, 2, 3));

    // Neither call has a list to work on, and both must pass without effect.
    pool.deactivateAll(Prefab());  // no template
    pool.deactivateAll(
        Prefab([](engine::Scene& sc) -> SceneObject& { return sc.create("x"); }));  // not pooled
}

TEST(PrefabPoolTest, ACopyUnderAnInactiveParentCountsAsFree) {
    PoolScene s;
    PrefabPool pool(&s.poolParent->transform());
    pool.warmup(s.bubble, 1);
    SceneObject* copy = pool.getInstance(s.bubble);
    copy->setParent(s.elsewhere, false);
    // The copy's own flag stays on, but it is no longer visible in the hierarchy, and that is what
    // the pool looks at. Hiding a parent therefore frees every pooled copy below it, even one that
    // its user still holds.
    s.elsewhere->setActive(false);

    EXPECT_EQ(pool.getInstance(s.bubble), copy);  // handed out where it is
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->parent(), s.elsewhere);
    EXPECT_FALSE(copy->activeInHierarchy());
    EXPECT_EQ(s.built, 1);
}

TEST(PrefabPoolTest, WarmupReplacesTheListOnlyForAPositiveSize) {
    PoolScene s;
    PrefabPool pool(&s.poolParent->transform());
    pool.warmup(s.bubble, 2);
    auto before = pool.instances(s.bubble);
    // Zero and negative sizes leave the existing list and its copies as they are.
    pool.warmup(s.bubble, 0);
    pool.warmup(s.bubble, -3);
    EXPECT_EQ(pool.instances(s.bubble), before);
    EXPECT_EQ(s.built, 2);

    pool.warmup(s.bubble, 3);
    auto after = pool.instances(s.bubble);
    ASSERT_EQ(after.size(), 3u);
    // The old copies are still alive, so equal addresses could only mean that a copy was reused.
    for (auto* copy : after)
        for (auto* old : before) EXPECT_NE(copy, old);
    // The replaced copies stay in the scene, no longer known to the pool.
    for (auto* old : before) EXPECT_EQ(old->parent(), s.poolParent);
}

TEST(PrefabPoolTest, AnUnwarmedTemplateGetsAnActivePooledCopy) {
    PoolScene s;
    PrefabPool pool(&s.poolParent->transform());
    // Without a warmup the first request starts the list itself, and the copy comes back already
    // active.
    SceneObject* copy = pool.getInstance(s.bubble);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->parent(), s.poolParent);
    EXPECT_EQ(pool.instances(s.bubble), (std::vector<SceneObject*>{copy}));
}

TEST(PrefabPoolTest, TemplatesAreKeptApartAndAMissingOneIsIgnored) {
    PoolScene s;
    PrefabPool pool(&s.poolParent->transform());
    Prefab other([](engine::Scene& scene) -> SceneObject& { return scene.create("other"); });
    Prefab sameAsBubble = s.bubble;  // a copy of the handle is the same template
    pool.warmup(s.bubble, 1);
    pool.warmup(other, 1);
    // The lookup goes by the template behind the handle, so the copied handle finds the copy
    // warmed through the original.
    EXPECT_EQ(pool.getInstance(sameAsBubble)->name(), "bubble0");
    EXPECT_EQ(pool.getInstance(other)->name(), "other");

    // An empty handle yields null, and warming it creates no list.
    EXPECT_EQ(pool.getInstance(Prefab()), nullptr);
    pool.warmup(Prefab(), 3);
    EXPECT_TRUE(pool.instances(Prefab()).empty());
}

TEST(PrefabPoolTest, GatheredCopiesKeepTheirStateAndJoinTheList) {
    PoolScene s;
    PrefabPool pool(&s.poolParent->transform());
    // One object is active under a foreign parent and the other is an inactive root, so any change
    // of parent or state by the gathering would show.
    auto& a = s.t.create("a", s.elsewhere);
    auto& b = s.t.create("b");
    b.setActive(false);
    pool.gatherPrefabs(s.bubble, {&a});
    pool.gatherPrefab(s.bubble, &b);
    EXPECT_EQ(pool.instances(s.bubble), (std::vector<SceneObject*>{&a, &b}));
    EXPECT_EQ(a.parent(), s.elsewhere);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_EQ(pool.getInstance(s.bubble), &b);  // a is in use
    // Gathered objects alone served the request, so the template was never run.
    EXPECT_EQ(s.built, 0);
}

TEST(PrefabPoolTest, ACopyDestroyedBySomeoneElseIsNeverHandedOut) {
    PoolScene s;
    PrefabPool pool(&s.poolParent->transform());
    pool.warmup(s.bubble, 2);
    auto warm = pool.instances(s.bubble);
    // From here on the first pointer refers to a destroyed object and must not be used; the checks
    // below compare only with the second.
    s.t.scene().destroyNow(*warm[0]);
    EXPECT_EQ(pool.getInstance(s.bubble), warm[1]);
    // The list may still contain the destroyed copy, so taking everything back has to pass over it
    // as well.
    pool.deactivateAll(s.bubble);
    EXPECT_EQ(pool.getInstance(s.bubble), warm[1]);
}

TEST(PrefabPoolTest, WithoutAParentCopiesAreRoots) {
    PoolScene s;
    // A null parent is allowed, and new copies are then left at the top level of the scene.
    PrefabPool pool(nullptr);
    SceneObject* copy = pool.getInstance(s.bubble);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), nullptr);
}

namespace {

// A template wires its fields after adding components; they must wake to the wired values,
// under the pool's parent.
TEST(PrefabPoolWakeTest, CopiesWakeAfterTheTemplateIsWiredAndParented) {
    struct Reader : engine::Component {
        int field = 0;
        // The starting value -1 separates a component that never woke from one that woke too early
        // and saw the unset 0.
        int seen = -1;
        engine::SceneObject* parentAtWake = nullptr;
        void onCreate() override {
            seen = field;
            parentAtWake = sceneObject().parent();
        }
    };
    testing_support::TestEngine t;
    auto& holder = t.create("holder");
    PrefabPool pool(&holder.transform());
    Prefab prefab([](engine::Scene& scene) -> engine::SceneObject& {
        auto& o = scene.create("copy");
        // The field is assigned only after the component has been added, so waking during the add
        // would record 0 instead of 7.
        o.addComponent<Reader>().field = 7;
        return o;
    });
    auto* copy = pool.getInstance(prefab);
    ASSERT_NE(copy, nullptr);
    auto* reader = copy->getComponent<Reader>();
    EXPECT_EQ(reader->seen, 7);
    EXPECT_EQ(reader->parentAtWake, &holder);
}

}  // namespace
