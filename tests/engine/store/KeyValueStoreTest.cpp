/*
 * Checks a store that keeps ints, floats and texts by key in one JSON file. The constructor reads
 * the file, so a test usually writes through one store and then builds another on the same path to
 * see what reached the disk. Further tests cover when a write happens, what is done with a file
 * that cannot be used, and what remains when the writing process is killed. Errors are counted
 * through a LogCapture created before the load or call that should log them. The fixture gives
 * each test its own TempFolder.
 */
#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <future>
#include <limits>
#include <random>
#include <regex>
#include <string>

#include "engine/base/Log.h"
#include "support/TempFolder.h"

using engine::KeyValueStore;
using engine::LogCapture;
using engine::LogLevel;
using engine::test::readBytes;
using engine::test::TempFolder;
using engine::test::writeBytes;

namespace {

// Comparing bit patterns tells -0.0f from 0.0f, which == treats as equal.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Gives UTC text of fixed width, such as 19700101T000000Z for time 0. Because each field has
// leading zeros and the largest unit comes first, comparing two stamps as strings also compares
// their times.
std::string utcStamp(std::time_t t) {
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return dir / "prefs.json"; }

    std::vector<std::string> damagedNames() const {
        std::vector<std::string> out;
        for (const auto& name : dir.names())
            if (name.find(".damaged-") != std::string::npos) out.push_back(name);
        return out;
    }

    TempFolder dir;
};

}  // namespace

TEST_F(KeyValueStoreTest, EveryTypeRoundTripsExactlyThroughTheFile) {
    const int ints[] = {0, -1, 1, INT_MAX, INT_MIN};
    // Values that a careless conversion to decimal text would change: fractions with no exact
    // binary form, the sign of zero, both ends of the normal range, the smallest denormal, and the
    // nearest neighbour of 1.
    const float floats[] = {0.1f,
                            1e-38f,
                            -0.0f,
                            3.0f,
                            1.0f / 3.0f,
                            16777216.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::nextafter(1.0f, 2.0f),
                            -123.456f};
    // Covers the empty text, characters that JSON must escape (quotes, backslashes, control
    // characters), UTF-8 sequences of up to four bytes, and a long text.
    const std::string texts[] = {"",
                                 "plain",
                                 "say \"hi\"",
                                 "two\nlines\r\n",
                                 "back\\slash\ttab",
                                 "\x01\x1f",
                                 "Ünïcödé ♠♥♦♣ 日本語 🂡",
                                 std::string(100000, 'x')};
    {
        // This store is gone before the next one is built, so the values checked below can only
        // come from the file.
        KeyValueStore store(file());
        for (size_t i = 0; i < std::size(ints); ++i) store.setInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) store.setFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(texts); ++i) store.setString("t" + std::to_string(i), texts[i]);
        store.setInt("ключ \"with\" quotes\n", 42);
        store.save();
        EXPECT_FALSE(store.dirty());
    }
    LogCapture log;
    KeyValueStore store(file());
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    // The defaults 7 and 7.0f do not occur in the arrays, so a lost key cannot pass for a stored
    // value.
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store.getInt("i" + std::to_string(i), 7), ints[i]) << i;
    for (size_t i = 0; i < std::size(floats); ++i) {
        float back = store.getFloat("f" + std::to_string(i), 7.0f);
        EXPECT_EQ(bits(back), bits(floats[i])) << "float " << floats[i] << " came back as " << back;
    }
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(store.getString("t" + std::to_string(i)), texts[i]) << i;
    EXPECT_EQ(store.getInt("ключ \"with\" quotes\n"), 42);
    // 3.0f is still a float, not an int that happens to look like one.
    EXPECT_EQ(store.getInt("f3", -5), -5);
}

