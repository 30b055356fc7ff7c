/*
 * Checks how MatchFile turns JSON into MatchInfo records, and how it refuses bad input with a
 * single error string and no records. The tests on content call parse with text built in memory
 * and a file name that serves as the label in errors. The tests on the file system go through load
 * with a path, and expect that path in the error. Bad input is mostly table driven: a case pairs a
 * text with the full error expected, so rewording a message in the reader means changing the
 * tables here too.
 */
#include "platform/tourney/MatchFile.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

using platform::MatchFile;
using platform::MatchInfo;
using platform::MatchRules;
using platform::RuleValue;

namespace {

// Between them the two matches cover both kinds of entry: points without cash, and cash without
// points. The seeds are the two ends of the 32-bit unsigned range, and "description" is a key the
// reader must pass over without an error.
const char* goodFile = R"({
  "matches": [
    {"id": "k-points", "name": "Klondike Sprint", "seed": 4294967295,
     "rules": {"RoundTime": 300, "ScoreTimeRemain": 10, "Deck": "classic", "Bonus": 1.25},
     "cash": false, "entryPoints": 100, "description": "ignored"},
    {"id": "k-cash", "name": "Klondike Cash", "seed": 0, "rules": {}, "cash": true, "entryCash": "1.50"}
  ]
})";

// One match in a file, with `field` set to the raw JSON `value` (or removed when value is null).
std::string withField(const std::string& field, const char* value) {
    // These values make a valid match as they stand, so an error in a case comes from the one
    // field it replaced. They are raw JSON, which is why texts carry their own quotes.
    std::string fields[][2] = {{"id", "\"m1\""}, {"name", "\"Match\""},
                               {"seed", "7"},    {"rules", "{\"RoundTime\": 300}"},
                               {"cash", "true"}, {"entryCash", "\"2.00\""}};
    // Two good matches come first, so the match under test is matches[2]. That proves the index in
    // an error is counted and not fixed at 0, and the id "x" gives the duplicate id case something
    // to clash with at matches[1].
    std::string text =
        "{\"matches\": [{\"id\": \"m0\", \"name\": \"First\", \"seed\": 1, \"rules\": {}, \"cash\": false},"
        " {\"id\": \"x\", \"name\": \"Second\", \"seed\": 2, \"rules\": {}, \"cash\": false}, {";
    // Cleared only once a field has been written. When "id" is the field removed, "name" then
    // comes first and gets no comma before it.
    bool first = true;
    for (auto& [name, raw] : fields) {
        // The value goes in unchecked, so a case can slip in more keys: 7, "seed": 8 for the seed
        // yields an object with "seed" twice.
        std::string v = name == field ? (value ? value : "") : raw;
        if (name == field && !value) continue;
        text += (first ? "" : ", ") + ("\"" + name + "\": ") + v;
        first = false;
    }
    return text + "}]}";
}

}  // namespace

TEST(MatchFileTest, AGoodFileGivesEveryMatchWithItsRulesInFileOrder) {
    auto result = MatchFile::parse(goodFile, "matches.json");
    // An ASSERT, because the lines below index into the list and must not run on an empty one.
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.matches.size(), 2u);

    MatchRules rules;
    rules.set("RoundTime", RuleValue::number(300));
    rules.set("ScoreTimeRemain", RuleValue::number(10));
    rules.set("Deck", RuleValue::text("classic"));
    rules.set("Bonus", RuleValue::number(1.25));
    MatchInfo points{"k-points", "Klondike Sprint", 4294967295u, rules, false, std::nullopt, 100};
    EXPECT_EQ(result.matches[0], points);
    std::vector<std::string> order;
    // Walks the rules to pin their order by itself. A container sorted by name would put "Bonus"
    // first here, where the file has it last.
    for (const auto& [name, value] : result.matches[0].rules) order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"RoundTime", "ScoreTimeRemain", "Deck", "Bonus"}));

    MatchInfo cash{"k-cash", "Klondike Cash", 0, {}, true, std::string("1.50"), std::nullopt};
    EXPECT_EQ(result.matches[1], cash);
    // 1.5 has an exact binary form, so comparing doubles for equality is sound here.
    EXPECT_EQ(result.matches[1].entryCashAmount(), 1.5);
}

