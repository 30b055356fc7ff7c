/*
 * Checks the bundle reader and writer against each other and against damaged bytes. Most reader
 * tests take a bundle made by AssetBundleWriter, overwrite chosen fields through putU32, getU32
 * and entryAt, and expect AssetBundle::parse to throw an AssetBundleError whose text names the
 * problem. The writer tests expect the same error type as soon as unsuitable input is added. The
 * last test goes through real files.
 */
#include "engine/bundle/AssetBundle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/bundle/AssetBundleError.h"
#include "engine/bundle/AssetBundleWriter.h"
#include "engine/bundle/BundleFormat.h"
#include "engine/bundle/PngHeader.h"
#include "support/TempFolder.h"
#include "tests/engine/bundle/BundleSamples.h"

namespace engine {
namespace {

// Writes v in place, lowest byte first, so 4000 (0xfa0) becomes a0 0f 00 00. The string must
// already reach at + 4, because nothing is appended.
void putU32(std::string& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((v >> (8 * i)) & 0xff);
}
uint32_t getU32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    // Starts at the highest byte so that the shifts rebuild the little-endian value. The cast to
    // uint8_t matters where char is signed: a byte of 0xff would otherwise widen to all ones and
    // overwrite the upper bits.
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(bytes[at + i]);
    return v;
}
// Start of table entry i; with i equal to the entry count it is the end of the table. The tests
// below rely on this layout within an entry: kind at 0, name length at 1, type length at 2, a
// reserved byte at 3, then 32-bit name offset, data offset and data length at 4, 8 and 12.
size_t entryAt(size_t i) { return BundleFormat::headerSize + i * BundleFormat::entrySize; }

TEST(AssetBundleTest, ReadsBackWhatWasWrittenInOrder) {
    AssetBundle b = AssetBundle::parse(test::sampleBundle(), "promounits");
    EXPECT_EQ(b.name(), "promounits");
    ASSERT_EQ(b.records().size(), 4u);
    EXPECT_EQ(b.records()[0].name, "solitaire");
    // In the table notes is entry 4, after the picture, but pictures are kept apart from records,
    // so here its index is 3.
    EXPECT_EQ(b.records()[3].name, "notes");
    EXPECT_EQ(b.records()[3].type, "");

    auto units = b.recordsOfType("PromoUnitData");
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0]->name, "solitaire");
    EXPECT_EQ(units[1]->value["title"], "Spider – 蜘蛛");
    // This nullptr is compared with a JSON null inside the array, so the record must exist; on the
    // next line it is a null pointer, meaning no such record.
    EXPECT_EQ(b.record("strip")->value["promoUnits"][1], nullptr);
    EXPECT_EQ(b.record("missing"), nullptr);

    ASSERT_NE(b.picture("solitaire.png"), nullptr);
    EXPECT_EQ(b.picture("solitaire.png")->png, test::tinyPng());
    EXPECT_EQ(b.picture("solitaire.png")->width, 1u);
    // A record has this name, but the picture lookup does not return entries of the other kind.
    EXPECT_EQ(b.picture("solitaire"), nullptr);
}

TEST(AssetBundleTest, EmptyBundleIsValid) {
    AssetBundle b = AssetBundle::parse(AssetBundleWriter{}.bytes());
    EXPECT_TRUE(b.records().empty());
    EXPECT_TRUE(b.pictures().empty());
}

