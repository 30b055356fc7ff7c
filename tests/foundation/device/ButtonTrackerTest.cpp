/*
 * Calls six pointer handlers of a ButtonTracker directly and compares the info line each one logs:
 * the handler's name, a separator and the name of the object the component sits on.
 */
#include "foundation/device/ButtonTracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/TestEngine.h"

using namespace foundation;
using engine::PointerEventData;
using testing_support::TestEngine;

namespace {

TEST(ButtonTrackerTest, LogsEachPointerEventWithItsObject) {
    TestEngine t;
    auto& tracker = t.create("playButton").addComponent<ButtonTracker>();
    PointerEventData data;
    struct Case {
        // Held as a closure so that one loop can call differently named methods on the same
        // tracker and data.
        std::function<void()> event;
        const char* line;
    };
    const Case cases[] = {
        {[&] { tracker.onBeginDrag(data); }, "onBeginDrag .... playButton"},
        {[&] { tracker.onDrag(data); }, "onDrag .... playButton"},
        {[&] { tracker.onEndDrag(data); }, "onEndDrag .... playButton"},
        {[&] { tracker.onPointerDown(data); }, "onPointerDown .... playButton"},
        {[&] { tracker.onPointerUp(data); }, "onPointerUp .... playButton"},
        {[&] { tracker.onPointerClick(data); }, "onPointerClick .... playButton"},
    };
    for (const auto& c : cases) {
        // A new capture for each case: the comparison with a one-element list then also fails if a
        // handler logs twice, and no earlier line is carried over.
        engine::LogCapture log;
        c.event();
        EXPECT_EQ(log.texts(engine::LogLevel::Info), (std::vector<std::string>{c.line}));
    }
}

}  // namespace