TEST_F(KeyValueStoreTest, SavedFileKeepsItsLayout) {
    // Files already on players' disks are read by this layout; a save must keep writing it.
    KeyValueStore store(file());
    // Keys are set out of order on purpose: "z" goes in before "a" but must come out after it. The
    // text also shows the escaping, and 0.1f must be written in its short form 0.1 rather than as
    // the longer decimal expansion of the float.
    store.setString("b text", "say \"hi\"\n");
    store.setInt("z", -3);
    store.setFloat("f", 0.1f);
    store.setInt("a", 7);
    store.save();
    EXPECT_EQ(readBytes(file()), R"({
  "version": 1,
  "ints": {
    "a": 7,
    "z": -3
  },
  "floats": {
    "f": 0.1
  },
  "texts": {
    "b text": "say \"hi\"\n"
  }
}
)");

    // Emptied sections stay in the file as {} instead of being left out.
    store.deleteAll();
    store.save();
    EXPECT_EQ(readBytes(file()), R"({
  "version": 1,
  "ints": {},
  "floats": {},
  "texts": {}
}
)");
}

TEST_F(KeyValueStoreTest, KeyOfAnotherTypeAnswersTheDefaultAndASetReplacesTheType) {
    KeyValueStore store(file());
    store.setInt("k", 5);
    // No conversion takes place between types: the int 5 is not returned as 5.0f, and the caller
    // gets its own default.
    EXPECT_EQ(store.getFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(store.getString("k", "d"), "d");
    EXPECT_EQ(store.getInt("missing", 9), 9);
    EXPECT_FALSE(store.hasKey("missing"));

    // A key holds one type at a time, so this set drops the int 5 and getInt falls back to -1. A
    // key left under two types would make the saved file count as damaged on the next load.
    store.setString("k", "five");
    EXPECT_TRUE(store.hasKey("k"));
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getString("k"), "five");
    store.setFloat("k", 5.0f);
    EXPECT_EQ(store.getString("k", "d"), "d");
    EXPECT_EQ(store.getFloat("k"), 5.0f);
}

TEST_F(KeyValueStoreTest, DeletesReachTheFile) {
    {
        KeyValueStore store(file());
        store.setInt("a", 1);
        store.setString("b", "two");
        // Saving first puts "a" on the disk, so the later save has to remove it from an existing
        // file, not merely leave it out of a new one.
        store.save();
        store.deleteKey("a");
        EXPECT_TRUE(store.dirty());
        EXPECT_FALSE(store.hasKey("a"));
        store.save();
    }
    {
        KeyValueStore store(file());
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_EQ(store.getString("b"), "two");
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("b"));
        store.save();
    }
    KeyValueStore store(file());
    EXPECT_FALSE(store.hasKey("b"));
}

TEST_F(KeyValueStoreTest, FlushIfDirtyTouchesTheDiskOnlyAfterAChange) {
    KeyValueStore store(file());
    // Reading a missing key must neither create it nor mark the store as changed.
    store.getInt("a");
    store.flushIfDirty();
    EXPECT_FALSE(std::filesystem::exists(file())) << "a frame without changes wrote the file";

    store.setInt("a", 1);
    EXPECT_TRUE(store.dirty());
    store.flushIfDirty();
    EXPECT_FALSE(store.dirty());
    ASSERT_TRUE(std::filesystem::exists(file()));

    // With the file gone, any write would show by bringing it back.
    std::filesystem::remove(file());
    store.flushIfDirty();
    store.setInt("a", 1);
    store.deleteKey("never set");
    EXPECT_FALSE(store.dirty()) << "setting the held value or deleting nothing is no change";
    store.flushIfDirty();
    EXPECT_FALSE(std::filesystem::exists(file()));

    // The same number under another type is a change: the int 1 becomes the float 1.0f, the store
    // turns dirty and the flush brings the file back.
    store.setFloat("a", 1.0f);
    store.flushIfDirty();
    EXPECT_EQ(KeyValueStore(file()).getFloat("a"), 1.0f);
}