// Each case damages the sample bundle in one way a reader must notice.
TEST(AssetBundleTest, RejectsMalformedBundlesNamingTheProblem) {
    const std::string good = test::sampleBundle();
    // The sample has five entries, so index 5 gives the first byte after the table, which is where
    // the first name begins.
    const size_t tableEnd = entryAt(5);
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* message;
    };
    // The message tells which check has to fire. An entry count of 0xffffffff must fail on the
    // limit, while 4000 passes the limit and fails because such a table does not fit. Entry 3 is
    // the picture: taking one byte off its data length leaves that byte claimed by no entry, and
    // byte 19 of its data is the low byte of the PNG width, so flipping a bit there breaks the
    // header's CRC.
    const Case cases[] = {
        {"empty", [](std::string& b) { b.clear(); }, "too short"},
        {"bad magic", [](std::string& b) { b[1] = 'X'; }, "bad magic"},
        {"text-mode line endings", [](std::string& b) { b[4] = '\n'; }, "bad magic"},
        {"future version", [](std::string& b) { putU32(b, 8, 2); }, "unsupported version 2"},
        {"truncated", [](std::string& b) { b.pop_back(); }, "size field"},
        {"byte appended", [](std::string& b) { b.push_back('x'); }, "size field"},
        {"size field lies", [](std::string& b) { putU32(b, 12, uint32_t(b.size() + 1)); }, "size field"},
        {"entry count huge", [](std::string& b) { putU32(b, 16, 0xffffffffu); }, "too many entries"},
        {"table past the end", [](std::string& b) { putU32(b, 16, 4000); }, "entry table runs past"},
        {"unknown kind", [](std::string& b) { b[entryAt(0)] = 7; }, "unknown kind 7"},
        {"reserved byte", [](std::string& b) { b[entryAt(0) + 3] = 1; }, "reserved byte"},
        {"data past the end", [](std::string& b) { putU32(b, entryAt(1) + 8, uint32_t(b.size() - 2)); },
         "outside the data"},
        {"data inside the table", [](std::string& b) { putU32(b, entryAt(1) + 8, 4); }, "outside the data"},
        {"length wraps around",
         [](std::string& b) {
             // In 32 bits the end would be 0xfffffff0 + 0x100 = 0xf0, a small number that could
             // pass a simple comparison with the bundle size. The reader has to reject the range
             // in spite of that.
             putU32(b, entryAt(1) + 8, 0xfffffff0u);
             putU32(b, entryAt(1) + 12, 0x100u);
         },
         "outside the data"},
        {"entry over the cap", [](std::string& b) { putU32(b, entryAt(0) + 12, (16u << 20) + 1); },
         "larger than"},
        {"gap between entries",
         [](std::string& b) { putU32(b, entryAt(3) + 12, getU32(b, entryAt(3) + 12) - 1); }, "unaccounted"},
        {"name with a control byte", [=](std::string& b) { b[tableEnd] = '\n'; }, "invalid name"},
        {"empty name", [](std::string& b) { b[entryAt(0) + 1] = 0; }, "invalid name"},
        {"picture with a type", [](std::string& b) { b[entryAt(3) + 2] = 1; }, "picture entry 3 has a type"},
        {"malformed JSON", [](std::string& b) { b[getU32(b, entryAt(0) + 8)] = '['; }, "malformed JSON"},
        {"PNG without signature", [](std::string& b) { b[getU32(b, entryAt(3) + 8) + 1] = 'J'; },
         "no PNG signature"},
        {"PNG header CRC", [](std::string& b) { b[getU32(b, entryAt(3) + 8) + 19] ^= 1; }, "CRC mismatch"},
    };
    for (const auto& c : cases) {
        // A fresh copy per case, so the damage does not add up and the expected message belongs to
        // one change.
        std::string bytes = good;
        c.damage(bytes);
        try {
            AssetBundle::parse(bytes);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const AssetBundleError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(AssetBundleTest, RejectsOverlappingEntries) {
    AssetBundleWriter w;
    w.addRecord("aa", "", 1);
    w.addRecord("ab", "", 2);
    std::string bytes = w.bytes();
    // The second entry now points at the data of the first. Its offset is still inside the data
    // area, so the fault shows up only when entries are compared with one another.
    putU32(bytes, entryAt(1) + 8, getU32(bytes, entryAt(0) + 8));
    EXPECT_THROW(
        try { AssetBundle::parse(bytes); } catch (const AssetBundleError& e) {
            EXPECT_NE(std::string(e.what()).find("overlaps"), std::string::npos) << e.what();
            // Thrown again so that EXPECT_THROW still sees the exception after its text has been
            // checked.
            throw;
        },
        AssetBundleError);
}

TEST(AssetBundleTest, RejectsDuplicateNames) {
    AssetBundleWriter w;
    w.addRecord("aa", "", 1);
    w.addRecord("ab", "", 2);
    std::string bytes = w.bytes();
    // Changes the second letter of the second name, turning ab into aa. Lengths and offsets stay
    // as they were, which leaves the repeated name as the thing to report.
    bytes[getU32(bytes, entryAt(1) + 4) + 1] = 'a';
    try {
        AssetBundle::parse(bytes);
        ADD_FAILURE() << "accepted";
    } catch (const AssetBundleError& e) {
        EXPECT_NE(std::string(e.what()).find("duplicate name 'aa'"), std::string::npos) << e.what();
        // The error must point at the second use of the name, not at the first.
        EXPECT_EQ(e.offset(), getU32(bytes, entryAt(1) + 4));
    }
}

TEST(AssetBundleTest, RejectsJsonNestedTooDeep) {
    // One array more than the limit against exactly the limit: maxJsonDepth itself is still
    // allowed.
    const std::string deep =
        std::string(BundleFormat::maxJsonDepth + 1, '[') + std::string(BundleFormat::maxJsonDepth + 1, ']');
    const std::string fine =
        std::string(BundleFormat::maxJsonDepth, '[') + std::string(BundleFormat::maxJsonDepth, ']');
    AssetBundleWriter w;
    EXPECT_NO_THROW(w.addRecordText("fine", "", fine));
    EXPECT_THROW(w.addRecordText("deep", "", deep), AssetBundleError);
}

TEST(AssetBundleTest, WriterRefusesWhatAReaderWouldReject) {
    struct Case {
        const char* what;
        std::function<void(AssetBundleWriter&)> add;
    };
    // The table stores a name's length in one byte, so 255 is the most it can hold and 256
    // characters are one too many. The PNG cases have a proper header and fail on the sizes in it:
    // a width of 0, or a height one above PngHeader::maxSide.
    const Case cases[] = {
        {"empty name", [](AssetBundleWriter& w) { w.addRecord("", "", 1); }},
        {"name with '='", [](AssetBundleWriter& w) { w.addRecord("a=b", "", 1); }},
        {"name with ':'", [](AssetBundleWriter& w) { w.addRecord("a:b", "", 1); }},
        {"name too long", [](AssetBundleWriter& w) { w.addRecord(std::string(256, 'n'), "", 1); }},
        {"name with a leading space", [](AssetBundleWriter& w) { w.addRecord(" a", "", 1); }},
        {"bad type", [](AssetBundleWriter& w) { w.addRecord("a", "9Lives", 1); }},
        {"malformed JSON text", [](AssetBundleWriter& w) { w.addRecordText("a", "", "{\"a\": }"); }},
        {"JSON with invalid UTF-8", [](AssetBundleWriter& w) { w.addRecordText("a", "", "\"\xff\""); }},
        {"not a PNG",
         [](AssetBundleWriter& w) { w.addPicture("p", "GIF89a........................................"); }},
        {"zero-sized PNG", [](AssetBundleWriter& w) { w.addPicture("p", test::tinyPng(0, 1)); }},
        {"PNG too large to draw",
         [](AssetBundleWriter& w) { w.addPicture("p", test::tinyPng(1, PngHeader::maxSide + 1)); }},
        {"duplicate",
         [](AssetBundleWriter& w) {
             w.addRecord("a", "", 1);
             // This second call is the one that must throw: records and pictures share one set of
             // names.
             w.addPicture("a", test::tinyPng());
         }},
    };
    for (const auto& c : cases) {
        // A new writer for each case, since several of them use the name a and would otherwise
        // fail as duplicates.
        AssetBundleWriter w;
        EXPECT_THROW(c.add(w), AssetBundleError) << c.what;
    }
}

TEST(AssetBundleTest, LoadsFromFileAndReportsMissingFiles) {
    test::TempFolder folder;
    AssetBundleWriter w;
    w.addRecord("a", "T", {{"x", 1}});
    w.write(folder / "a.bundle");
    // The loaded bundle is a temporary that lives until the end of the comparison; the pointer
    // from record must not be kept beyond it.
    EXPECT_EQ(AssetBundle::load(folder / "a.bundle").record("a")->value["x"], 1);
    EXPECT_THROW(AssetBundle::load(folder / "none.bundle"), AssetBundleError);
    // Four bytes are too few for a header, so the file opens but its content is refused, with the
    // same error type as a missing file.
    test::writeBytes(folder / "junk.bundle", "junk");
    EXPECT_THROW(AssetBundle::load(folder / "junk.bundle"), AssetBundleError);
}

}  // namespace
}  // namespace engine
