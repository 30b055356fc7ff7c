/*
 * Pins down how a Ref behaves over the life of its object: it compares and hashes by id, turns
 * false once the object is destroyed, and still matches after conversion to a base type. Each test
 * builds its own TestEngine, so no object carries over to the next.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

TEST(RefTest, EmptyAndLive) {
    TestEngine t;
    Ref<SceneObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_EQ(empty.id(), 0u);

    auto& o = t.create("o");
    Ref<SceneObject> a(o), b(&o);
    EXPECT_TRUE(a);
    EXPECT_EQ(a.get(), &o);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(std::hash<Ref<SceneObject>>{}(a), std::hash<Ref<SceneObject>>{}(b));
}

TEST(RefTest, NewObjectAtTheSameAddressIsNotTakenForTheOldOne) {
    TestEngine t;
    auto& first = t.create("first");
    const void* address = &first;
    Ref<SceneObject> old(first);
    uint64_t oldId = old.id();
    t.scene().destroyNow(first);
    t.step();  // frees the object's memory

    // Allocate until the allocator hands the same address out again.
    Ref<SceneObject> reused;
    // Whether the address comes back is up to the allocator, so the loop gives up after 1000
    // tries, and the checks under `if (reused)` are skipped when it never does.
    for (int i = 0; i < 1000 && !reused; ++i) {
        auto& o = t.create("again");
        if (&o == address) reused = Ref<SceneObject>(o);
    }
    EXPECT_FALSE(old);
    EXPECT_EQ(old.id(), oldId) << "a dead Ref keeps its id";
    if (reused) {
        EXPECT_FALSE(old == reused);
        EXPECT_EQ(old.get(), nullptr);
    }
}

TEST(RefTest, ComponentRefConvertsToBaseAndHashesById) {
    TestEngine t;
    struct Thing : Component {};
    auto& o = t.create("o");
    Ref<Thing> thing(o.addComponent<Thing>());
    Ref<Component> base(thing);
    EXPECT_TRUE(base == thing);
    std::unordered_set<Ref<Component>> set{base};
    EXPECT_EQ(set.count(Ref<Component>(thing)), 1u);
    t.scene().destroyNow(o);
    EXPECT_FALSE(base);
    EXPECT_FALSE(thing);
}