TEST_F(KeyValueStoreTest, FailedFlushLogsOnceStaysDirtyAndRetriesLater) {
    // The folder does not exist yet and the store does not create it, so writing fails until the
    // test makes it.
    const auto folder = dir / "not yet";
    KeyValueStore store(folder / "prefs.json");
    store.setInt("a", 1);
    LogCapture log;

    EXPECT_NO_THROW(store.flushIfDirty());
    // The second failure must stay silent. A flush may run every frame, and a lasting failure
    // would otherwise fill the log.
    EXPECT_NO_THROW(store.flushIfDirty());
    EXPECT_TRUE(store.dirty());
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Error, (folder / "prefs.json").string()));
    // An explicit save() reports the failure to its caller by throwing, whereas flushIfDirty()
    // logs it and returns.
    EXPECT_THROW(store.save(), std::runtime_error);

    std::filesystem::create_directory(folder);
    // The value was kept in memory and the store stayed dirty, so this flush succeeds without
    // another set.
    store.flushIfDirty();
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(KeyValueStore(folder / "prefs.json").getInt("a"), 1);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

TEST_F(KeyValueStoreTest, ValuesTheFileCannotHoldAreRefusedWithAnError) {
    // Each would make an unreadable or unwritable file; the store keeps what it held before.
    struct Case {
        const char* what;
        std::function<void(KeyValueStore&)> set;
    };
    // JSON has no notation for NaN or the infinities. The byte 0xE9 starts a three-byte UTF-8
    // sequence that never follows here, and 0xFF cannot occur in UTF-8 at all. The last case shows
    // that keys are checked as well as values.
    const Case cases[] = {
        {"NaN", [](KeyValueStore& s) { s.setFloat("f", std::numeric_limits<float>::quiet_NaN()); }},
        {"infinity", [](KeyValueStore& s) { s.setFloat("f", std::numeric_limits<float>::infinity()); }},
        {"minus infinity",
         [](KeyValueStore& s) { s.setFloat("f", -std::numeric_limits<float>::infinity()); }},
        {"text not UTF-8", [](KeyValueStore& s) { s.setString("f", "caf\xe9"); }},
        {"key not UTF-8", [](KeyValueStore& s) { s.setInt("\xff", 1); }},
    };
    for (const auto& c : cases) {
        KeyValueStore store(file());
        // Saving 1.5f first leaves the store clean, so dirty() afterwards tells whether the
        // refused set changed anything.
        store.setFloat("f", 1.5f);
        store.save();
        LogCapture log;

        c.set(store);

        EXPECT_EQ(log.count(LogLevel::Error), 1u) << c.what;
        EXPECT_FALSE(store.dirty()) << c.what;
        EXPECT_EQ(store.getFloat("f"), 1.5f) << c.what;
        store.flushIfDirty();
        // Even a save made right after the refusal must give a file that loads without a further
        // error.
        store.save();
        KeyValueStore reloaded(file());
        EXPECT_EQ(reloaded.getFloat("f"), 1.5f) << c.what;
        EXPECT_EQ(log.count(LogLevel::Error), 1u) << c.what;
    }
}

