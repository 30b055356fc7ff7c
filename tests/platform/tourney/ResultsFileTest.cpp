/*
 * Checks that a results file grows by one JSON line per append, that earlier bytes stay as they
 * were, and that readLast returns the newest complete result. The file tests each use their own
 * temporary folder and look at the raw bytes as well as at readLast, so a fault shared by writer
 * and reader would still show. The last test pins the UTC time text and needs no file.
 */
#include "platform/tourney/ResultsFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"

using platform::ResultsFile;

namespace {
// A tail without a newline still counts as a line, while a closing newline adds no empty one:
// "a\nb" and "a\nb\n" both give two entries. The crash test relies on this to see the cut line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}
}  // namespace

TEST(ResultsFileTest, EachAppendAddsOneLineAndLeavesEarlierOnesAsTheyWere) {
    engine::test::TempFolder folder;
    ResultsFile file(folder / "results.jsonl");
    // Nothing has been written yet, and a missing file reads as no result rather than as a
    // failure.
    EXPECT_EQ(file.readLast(), std::nullopt);

    file.append({"k-points", 734, "2024-05-01T12:00:00.000Z"});
    std::string first = engine::test::readBytes(file.path());
    // Pins the exact bytes: the key order, a whole score written as 734.0, and the closing
    // newline.
    EXPECT_EQ(first, "{\"matchId\":\"k-points\",\"score\":734.0,\"utc\":\"2024-05-01T12:00:00.000Z\"}\n");

    file.append({"k-cash", 12.5, "2024-05-01T12:10:00.000Z"});
    std::string both = engine::test::readBytes(file.path());
    EXPECT_EQ(both.substr(0, first.size()), first);
    EXPECT_EQ(lines(both).size(), 2u);
    EXPECT_EQ(file.readLast(), (ResultsFile::Line{"k-cash", 12.5, "2024-05-01T12:10:00.000Z"}));
}

TEST(ResultsFileTest, ScoresAreWrittenSoTheyReadBackExactly) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the literal is already rounded
    // to 9007199254740992 before it is written. 5e-324 is the smallest positive double.
    const double scores[] = {
        734, 0.1, 12.600000381469727 /* 12.6f */, -3.75, 1e300, 5e-324, 9007199254740993.0};
    engine::test::TempFolder folder;
    ResultsFile file(folder / "results.jsonl");
    for (double score : scores) {
        file.append({"m", score, "t"});
        auto last = file.readLast();
        ASSERT_TRUE(last);
        EXPECT_EQ(last->score, score) << score;
    }
    auto all = lines(engine::test::readBytes(file.path()));
    ASSERT_EQ(all.size(), std::size(scores));
    // Reads the same lines again through the JSON parser, so exactness does not rest on readLast
    // alone.
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(nlohmann::json::parse(all[i])["score"].get<double>(), scores[i]) << all[i];
}

TEST(ResultsFileTest, ALineACrashCutShortIsSkippedAndTheNextResultStartsItsOwnLine) {
    engine::test::TempFolder folder;
    ResultsFile file(folder / "results.jsonl");
    file.append({"a", 1, "t1"});
    std::string whole = engine::test::readBytes(file.path());
    // Cuts the second record inside a key and leaves no newline after it, as an interrupted write
    // would.
    engine::test::writeBytes(file.path(), whole + "{\"matchId\":\"b\",\"sco");
    EXPECT_EQ(file.readLast(), (ResultsFile::Line{"a", 1, "t1"}));

    file.append({"c", 3, "t3"});
    auto all = lines(engine::test::readBytes(file.path()));
    // The append has to end the cut line first. Otherwise "c" would be glued to the fragment,
    // giving two lines and an unreadable last one.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1], "{\"matchId\":\"b\",\"sco");
    EXPECT_EQ(file.readLast(), (ResultsFile::Line{"c", 3, "t3"}));
}

TEST(ResultsFileTest, AScoreThatIsNotFiniteOrAFileThatCannotBeWrittenIsRefused) {
    engine::test::TempFolder folder;
    ResultsFile file(folder / "results.jsonl");
    EXPECT_THROW(file.append({"m", std::nan(""), "t"}), std::invalid_argument);
    EXPECT_THROW(file.append({"m", std::numeric_limits<double>::infinity(), "t"}), std::invalid_argument);
    // The score is refused before the file is created, so a rejected result leaves nothing behind.
    EXPECT_FALSE(std::filesystem::exists(file.path()));

    ResultsFile nowhere(folder / "no-such-folder" / "results.jsonl");
    try {
        nowhere.append({"m", 1, "t"});
        FAIL() << "an append into a missing folder succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "cannot save the result in " + nowhere.path().string() +
                                             ": open: No such file or directory");
    }
}

TEST(ResultsFileTest, TimesAreUtcWithMilliseconds) {
    using namespace std::chrono;
    struct Case {
        int64_t millis;
        const char* text;
    };
    // The -1 case needs rounding down: one millisecond before the epoch is second -1 plus 999 ms.
    // Truncating toward zero would give second 0 and a negative remainder.
    const Case cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1714564800123, "2024-05-01T12:00:00.123Z"},
        {-1, "1969-12-31T23:59:59.999Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResultsFile::formatUtc(system_clock::time_point(milliseconds(c.millis))), c.text)
            << c.millis;
}
