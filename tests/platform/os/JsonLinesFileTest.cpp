/*
 * Appends JSON objects through JsonLinesFile and reads the file back to check the time stamp,
 * order, flushing and text repair. Two further tests cover a path that cannot be written and an
 * empty path, where append must return quietly.
 */
#include "platform/os/JsonLinesFile.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "platform/os/ReadLines.h"
#include "support/TempFolder.h"

using platform::JsonLinesFile;
using platform::test::readJsonLines;

namespace {

class JsonLinesFileTest : public ::testing::Test {
protected:
    // The fixed clock is global and would otherwise carry over into later tests.
    ~JsonLinesFileTest() override { engine::WallClock::reset(); }
    engine::test::TempFolder dir;
};

nlohmann::ordered_json fields(const std::string& event) {
    nlohmann::ordered_json j;
    j["event"] = event;
    return j;
}

}  // namespace

TEST_F(JsonLinesFileTest, AppendsOneStampedLineEachInOrderAndKeepsEarlierSessions) {
    using namespace std::chrono;
    // 1714566600250 ms after the epoch is 2024-05-01 12:30:00.250 UTC, the stamp expected in the
    // first line below.
    engine::WallClock::setFixed(system_clock::time_point(milliseconds(1714566600250)));
    auto path = dir / "state" / "events.jsonl";
    {
        // The inner scope closes the first writer, so the second one opens a file that already
        // holds two lines and must add to it.
        JsonLinesFile file(path);
        file.append(fields("a"));
        file.append(fields("b"));
    }
    JsonLinesFile again(path);
    again.append(fields("c"));

    auto lines = readJsonLines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].dump(), R"({"time":"2024-05-01T12:30:00.250Z","event":"a"})");
    EXPECT_EQ(lines[1]["event"], "b");
    EXPECT_EQ(lines[2]["event"], "c");
}

TEST_F(JsonLinesFileTest, EachLineIsOnDiskAsSoonAsItIsAppended) {
    auto path = dir / "events.jsonl";
    JsonLinesFile file(path);
    // The writer is still open when the lines are counted, so the line cannot owe its presence to
    // a flush in the destructor.
    file.append(fields("first"));
    EXPECT_EQ(platform::test::countLines(path), 1u);
}

TEST_F(JsonLinesFileTest, TextThatIsNotUtf8IsWrittenWithReplacementsNotDropped) {
    auto path = dir / "events.jsonl";
    JsonLinesFile file(path);
    // The literal is split because the b of "byte" is a hex digit and would be read as part of the
    // \xff escape.
    file.append(fields(std::string("bad\xff") + "byte"));
    auto lines = readJsonLines(path);
    ASSERT_EQ(lines.size(), 1u);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character.
    EXPECT_EQ(lines[0]["event"],
              "bad\xEF\xBF\xBD"
              "byte");
}

TEST_F(JsonLinesFileTest, AFileThatCannotBeWrittenIsReportedOnceAndNeverThrows) {
    engine::LogCapture log;
    std::filesystem::create_directories(dir / "taken.jsonl");  // a folder where the file should be
    JsonLinesFile file(dir / "taken.jsonl");
    file.append(fields("a"));
    file.append(fields("b"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(file.linesWritten(), 0);
}

TEST_F(JsonLinesFileTest, AnEmptyPathWritesNothing) {
    JsonLinesFile file{std::filesystem::path()};
    EXPECT_FALSE(file.enabled());
    file.append(fields("a"));
    EXPECT_TRUE(dir.names().empty());
}