TEST_F(KeyValueStoreTest, DamagedFileIsSetAsideWithOneErrorAndTheStoreStartsEmpty) {
    // The brackets are balanced, so this is valid JSON and only a limit on depth can reject it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string huge(1 << 16, 'x');
    // Each step adds two characters, so the list ends at 1 + 2 * 32768 = 65537 characters, holding
    // 32769 numbers.
    std::string hugeList = "1";
    while (hugeList.size() < (1 << 16)) hugeList += ",1";
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;  // a fragment of the logged reason
    };
    // Where "a" is present and valid, the check that it is absent after loading shows that a file
    // is taken whole or not at all. The numbers sit just past the limits: 2147483648 is INT_MAX +
    // 1, -2147483649 is INT_MIN - 1, and 1e39 exceeds the largest float, about 3.4e38. 3.0 is
    // refused as an int although it is whole, because the section fixes the type. Unclosed
    // brackets report "nested", so excessive depth is noticed before the missing end.
    const Case cases[] = {
        {"truncated JSON", R"({"version":1,"ints":{"a":1,"b":)", "not valid JSON"},
        {"not JSON", "a=1\nb=2\n", "not valid JSON"},
        {"empty file", "", "not valid JSON"},
        {"text in ints", R"({"version":1,"ints":{"a":1,"b":"x"}})", "int \"b\" is not an integer"},
        {"float in ints", R"({"version":1,"ints":{"a":1,"b":3.0}})", "int \"b\" is not an integer"},
        {"int above 32 bits", R"({"version":1,"ints":{"a":1,"b":2147483648}})", "int \"b\" is out of range"},
        {"int below 32 bits", R"({"version":1,"ints":{"a":1,"b":-2147483649}})", "int \"b\" is out of range"},
        {"int beyond 64 bits", R"({"version":1,"ints":{"a":1,"b":99999999999999999999999}})", "int \"b\""},
        {"float out of range", R"({"version":1,"ints":{"a":1},"floats":{"b":1e39}})",
         "float \"b\" is out of range"},
        {"text as float", R"({"version":1,"ints":{"a":1},"floats":{"b":"nan"}})",
         "float \"b\" is not a number"},
        {"number as text", R"({"version":1,"ints":{"a":1},"texts":{"b":2}})", "text \"b\" is not a string"},
        {"top-level array", R"([{"version":1,"ints":{"a":1}}])", "top level is not an object"},
        {"top-level number", "1", "top level is not an object"},
        {"missing version", R"({"ints":{"a":1}})", "no version"},
        {"unknown version", R"({"version":2,"ints":{"a":1}})", "unknown version 2"},
        {"version as text", R"({"version":"1","ints":{"a":1}})", "version is not an integer but a string"},
        {"section not an object", R"({"version":1,"ints":[1]})", "\"ints\" is not an object"},
        {"unknown member", R"({"version":1,"ints":{"a":1},"bools":{}})", "unknown member \"bools\""},
        {"key under two types", R"({"version":1,"ints":{"a":1},"texts":{"a":"1"}})",
         "appears under two types"},
        {"bytes that are not UTF-8", "{\"version\":1,\"texts\":{\"a\":\"caf\xe9\"}}", "not valid JSON"},
        {"NUL and junk after the document", std::string(R"({"version":1,"ints":{"a":1}})") + '\0' + "junk",
         "NUL byte"},
        {"junk after the document", R"({"version":1,"ints":{"a":1}} x)", "not valid JSON"},
        {"a second document", R"({"version":1,"ints":{"a":1}}{})", "not valid JSON"},
        // Nesting that a recursive reader or writer could not survive.
        {"text nested 100,000 deep", R"({"version":1,"ints":{"a":1},"texts":{"b":)" + deep + "}}", "nested"},
        {"version nested 100,000 deep", R"({"version":)" + deep + "}", "nested"},
        {"unclosed nesting", std::string(100000, '['), "nested"},
        {"an object in an int", R"({"version":1,"ints":{"a":1,"b":{"c":{}}}})", "nested"},
        // A message names the key and the type, never the value, and stays short.
        {"long text in ints", R"({"version":1,"ints":{"a":1,"b":")" + huge + R"("}})",
         "int \"b\" is not an integer but a string"},
        {"long array in floats", R"({"version":1,"ints":{"a":1},"floats":{"b":[)" + hugeList + "]}}",
         "float \"b\" is not a number but an array"},
        {"long key", R"({"version":1,"ints":{"a":1,")" + huge + R"(":true}})", "int \"xxxx"},
        {"long member name", R"({"version":1,"ints":{"a":1},")" + huge + R"(":{}})", "unknown member \"xxxx"},
        {"long unterminated text", R"({"version":1,"ints":{"a":1},"texts":{"b":")" + huge, "not valid JSON"},
        {"long version text", R"({"version":")" + huge + R"(","ints":{"a":1}})",
         "version is not an integer but a string"},
    };
    // No counter may follow the stamp here, because the name is still free in a fresh folder.
    const std::regex asideName(R"(prefs\.json\.damaged-\d{8}T\d{6}Z)");

    for (const auto& c : cases) {
        // A folder for each case, so that the directory listing below holds nothing from earlier
        // cases.
        TempFolder caseDir;
        const auto path = caseDir / "prefs.json";
        writeBytes(path, c.bytes);
        LogCapture log;
        // Taken before and after the load, these two stamps bracket the one in the file name even
        // if the second changes in between.
        const std::string before = utcStamp(std::time(nullptr));

        KeyValueStore store(path);

        const std::string after = utcStamp(std::time(nullptr));
        EXPECT_FALSE(store.hasKey("a")) << c.what;
        // Starting empty is not a change, so a flush alone would not write an empty file in place
        // of the damaged one.
        EXPECT_FALSE(store.dirty()) << c.what;
        EXPECT_FALSE(store.readOnlyToDisk()) << c.what;
        // Must stop the test on failure, since the next line takes the first logged text.
        ASSERT_EQ(log.count(LogLevel::Error), 1u) << c.what;
        const std::string error = log.texts(LogLevel::Error)[0];
        EXPECT_NE(error.find(path.string()), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error.substr(0, 1000);
        // Leaves room for the path twice plus 400 characters. Quoting a value or key of 65536
        // characters in full would go far beyond that.
        EXPECT_LT(error.size(), 2 * path.string().size() + 400) << c.what << ": " << error.substr(0, 1000);

        auto names = caseDir.names();
        // A single name means that the file was renamed rather than copied, and that no temporary
        // file was left behind.
        ASSERT_EQ(names.size(), 1u) << c.what;
        const std::string aside = *names.begin();
        EXPECT_TRUE(std::regex_match(aside, asideName)) << c.what << ": " << aside;
        // The only hyphen in the name stands before the stamp, so the rest of the name is the
        // stamp itself.
        const std::string stamp = aside.substr(aside.find("-") + 1);
        EXPECT_TRUE(before <= stamp && stamp <= after) << c.what << ": " << stamp << " is not the UTC time";
        EXPECT_NE(error.find(aside), std::string::npos) << c.what << ": " << error.substr(0, 1000);
        EXPECT_EQ(readBytes(caseDir / aside), c.bytes) << c.what;

        // After the file is set aside the path is free again: a new save goes there and must not
        // touch the damaged copy. The reload below also runs under the same LogCapture, so an
        // unchanged error count shows that the new file is accepted.
        store.setInt("a", 2);
        store.save();
        EXPECT_EQ(KeyValueStore(path).getInt("a"), 2) << c.what;
        EXPECT_EQ(readBytes(caseDir / aside), c.bytes) << c.what;
        EXPECT_EQ(log.count(LogLevel::Error), 1u) << c.what;
    }
}

