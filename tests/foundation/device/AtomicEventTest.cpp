/*
 * Checks that an AtomicEvent runs its handlers in the order added, hands out a token by which each
 * can be removed, and accepts changes while it is running. The first two tests work on one thread;
 * the last adds and removes from four threads at once and compares the final counts.
 */
#include "foundation/device/AtomicEvent.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace foundation;

namespace {

TEST(AtomicEventTest, HandlersRunInTheOrderAddedUntilRemoved) {
    AtomicEvent<int> event;
    std::vector<int> seen;
    auto first = event.add([&](int v) { seen.push_back(v); });
    event.add([&](int v) { seen.push_back(v * 10); });
    event.invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));

    EXPECT_TRUE(event.remove(first));
    EXPECT_FALSE(event.remove(first)) << "already gone";
    // Zero is refused while a handler is still registered, so a token variable can start at 0 and
    // mean "none yet".
    EXPECT_FALSE(event.remove(0));
    event.invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{2, 20, 30}));
}

TEST(AtomicEventTest, AHandlerMayRemoveItselfWhileTheEventRuns) {
    AtomicEvent<> event;
    int calls = 0;
    // Captured by reference and so declared before add: the handler reads it only when the event
    // runs, after add has stored the token.
    AtomicEvent<>::Token self = 0;
    self = event.add([&] {
        ++calls;
        event.remove(self);
    });
    event.invoke();
    event.invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.count(), 0u);
}

// Without the compare-and-swap, concurrent changes would lose each other's handlers.
TEST(AtomicEventTest, ChangesFromManyThreadsAreNeverLost) {
    AtomicEvent<> event;
    constexpr int threads = 4;
    constexpr int perThread = 200;
    // Sized up front: each worker appends only to its own inner vector, so the tokens need no
    // lock.
    std::vector<std::vector<AtomicEvent<>::Token>> tokens(threads);
    {
        // A jthread joins in its destructor, so the closing brace waits for the workers before the
        // count is read: 4 * 200 = 800.
        std::vector<std::jthread> workers;
        for (int i = 0; i < threads; ++i)
            workers.emplace_back([&, i] {
                for (int n = 0; n < perThread; ++n)
                    tokens[static_cast<size_t>(i)].push_back(event.add([] {}));
            });
    }
    EXPECT_EQ(event.count(), static_cast<size_t>(threads * perThread));
    {
        std::vector<std::jthread> workers;
        for (int i = 0; i < threads; ++i)
            workers.emplace_back([&, i] {
                for (auto token : tokens[static_cast<size_t>(i)]) EXPECT_TRUE(event.remove(token));
            });
        event.invoke();  // meanwhile, on this thread
    }
    EXPECT_EQ(event.count(), 0u);
}

}  // namespace