TEST(MatchFileTest, EachKindOfBadInputGivesOneErrorNamingTheFileAndTheField) {
    struct Case {
        std::string text;
        const char* error;
    };
    // Lines and columns count from 1, and a text that ends too soon is reported one past its last
    // character: the second line of the cut-off case has 13 characters, so column 14. The numeric
    // cases sit just outside a limit. 4294967296 is one more than a 32-bit seed holds,
    // 92233720368547758.08 is one hundredth more than fits a signed 64-bit count of hundredths,
    // and 1e309 is past the largest double, about 1.8e308.
    const Case cases[] = {
        {"matches: none", "f.json: not valid JSON at line 1, column 1"},
        {"{\"matches\": [\n  {\"id\": \"a\",",
         "f.json: not valid JSON: it ends too soon (line 2, column 14)"},
        {"", "f.json: not valid JSON: it ends too soon (line 1, column 1)"},
        {"[1, 2]", "f.json: must be an object with a list of matches"},
        {"{}", "f.json: matches: missing"},
        {"{\"matches\": {}}", "f.json: matches: must be a list"},
        {"{\"matches\": [3]}", "f.json: matches[0]: must be an object"},
        {withField("id", nullptr), "f.json: matches[2].id: missing"},
        {withField("id", "\"\""), "f.json: matches[2].id: must be a text that is not empty"},
        {withField("id", "12"), "f.json: matches[2].id: must be a text that is not empty"},
        {withField("id", "\"x\""), "f.json: matches[2].id: \"x\" is already the id of matches[1]"},
        {withField("name", nullptr), "f.json: matches[2].name: missing"},
        {withField("name", "[]"), "f.json: matches[2].name: must be a text"},
        {withField("seed", nullptr), "f.json: matches[2].seed: missing"},
        {withField("seed", "-1"), "f.json: matches[2].seed: must be a whole number from 0 to 4294967295"},
        {withField("seed", "4294967296"),
         "f.json: matches[2].seed: must be a whole number from 0 to 4294967295"},
        {withField("seed", "1.5"), "f.json: matches[2].seed: must be a whole number from 0 to 4294967295"},
        {withField("seed", "\"7\""), "f.json: matches[2].seed: must be a whole number from 0 to 4294967295"},
        {withField("rules", nullptr), "f.json: matches[2].rules: missing"},
        {withField("rules", "[300]"), "f.json: matches[2].rules: must be a table of rule names and values"},
        {withField("rules", "{\"Deck\": \"a\", \"RoundTime\": true}"),
         "f.json: matches[2].rules.RoundTime: must be a number or a text"},
        {withField("rules", "{\"RoundTime\": null}"),
         "f.json: matches[2].rules.RoundTime: must be a number or a text"},
        {withField("rules", "{\"RoundTime\": [300]}"),
         "f.json: matches[2].rules.RoundTime: must be a number or a text"},
        {withField("cash", nullptr), "f.json: matches[2].cash: missing"},
        {withField("cash", "\"yes\""), "f.json: matches[2].cash: must be true or false"},
        {withField("entryCash", "1.5"),
         "f.json: matches[2].entryCash: must be a decimal amount in a text, such as \"1.50\""},
        {withField("entryCash", "\"1,50\""),
         "f.json: matches[2].entryCash: must be a decimal amount in a text, such as \"1.50\""},
        {withField("entryCash", "\"-1.00\""),
         "f.json: matches[2].entryCash: must be a decimal amount in a text, such as \"1.50\""},
        {withField("entryCash", "\"1.\""),
         "f.json: matches[2].entryCash: must be a decimal amount in a text, such as \"1.50\""},
        {withField("entryCash", "\"1e3\""),
         "f.json: matches[2].entryCash: must be a decimal amount in a text, such as \"1.50\""},
        {withField("entryCash", "\"\""),
         "f.json: matches[2].entryCash: must be a decimal amount in a text, such as \"1.50\""},
        {withField("entryCash", "\"92233720368547758.08\""),
         "f.json: matches[2].entryCash: is an amount too large to read"},
        // Every player of a match must read the same value, so a key given twice is never resolved
        // by taking one of them.
        {"{\"matches\": [], \"matches\": []}", "f.json: matches: is given more than once"},
        {withField("seed", "7, \"seed\": 8"), "f.json: matches[2].seed: is given more than once"},
        {withField("id", "\"m2\", \"id\": \"m3\""), "f.json: matches[2].id: is given more than once"},
        {withField("rules", "{\"RoundTime\": 300, \"Deck\": \"a\", \"RoundTime\": 200}"),
         "f.json: matches[2].rules.RoundTime: is given more than once"},
        {withField("rules", "{\"Deck\": {\"Backs\": 1, \"Backs\": 2}}"),
         "f.json: matches[2].rules.Deck.Backs: is given more than once"},
        // Beyond a double's range, wherever it stands.
        {withField("seed", "1e309"), "f.json: matches[2].seed: is a number too large to read"},
        {withField("rules", "{\"Bonus\": -1e309}"),
         "f.json: matches[2].rules.Bonus: is a number too large to read"},
        {withField("rules", ("{\"Deck\": \"a\", \"Bonus\": " + std::string(400, '9') + "}").c_str()),
         "f.json: matches[2].rules.Bonus: is a number too large to read"},
        {"{\"matches\": [], \"limits\": [0, 1e400]}", "f.json: limits[1]: is a number too large to read"},
    };
    for (const auto& c : cases) {
        auto result = MatchFile::parse(c.text, "f.json");
        // Compares the whole string, so a second problem appended to the message would fail the
        // case.
        EXPECT_EQ(result.error, c.error) << c.text;
        // The good matches ahead of the bad one must not come back either: a file is taken whole
        // or not at all.
        EXPECT_TRUE(result.matches.empty()) << c.text;
    }
}