TEST_F(KeyValueStoreTest, BracketsInsideTextsAndWhitespaceAfterTheDocumentAreNoDamage) {
    const std::string texts[] = {std::string(100000, '['), "\"[[[[", "ends in a backslash\\", "\\\"{{{"};
    {
        KeyValueStore store(file());
        for (size_t i = 0; i < std::size(texts); ++i) store.setString("t" + std::to_string(i), texts[i]);
        store.save();
    }
    // JSON allows these whitespace characters after the document, unlike the junk and the NUL byte
    // in the damaged cases.
    writeBytes(file(), readBytes(file()) + " \t\r\n\n");
    LogCapture log;

    KeyValueStore store(file());

    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    EXPECT_TRUE(damagedNames().empty());
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(store.getString("t" + std::to_string(i)), texts[i]) << i;
}

TEST_F(KeyValueStoreTest, FileThatIsNotARegularFileIsSetAsideUnopened) {
    // Reading a FIFO waits for a writer that never comes; reading a device may never end.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        // The type of the entry itself, without following links: the link must be moved, not the
        // device it points to.
        std::filesystem::file_type type;
    };
    const Case cases[] = {
        {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         std::filesystem::file_type::fifo},
        {"link to a device",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/null", p); },
         std::filesystem::file_type::symlink},
    };
    for (const auto& c : cases) {
        TempFolder caseDir;
        const auto path = caseDir / "prefs.json";
        c.make(path);
        LogCapture log;

        // Loading runs on its own thread so that a blocked read shows as a timeout after ten
        // seconds instead of hanging the test run.
        auto loading = std::async(std::launch::async, [&] { return KeyValueStore(path); });
        if (loading.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ADD_FAILURE() << c.what << ": the store waits on reading it";
            // Lets a reader blocked on the FIFO go on, so the test ends.
            ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        }
        // Waits for the loading thread to finish and takes over the store it built.
        KeyValueStore store = loading.get();

        ASSERT_EQ(log.count(LogLevel::Error), 1u) << c.what;
        EXPECT_TRUE(log.contains(LogLevel::Error, "not a regular file")) << c.what;
        EXPECT_FALSE(store.readOnlyToDisk()) << c.what;
        auto names = caseDir.names();
        ASSERT_EQ(names.size(), 1u) << c.what;
        EXPECT_EQ(std::filesystem::symlink_status(caseDir / *names.begin()).type(), c.type) << c.what;
        store.setInt("a", 1);
        store.save();
        // The save must create a regular file at the path. symlink_status does not follow links,
        // so a save written through a remaining link to the device would be caught here.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path))) << c.what;
        EXPECT_EQ(KeyValueStore(path).getInt("a"), 1) << c.what;
    }
}

TEST_F(KeyValueStoreTest, SetAsideNeverReplacesAnEarlierDamagedFile) {
    // Taken names for this second and the next few, in case the clock ticks during the test.
    const std::time_t now = std::time(nullptr);
    std::set<std::string> earlier;
    // Takes the stamps for now, now + 1 and now + 2, so the plain name is already in use if the
    // load happens within those seconds.
    for (int s = 0; s < 3; ++s) {
        std::string name = "prefs.json.damaged-" + utcStamp(now + s);
        // Each file holds its own name, so an overwritten or swapped one would show.
        writeBytes(dir / name, "earlier " + name);
        earlier.insert(name);
    }
    writeBytes(file(), "{broken");
    LogCapture log;

    KeyValueStore store(file());

    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    for (const auto& name : earlier) EXPECT_EQ(readBytes(dir / name), "earlier " + name);
    auto names = dir.names();
    // Three earlier files plus the one just set aside; the original name is gone.
    ASSERT_EQ(names.size(), 4u);
    std::vector<std::string> added;
    for (const auto& name : names)
        if (!earlier.count(name)) added.push_back(name);
    ASSERT_EQ(added.size(), 1u);
    // When the plain name is taken, a hyphen and a number follow the stamp.
    EXPECT_TRUE(std::regex_match(added[0], std::regex(R"(prefs\.json\.damaged-\d{8}T\d{6}Z-\d+)")))
        << added[0];
    EXPECT_EQ(readBytes(dir / added[0]), "{broken");
}

TEST_F(KeyValueStoreTest, UnreadableFileIsSetAsideToo) {
    // Puts a folder with content where the file should be. It cannot be read as a file, and
    // neither removing it as an empty folder nor renaming a new file over it would work, so it has
    // to be renamed aside.
    std::filesystem::create_directories(file() / "something");
    LogCapture log;

    KeyValueStore store(file());

    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "unreadable"));
    EXPECT_EQ(damagedNames().size(), 1u);
    store.setInt("a", 1);
    // Works only if the folder has really left the path.
    store.flushIfDirty();
    EXPECT_EQ(KeyValueStore(file()).getInt("a"), 1);
}