TEST(MatchFileTest, ValuesNestedPastTheLimitAreRefusedBeforeTheyAreBuilt) {
    // The innermost array is empty, so arrays(2) is [[]] and adds exactly two levels.
    auto arrays = [](size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    // The innermost object holds the number 1, so objects(2) is {"a": {"a": 1}}, again two levels.
    auto objects = [](size_t levels) {
        std::string text;
        for (size_t i = 0; i < levels; ++i) text += "{\"a\": ";
        return text + "1" + std::string(levels, '}');
    };
    // A match is three levels down (the file, its list, the match), so its fields may nest the rest.
    auto match = [](const std::string& extra, const std::string& rule) {
        return "{\"matches\": [{\"id\": \"a\", \"name\": \"A\", \"seed\": 1, \"extra\": " + extra +
               ", \"rules\": {\"X\": " + rule + "}, \"cash\": false}]}";
    };
    // With a limit of 64 this is 61: 3 + 61 levels is still accepted, and room + 1 makes 65, the
    // first depth refused.
    const size_t room = MatchFile::maxDepth - 3;
    // The 64 is written out, so a change to maxDepth needs a change here as well.
    const std::string tooDeep = ": is nested deeper than the 64 levels a match file may have";
    struct Case {
        std::string text;
        std::string error;
    };
    // The expected paths stop after four steps, however deep the value goes: matches, [0], extra,
    // [0] for the arrays. The last text never closes its brackets, yet the depth error is expected
    // and not the one for a text that ends too soon, so the limit has to act before the end is
    // reached.
    const Case cases[] = {
        {match(arrays(room), "1"), ""},
        {match(objects(room), "1"), ""},
        {match(arrays(room + 1), "1"), "f.json: matches[0].extra[0]" + tooDeep},
        {match(objects(room + 1), "1"), "f.json: matches[0].extra.a" + tooDeep},
        {match("0", arrays(100000)), "f.json: matches[0].rules.X" + tooDeep},
        {match(objects(100000), "1"), "f.json: matches[0].extra.a" + tooDeep},
        {std::string(100000, '['), "f.json: [0][0][0][0]" + tooDeep},
    };
    for (const auto& c : cases) {
        auto result = MatchFile::parse(c.text, "f.json");
        // Prints only the start of the text, since some cases run to 100000 characters or more.
        EXPECT_EQ(result.error, c.error) << c.text.substr(0, 80);
        EXPECT_EQ(result.matches.size(), c.error.empty() ? 1u : 0u) << c.text.substr(0, 80);
    }
}

TEST(MatchFileTest, EntryPointsAreAWholeNumberThatFitsThirtyTwoBits) {
    struct Case {
        const char* value;
        std::optional<int32_t> points;
    };
    // An empty optional means the value must be refused. 2147483647 is the largest signed 32-bit
    // number, so the range is half that of the seed.
    const Case cases[] = {{"0", 0},
                          {"2147483647", 2147483647},
                          {"2147483648", std::nullopt},
                          {"-5", std::nullopt},
                          {"10.5", std::nullopt},
                          {"\"100\"", std::nullopt}};
    for (const auto& c : cases) {
        std::string text = std::string(
                               "{\"matches\": [{\"id\": \"p\", \"name\": \"P\", \"seed\": 1, \"rules\": {}, "
                               "\"cash\": false, \"entryPoints\": ") +
                           c.value + "}]}";
        auto result = MatchFile::parse(text, "f.json");
        // Asks whether a number is expected, not whether it is nonzero, so the "0" case is checked
        // as an accepted value.
        if (c.points) {
            ASSERT_TRUE(result.ok()) << c.value << ": " << result.error;
            EXPECT_EQ(result.matches[0].entryPoints, c.points) << c.value;
        } else {
            EXPECT_EQ(result.error,
                      "f.json: matches[0].entryPoints: must be a whole number from 0 to 2147483647")
                << c.value;
        }
    }
}

TEST(MatchFileTest, AnEmptyListIsGoodAndAMissingFileIsAnError) {
    engine::test::TempFolder folder;
    auto empty = folder / "empty.json";
    engine::test::writeBytes(empty, "{\"matches\": []}");
    auto result = MatchFile::load(empty);
    EXPECT_TRUE(result.ok()) << result.error;
    // A good file may hold no matches, so an empty list alone does not mean failure; ok() tells
    // the two apart.
    EXPECT_TRUE(result.matches.empty());

    auto missing = folder / "missing.json";
    EXPECT_EQ(MatchFile::load(missing).error, missing.string() + ": no such file");

    auto bad = folder / "bad.json";
    // The text has 13 characters, which puts its end at column 14.
    engine::test::writeBytes(bad, "{\"matches\": [");
    EXPECT_EQ(MatchFile::load(bad).error,
              bad.string() + ": not valid JSON: it ends too soon (line 1, column 14)");
}

TEST(MatchFileTest, AFileIsReadUpToItsSizeCapAndNeverFromADevice) {
    engine::test::TempFolder folder;
    const std::string list = "{\"matches\": []}";
    auto atCap = folder / "at-cap.json";
    // The list takes 15 bytes and spaces fill the rest. JSON allows trailing spaces, so the
    // content stays valid and size alone decides the result.
    engine::test::writeBytes(atCap, list + std::string(MatchFile::maxFileBytes - list.size(), ' '));
    auto result = MatchFile::load(atCap);
    EXPECT_TRUE(result.ok()) << result.error;

    auto overCap = folder / "over-cap.json";
    // One space more than the file above, the smallest size that must be refused.
    engine::test::writeBytes(overCap, list + std::string(MatchFile::maxFileBytes - list.size() + 1, ' '));
    EXPECT_EQ(MatchFile::load(overCap).error,
              "AtomicFile: cannot read " + overCap.string() + ": larger than 1048576 bytes");

    // This device gives zero bytes without end, so it has to be turned away by its kind; reading
    // on to its end would never finish.
    EXPECT_EQ(MatchFile::load("/dev/zero").error, "AtomicFile: cannot read /dev/zero: not a file or a pipe");
}

TEST(MatchFileTest, TheExampleFileThatShipsWithTheGameReads) {
    // This file is tests/platform/tourney/ in the source tree.
    auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    // The four steps up drop the file name, tourney, platform and tests, which leaves the root.
    // Moving this test to another depth changes how many are needed.
    auto result = MatchFile::load(root / "config/matches.example.json");
    ASSERT_TRUE(result.ok()) << result.error;
    // The checks from here on mirror the example's content, so editing that file means updating
    // them too.
    ASSERT_EQ(result.matches.size(), 3u);
    EXPECT_FALSE(result.matches[0].isCash);
    EXPECT_TRUE(result.matches[1].isCash);
    EXPECT_EQ(result.matches[1].entryCash, "1.50");
    EXPECT_EQ(result.matches[0].rules.find("RoundTime")->asNumber(), 300);
    EXPECT_EQ(result.matches[0].rules.find("DrawMode")->asText(), "three");
}