TEST_F(KeyValueStoreTest, DamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
    // Long enough that the set-aside name passes the 255-byte limit of a file name, yet short
    // enough for the temporary file of a write: only the rename aside can fail.
    const auto path = dir / std::string(235, 'p');
    writeBytes(path, "{damaged");
    LogCapture log;

    KeyValueStore store(path);

    EXPECT_TRUE(store.readOnlyToDisk());
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot be set aside"));
    // Changes are still accepted in memory, but neither call below may write, throw or log again.
    // Overwriting the path would destroy the only copy of the damaged content.
    store.setInt("a", 1);
    store.flushIfDirty();
    store.save();
    EXPECT_EQ(readBytes(path), "{damaged");
    EXPECT_EQ(dir.names().size(), 1u);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

namespace {

// Repeats the number 2000 times: 7 gives "7,7,7," and so on, 4000 characters in all. The text
// follows from n alone, so a reader can tell whether the text and the number come from the same
// save.
std::string textFor(int n) {
    std::string one = std::to_string(n) + ",";
    std::string out;
    for (int i = 0; i < 2000; ++i) out += one;
    return out;
}

// Runs in the forked child: only the store, then killed. Never returns.
[[noreturn]] void writeForever(const std::filesystem::path& file) {
    // Loads what the previous round left and counts on from there, so n keeps growing across
    // rounds.
    KeyValueStore store(file);
    int n = store.getInt("n");
    for (;;) {
        ++n;
        store.setInt("n", n);
        store.setString("text", textFor(n));
        store.setFloat("f", static_cast<float>(n) * 0.5f);
        try {
            store.save();
        } catch (...) {
            // _exit skips destructors and exit handlers, which in a forked child would act on
            // state inherited from the test process. The parent sees a normal exit with status 3
            // instead of death by SIGKILL and fails the round.
            _exit(3);
        }
    }
}

}  // namespace

TEST_F(KeyValueStoreTest, WriterKilledAtAnyMomentLeavesTheLastCompleteContent) {
    // The fixed seed repeats the same delays on each run, between 0 and 20000 microseconds, though
    // the point where a kill lands still varies with timing.
    std::mt19937 random(20261227);
    int lastN = 0;
    for (int round = 0; round < 50; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0) << "fork failed";
        // The child stays in this call until it is killed, so it never runs the checks below or
        // starts a round of its own.
        if (child == 0) writeForever(file());
        ::usleep(static_cast<useconds_t>(random() % 20001));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child to end comes before any look at the folder; until then it might
        // still be writing.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the writer stopped by itself, status " << status;

        LogCapture log;
        KeyValueStore store(file());
        ASSERT_EQ(log.count(LogLevel::Error), 0u) << "round " << round;
        ASSERT_TRUE(damagedNames().empty()) << "round " << round;
        // The killed writer's temporary file is cleared away by the next load.
        std::set<std::string> expected;
        // The file may be missing if the kills so far came before the first save was complete.
        if (std::filesystem::exists(file())) expected.insert(file().filename());
        ASSERT_EQ(dir.names(), expected) << "round " << round;
        // An empty store is acceptable only while no earlier round has seen a saved number.
        if (!store.hasKey("n")) {
            ASSERT_EQ(lastN, 0) << "round " << round << ": a saved store vanished";
            continue;
        }
        const int n = store.getInt("n");
        // All three values must belong to the same n. With n = 7 the float is 3.5 and the text
        // repeats "7,"; a mix of two saves would break one of these checks.
        EXPECT_EQ(store.getFloat("f"), static_cast<float>(n) * 0.5f) << "round " << round;
        EXPECT_EQ(store.getString("text"), textFor(n)) << "round " << round;
        // Equal is allowed, since a round may be killed before it completes a new save.
        ASSERT_GE(n, lastN) << "round " << round << ": went back to older content";
        lastN = n;
    }
    // Without this, the test would pass even if all 50 rounds were killed too early to save
    // anything.
    EXPECT_GT(lastN, 0) << "the writer never completed a save";
}
