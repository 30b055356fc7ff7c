/*
 * Checks a registry that finds pictures by name, whether they are the engine's own art, added as
 * pixels, decoded from PNG or painted on demand. Two numbers let users notice changes: the
 * revision moves when anything in the registry changes, and the generation belongs to one name and
 * tells a renderer whether its copy is stale. Refusal tests follow one pattern: note both numbers,
 * start capturing the log, make the refused call, then expect exactly one error and unchanged
 * numbers. PNG tests encode a picture, damage the bytes and expect the same outcome.
 */
#include "engine/render/PictureRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "tests/support/PngSamples.h"

namespace {

using engine::ArtPicture;
using engine::Color32;
using engine::LogCapture;
using engine::LogLevel;
using engine::PictureRegistry;
using engine::PixelBuffer;

// One flat color with no borders and no texts; tests add those when they need them.
ArtPicture drawn(const std::string& name, int w, int h, Color32 fill) {
    return ArtPicture{name, PixelBuffer(w, h, fill), {}, {}};
}

// A picture with a different color in every pixel, so a decode that slips shows.
PixelBuffer gradient(int w, int h) {
    // The pixel at (3, 2) is {51, 46, 1, 131}. Red reaches 15 * 17 = 255 at a width of 16, so the
    // widest picture used here does not wrap. Alpha varies as well, so a decoder that drops or
    // premultiplies it is caught.
    PixelBuffer pixels(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.at(x, y) = Color32{static_cast<uint8_t>(x * 17), static_cast<uint8_t>(y * 23),
                                      static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(128 + x)};
    return pixels;
}

// Sizes are compared first because 2x6 and 3x4 pictures can hold the same list of pixels. A failed
// ASSERT leaves only this helper; the calling test goes on.
void expectSamePixels(const PixelBuffer& a, const PixelBuffer& b, const std::string& what) {
    ASSERT_EQ(a.width, b.width) << what;
    ASSERT_EQ(a.height, b.height) << what;
    EXPECT_TRUE(a.pixels == b.pixels) << what;
}

TEST(PictureRegistryTest, RegistersReplacesAndRemovesByName) {
    PictureRegistry pictures;
    ArtPicture logo = drawn("app/logo", 30, 20, Color32{200, 10, 10, 255});
    // Only two of the four borders are set, and to different values, so borders that get mixed up
    // on the way to the sprite show.
    logo.border[0] = 4.0f;
    logo.border[3] = 6.0f;
    uint64_t revision = pictures.revision();
    ASSERT_TRUE(pictures.add(logo));
    // Only inequality is checked: a reader should compare the revision with the one it saw last
    // and not rely on how far it moves.
    EXPECT_NE(pictures.revision(), revision);
    EXPECT_TRUE(pictures.has("app/logo"));
    engine::Sprite sprite = pictures.sprite("app/logo");
    EXPECT_EQ(sprite.texture, "app/logo");
    EXPECT_EQ(sprite.size.x, 30.0f);
    EXPECT_EQ(sprite.size.y, 20.0f);
    EXPECT_EQ(sprite.border[0], 4.0f);
    EXPECT_EQ(sprite.border[3], 6.0f);
    expectSamePixels(pictures.picture("app/logo").pixels, logo.pixels, "registered pixels");

    // Replacing and re-registering after removal each give a generation never seen before, so
    // a renderer can tell its upload is stale.
    std::set<uint64_t> generations{PictureRegistry::artGeneration, pictures.generation("app/logo")};
    ASSERT_TRUE(pictures.add(drawn("app/logo", 8, 8, Color32{0, 0, 255, 255})));
    EXPECT_TRUE(generations.insert(pictures.generation("app/logo")).second);
    EXPECT_EQ(pictures.sprite("app/logo").size.x, 8.0f);
    EXPECT_EQ(pictures.picture("app/logo").pixels.at(0, 0), (Color32{0, 0, 255, 255}));

    revision = pictures.revision();
    EXPECT_TRUE(pictures.remove("app/logo"));
    EXPECT_NE(pictures.revision(), revision);
    EXPECT_FALSE(pictures.has("app/logo"));
    // Zero stands for a name that is not registered, whether it was removed or never added.
    EXPECT_EQ(pictures.generation("app/logo"), 0u);
    EXPECT_THROW(pictures.sprite("app/logo"), std::invalid_argument);
    EXPECT_THROW(pictures.picture("app/logo"), std::invalid_argument);
    revision = pictures.revision();
    EXPECT_FALSE(pictures.remove("app/logo"));
    EXPECT_EQ(pictures.revision(), revision) << "removing nothing changes nothing";

    ASSERT_TRUE(pictures.add(drawn("app/logo", 8, 8, Color32{0, 255, 0, 255})));
    // The set still holds the numbers from before the removal, so starting again from the first
    // one would be caught. A renderer that kept its upload through the removal would otherwise
    // show the old pixels.
    EXPECT_TRUE(generations.insert(pictures.generation("app/logo")).second);
}

// The engine's own art is found by the same calls; its names cannot be taken or removed.
TEST(PictureRegistryTest, TheArtIsFoundTheSameWayAndStaysItsOwn) {
    PictureRegistry pictures;
    for (const char* name : {"card/AS", "back/blue", "ui/panel", "icon/sound_on"}) {
        EXPECT_TRUE(pictures.has(name)) << name;
        EXPECT_EQ(pictures.sprite(name), engine::Art::sprite(name)) << name;
        // The engine's art never changes, so its names share one fixed generation.
        EXPECT_EQ(pictures.generation(name), PictureRegistry::artGeneration) << name;
        expectSamePixels(pictures.picture(name).pixels, engine::Art::draw(name).pixels, name);
    }
    EXPECT_EQ(pictures.picture("card/AS").texts.size(), engine::Art::draw("card/AS").texts.size())
        << "the card's letters come along for the renderer to draw";

    LogCapture log;
    // The size would be accepted, so the name alone is the reason for refusal. remove() gives no
    // exception for such a name, just false, and the art stays.
    EXPECT_FALSE(pictures.add(drawn("card/AS", 4, 4, Color32{})));
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{
                  "Pictures: cannot register 'card/AS': the name belongs to the engine's art"});
    EXPECT_FALSE(pictures.remove("card/AS"));
    EXPECT_EQ(pictures.sprite("card/AS"), engine::Art::sprite("card/AS"));
    EXPECT_FALSE(pictures.has("no/such"));
    EXPECT_EQ(pictures.generation("no/such"), 0u);
    EXPECT_THROW(pictures.sprite("no/such"), std::invalid_argument);
}

// A refused picture leaves one error naming it and changes nothing: a picture already under
// that name stays as it was.
TEST(PictureRegistryTest, RefusedPicturesChangeNothing) {
    ArtPicture ragged = drawn("ui/ragged", 4, 4, Color32{});
    // Leaves 15 pixels where 4x4 needs 16, a mismatch that would make a reader of the last pixel
    // run past the end.
    ragged.pixels.pixels.pop_back();
    struct Case {
        ArtPicture picture;
        const char* error;
    };
    // The allowed sides run from 1 to maxSide, so the cases sit just outside both ends: 0 and
    // 4097.
    const Case cases[] = {
        {drawn("", 4, 4, Color32{}), "Pictures: cannot register '': a picture needs a name"},
        {drawn("ui/empty", 0, 0, Color32{}),
         "Pictures: cannot register 'ui/empty': size 0x0 outside 1..4096 a side"},
        {drawn("ui/tall", 1, PictureRegistry::maxSide + 1, Color32{}),
         "Pictures: cannot register 'ui/tall': size 1x4097 outside 1..4096 a side"},
        {ragged, "Pictures: cannot register 'ui/ragged': its pixels do not fill its size"},
    };
    for (const auto& c : cases) {
        PictureRegistry pictures;
        const std::string& name = c.picture.name;
        // The picture already in place is 2x2 and the refused ones are not, so a partial
        // replacement shows in size as well as color. An empty name cannot be registered
        // beforehand, so there the comparison is between two absent pictures.
        ArtPicture before = drawn(name.empty() ? "x" : name, 2, 2, Color32{9, 9, 9, 255});
        if (!name.empty()) {
            ASSERT_TRUE(pictures.add(before));
        }
        uint64_t generation = pictures.generation(name), revision = pictures.revision();
        LogCapture log;
        EXPECT_FALSE(pictures.add(c.picture)) << c.error;
        // Comparing the whole list checks the wording and also that no second error was logged.
        EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{c.error});
        EXPECT_EQ(pictures.generation(name), generation) << c.error;
        EXPECT_EQ(pictures.revision(), revision) << c.error;
        if (!name.empty()) expectSamePixels(pictures.picture(name).pixels, before.pixels, c.error);
    }
}

TEST(PictureRegistryTest, RegistersDecodedPngWithItsBorders) {
    PictureRegistry pictures;
    const PixelBuffer original = gradient(12, 9);
    // Width, height and all four borders differ from one another where it matters: 12x9 shows
    // swapped sides, and 1, 2, 3, 4 show borders in the wrong order.
    ASSERT_TRUE(pictures.addPng("promo/banner", engine::test::encodePng(original), {1, 2, 3, 4}));
    expectSamePixels(pictures.picture("promo/banner").pixels, original, "decoded");
    engine::Sprite sprite = pictures.sprite("promo/banner");
    EXPECT_EQ(sprite.size.x, 12.0f);
    EXPECT_EQ(sprite.size.y, 9.0f);
    EXPECT_EQ(sprite.border[1], 2.0f);
    EXPECT_EQ(sprite.border[3], 4.0f);
}

// A deferred picture that counts its paintings: a 6x4 picture, red, with one line of text.
struct CountedPainter {
    // Counting through a pointer lets copies of the painter share the caller's counter, and lets
    // operator() stay const.
    int* calls;
    int width = 6;
    int height = 4;
    bool ragged = false;
    ArtPicture operator()() const {
        ++*calls;
        ArtPicture made = drawn("whatever the painter says", width, height, Color32{255, 0, 0, 255});
        // Takes one pixel away while width and height stay as they were, so only a check of the
        // pixel count can notice.
        if (ragged) made.pixels.pixels.pop_back();
        made.texts.push_back({"7", {3.0f, 2.0f}, 2.0f, Color32{}, false});
        return made;
    }
};

// Nothing asks a deferred picture for its pixels but a renderer, so nothing else paints it: a
// headless run never does.
TEST(PictureRegistryTest, ADeferredPictureIsPaintedOnceAtItsFirstPictureCall) {
    PictureRegistry pictures;
    int calls = 0;
    uint64_t revision = pictures.revision();
    // Size and borders are given at registration because sprite() has to answer from them without
    // painting.
    ASSERT_TRUE(pictures.addDeferred("table/7H", 6, 4, {1, 0, 2, 0}, CountedPainter{&calls}));
    EXPECT_NE(pictures.revision(), revision);
    const uint64_t generation = pictures.generation("table/7H");
    // Greater than the art's number, so it can be neither that nor the zero of an unregistered
    // name.
    EXPECT_GT(generation, PictureRegistry::artGeneration);
    EXPECT_TRUE(pictures.has("table/7H"));
    engine::Sprite sprite = pictures.sprite("table/7H");
    EXPECT_EQ(sprite.texture, "table/7H");
    EXPECT_EQ(sprite.size, (engine::Vec2{6.0f, 4.0f}));
    EXPECT_EQ(sprite.border[0], 1.0f);
    EXPECT_EQ(sprite.border[2], 2.0f);
    EXPECT_EQ(calls, 0) << "has, generation and sprite paint nothing";

    revision = pictures.revision();
    // The first ask paints and the next two must get the kept result, so the counter stays at 1
    // through all three.
    for (int ask = 1; ask <= 3; ++ask) {
        ArtPicture picture = pictures.picture("table/7H");
        EXPECT_EQ(calls, 1) << "ask " << ask;
        EXPECT_EQ(picture.name, "table/7H") << "the registered name, whatever the painter said";
        EXPECT_EQ(picture.border[0], 1.0f);
        EXPECT_EQ(picture.border[2], 2.0f);
        EXPECT_EQ(picture.pixels.width, 6);
        EXPECT_EQ(picture.pixels.at(5, 3), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(picture.texts.size(), 1u) << "its text comes along for the renderer";
    }
    EXPECT_EQ(pictures.revision(), revision) << "painting replaced nothing: a window sees no change";
    EXPECT_EQ(pictures.generation("table/7H"), generation);
}

// What is replaced or removed before it is painted is never painted; a replacement is painted
// afresh even when the old one was painted.
TEST(PictureRegistryTest, ReplacingOrRemovingADeferredPicture) {
    // Each case registers a first painter, may paint it, applies the change and then asks for the
    // picture. Separate counters for the old and the new painter show which of them was run.
    struct Case {
        const char* what;
        bool paintFirst;
        std::function<void(PictureRegistry&, int*)> change;
        int oldCalls;   // paintings of the first painter, after the change and a picture() call
        int newCalls;   // paintings of the replacement's painter
        Color32 shown;  // the pixel picture() gives afterwards, when the name is still registered
    };
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const Case cases[] = {
        {"replaced by a picture before painting", false,
         [&](PictureRegistry& p, int*) { p.add(drawn("table/7H", 6, 4, blue)); }, 0, 0, blue},
        {"replaced by another deferred picture before painting", false,
         [](PictureRegistry& p, int* calls) { p.addDeferred("table/7H", 6, 4, {}, CountedPainter{calls}); },
         0, 1, red},
        {"replaced by another deferred picture after painting", true,
         [](PictureRegistry& p, int* calls) { p.addDeferred("table/7H", 6, 4, {}, CountedPainter{calls}); },
         1, 1, red},
        {"removed before painting", false, [](PictureRegistry& p, int*) { p.remove("table/7H"); }, 0, 0, {}},
    };
    for (const auto& c : cases) {
        PictureRegistry pictures;
        int oldCalls = 0, newCalls = 0;
        ASSERT_TRUE(pictures.addDeferred("table/7H", 6, 4, {}, CountedPainter{&oldCalls}));
        // Asked only for its effect: it makes the old painter run once, which is where an expected
        // oldCalls of 1 comes from.
        if (c.paintFirst) pictures.picture("table/7H");
        const uint64_t generation = pictures.generation("table/7H"), revision = pictures.revision();
        c.change(pictures, &newCalls);
        EXPECT_NE(pictures.revision(), revision) << c.what;
        // Holds for removal too, since the generation then falls to zero.
        EXPECT_NE(pictures.generation("table/7H"), generation) << c.what;
        // Asking for the picture is what would run a painter, so this has to come before the
        // counters are compared. After a removal the same call must throw.
        if (pictures.has("table/7H")) {
            EXPECT_EQ(pictures.picture("table/7H").pixels.at(0, 0), c.shown) << c.what;
        } else {
            EXPECT_THROW(pictures.picture("table/7H"), std::invalid_argument) << c.what;
        }
        // For a deferred picture replaced after painting, the first painter ran once before the
        // change and the new one once after it, giving 1 and 1. Replaced before painting, the
        // first stays at 0.
        EXPECT_EQ(oldCalls, c.oldCalls) << c.what;
        EXPECT_EQ(newCalls, c.newCalls) << c.what;
    }
}

// A painter that does not paint what it registered is a fault of its own: one error names it
// and the picture stays transparent at its registered size, so what is laid out on its sprite
// keeps its place; it is not painted again.
TEST(PictureRegistryTest, APaintingOfAnotherSizeLeavesTheRegisteredSizeTransparent) {
    struct Case {
        CountedPainter painter;
        const char* error;
    };
    // Wrong in width, in height, in both, and right in size but one pixel short. The counter
    // pointers are null here because each run has its own counter.
    const Case cases[] = {
        {{nullptr, 7, 4}, "Pictures: cannot paint 'table/7H': painted 7x4, registered as 6x4"},
        {{nullptr, 6, 40}, "Pictures: cannot paint 'table/7H': painted 6x40, registered as 6x4"},
        {{nullptr, 0, 0}, "Pictures: cannot paint 'table/7H': painted 0x0, registered as 6x4"},
        {{nullptr, 6, 4, true},
         "Pictures: cannot paint 'table/7H': painted 6x4 with pixels that do not fill it, registered as 6x4"},
    };
    // Copies the case, since the painter's null counter pointer is filled in below and the table
    // is const.
    for (Case c : cases) {
        PictureRegistry pictures;
        int calls = 0;
        c.painter.calls = &calls;
        ASSERT_TRUE(pictures.addDeferred("table/7H", 6, 4, {}, c.painter));
        const uint64_t generation = pictures.generation("table/7H"), revision = pictures.revision();
        LogCapture log;
        // Asks twice: the failed painting must be remembered, or the painter would run again and a
        // second error would be logged.
        for (int ask = 0; ask < 2; ++ask) {
            ArtPicture picture = pictures.picture("table/7H");
            EXPECT_EQ(picture.pixels.width, 6) << c.error;
            EXPECT_EQ(picture.pixels.height, 4) << c.error;
            // 6 * 4 = 24 transparent pixels at the registered size, with nothing kept of what the
            // painter made.
            EXPECT_EQ(picture.pixels.pixels, std::vector<Color32>(24, Color32{0, 0, 0, 0})) << c.error;
            EXPECT_TRUE(picture.texts.empty()) << c.error;
        }
        EXPECT_EQ(calls, 1) << c.error;
        EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{c.error});
        // The numbers stay put although painting failed, because what is registered under the name
        // has not changed.
        EXPECT_EQ(pictures.generation("table/7H"), generation) << c.error;
        EXPECT_EQ(pictures.revision(), revision) << c.error;
        EXPECT_EQ(pictures.sprite("table/7H").size, (engine::Vec2{6.0f, 4.0f})) << c.error;
    }
}

// Refused as add refuses, and a picture already under the name stays.
TEST(PictureRegistryTest, RefusedDeferredPicturesChangeNothing) {
    struct Case {
        const char* name;
        int width, height;
        bool withPainter;
        const char* error;
    };
    // The bad sizes are refused from the numbers given at registration, before anything is
    // painted. The last case has a good name and size and lacks only the painter.
    const Case cases[] = {
        {"", 4, 4, true, "Pictures: cannot register '': a picture needs a name"},
        {"card/AS", 4, 4, true, "Pictures: cannot register 'card/AS': the name belongs to the engine's art"},
        {"ui/flat", 4, 0, true, "Pictures: cannot register 'ui/flat': size 4x0 outside 1..4096 a side"},
        {"ui/wide", PictureRegistry::maxSide + 1, 1, true,
         "Pictures: cannot register 'ui/wide': size 4097x1 outside 1..4096 a side"},
        {"ui/unpainted", 4, 4, false, "Pictures: cannot register 'ui/unpainted': it has no painter"},
    };
    for (const auto& c : cases) {
        PictureRegistry pictures;
        // True for names this test can register itself. The empty name is refused and the art's
        // name is taken, so for those two there is no earlier picture to compare.
        const bool mine = std::string_view(c.name) != "" && std::string_view(c.name) != "card/AS";
        if (mine) {
            ASSERT_TRUE(pictures.add(drawn(c.name, 2, 2, Color32{9, 9, 9, 255})));
        }
        const uint64_t generation = pictures.generation(c.name), revision = pictures.revision();
        int calls = 0;
        LogCapture log;
        PictureRegistry::Painter painter;
        // Left empty otherwise, which is how a missing painter reaches addDeferred. The painter
        // given would paint the size asked for, so it is never the cause of a refusal.
        if (c.withPainter) painter = CountedPainter{&calls, c.width, c.height};
        EXPECT_FALSE(pictures.addDeferred(c.name, c.width, c.height, {}, painter)) << c.error;
        EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{c.error});
        EXPECT_EQ(pictures.generation(c.name), generation) << c.error;
        EXPECT_EQ(pictures.revision(), revision) << c.error;
        if (mine) {
            EXPECT_EQ(pictures.picture(c.name).pixels.at(0, 0), (Color32{9, 9, 9, 255})) << c.error;
        }
        EXPECT_EQ(calls, 0) << c.error;
    }
}

// A painter that throws has painted nothing: the renderer that asked reports it, and a later
// ask paints again.
TEST(PictureRegistryTest, APainterThatThrowsIsAskedAgainLater) {
    PictureRegistry pictures;
    int calls = 0;
    ASSERT_TRUE(pictures.addDeferred("ui/late", 6, 4, {}, [&calls] {
        // Counts before throwing, so the failed attempt is included in the two calls expected at
        // the end.
        if (++calls == 1) throw std::runtime_error("no ink yet");
        return drawn("ui/late", 6, 4, Color32{1, 2, 3, 255});
    }));
    // The painter's own exception comes out of picture() with its type intact. Nothing is kept
    // from the attempt, unlike a painting of the wrong size, which is not tried again.
    EXPECT_THROW(pictures.picture("ui/late"), std::runtime_error);
    EXPECT_EQ(pictures.picture("ui/late").pixels.at(0, 0), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(calls, 2);
}

// Damaged PNG data made from a good file: cut at every length, every byte with a bit flipped,
// headers forged to huge sizes (with their checksum mended, so the size check itself is met),
// and things that are no PNG at all. Each is refused with one error naming the picture and
// nothing registered; the sanitizers watch for reads out of bounds and oversized allocations.
class DamagedPngTest : public ::testing::Test {
protected:
    // Takes the PNG by value so that the good file stays whole for the other cases. Without
    // mendCrc the old checksum is left, and the header then fails on that before its size is
    // looked at.
    static std::string withSize(std::string png, uint32_t width, uint32_t height, bool mendCrc) {
        std::string ihdr;
        engine::test::putBigEndian(ihdr, width);
        engine::test::putBigEndian(ihdr, height);
        // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
        // type, so width and height are the 8 bytes from offset 16.
        png.replace(16, 8, ihdr);
        if (mendCrc) {
            std::string crc;
            // The checksum covers the chunk's type and data but not its length: 4 + 13 = 17 bytes
            // from offset 12. It is stored right after them, at 12 + 17 = 29.
            engine::test::putBigEndian(crc, engine::PngHeader::crc32(png.substr(12, 17)));
            png.replace(29, 4, crc);
        }
        return png;
    }

    // True when refused as it should be; false when it decoded.
    bool refused(const std::string& bytes, const std::string& what) {
        PictureRegistry pictures;
        // An unrelated picture is registered first, so the test can see that a refused PNG leaves
        // other entries alone.
        EXPECT_TRUE(pictures.add(ArtPicture{"other", PixelBuffer(1, 1), {}, {}}));
        uint64_t revision = pictures.revision();
        LogCapture log;
        bool added = pictures.addPng("promo/damaged", bytes);
        // Data that decodes must give the original pixels without an error. Callers decide whether
        // decoding was right: it is expected for the good file and a failure for damaged ones.
        if (added) {
            expectSamePixels(pictures.picture("promo/damaged").pixels, original, what + " decoded");
            EXPECT_EQ(log.count(LogLevel::Error), 0u) << what;
            return false;
        }
        EXPECT_EQ(log.count(LogLevel::Error), 1u) << what;
        EXPECT_EQ(log.count(LogLevel::Warning), 0u) << what;
        EXPECT_TRUE(log.contains(LogLevel::Error, "Pictures: cannot register 'promo/damaged': ")) << what;
        EXPECT_FALSE(pictures.has("promo/damaged")) << what;
        EXPECT_EQ(pictures.revision(), revision) << what;
        EXPECT_TRUE(pictures.has("other")) << what;
        return true;
    }

    // Declared before good, which is encoded from it; members are initialized in this order.
    const PixelBuffer original = gradient(16, 10);
    const std::string good = engine::test::encodePng(original);
};

TEST_F(DamagedPngTest, EveryCutIsRefused) {
    // The undamaged file has to decode first, or the refusals below would prove nothing.
    ASSERT_FALSE(refused(good, "the good file"));
    // Runs from no bytes at all to one byte short, so cuts fall inside the signature, chunk
    // headers, data and checksums alike.
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_TRUE(refused(good.substr(0, length), "cut to " + std::to_string(length) + " bytes"));
}

TEST_F(DamagedPngTest, EveryFlippedBitIsRefused) {
    int refusals = 0, flips = 0;
    // Three flips for each byte: the lowest bit, the highest, and bit 5, which in a chunk's type
    // letters switches between upper and lower case. That changes 'I' to 'i' and marks a required
    // chunk as optional, so a reader that skipped it without checking its checksum would miss the
    // damage.
    for (size_t at = 0; at < good.size(); ++at)
        for (int bit : {0, 5, 7}) {
            std::string bytes = good;
            // The shift and the exclusive or are done in int, so the result is cast back to a
            // single byte.
            bytes[at] = char(bytes[at] ^ (1 << bit));
            ++flips;
            if (refused(bytes, "bit " + std::to_string(bit) + " of byte " + std::to_string(at) + " flipped"))
                ++refusals;
        }
    EXPECT_EQ(refusals, flips) << "every byte of this file is covered by a signature, length or checksum";
}

TEST_F(DamagedPngTest, ForgedSizesAndOtherDataAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Two limits give two messages: 5000 is past the registry's 4096 but within the reader's
    // 16384, while 100000 is past both. With its checksum left unmended, the same 100000 is
    // reported as a CRC mismatch, so the checksum is tested before the size. A height of 11 passes
    // both limits and fails only in decoding, because the data holds 10 rows.
    const Case cases[] = {
        {"past the cap, checksum mended", withSize(good, 5000, 10, true),
         "PNG is 5000x10 pixels, more than the 4096x4096 allowed"},
        {"one row past the cap", withSize(good, 16, 4097, true),
         "PNG is 16x4097 pixels, more than the 4096x4096 allowed"},
        {"past any PNG we read", withSize(good, 100000, 100000, true),
         "PNG size 100000x100000 outside 1..16384"},
        {"huge, checksum left", withSize(good, 100000, 100000, false), "PNG header chunk CRC mismatch"},
        {"more rows than the data holds", withSize(good, 16, 11, true), "PNG cannot be decoded: "},
        {"cut inside its end chunk", good.substr(0, good.size() - 2), "PNG data is cut short"},
        {"cut inside its header", good.substr(0, 20), "PNG too short for its header chunk"},
        {"empty", "", "no PNG signature"},
        {"a GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", "no PNG signature"},
        {"text", "not a picture at all, just some words", "no PNG signature"},
    };
    for (const auto& c : cases) {
        PictureRegistry pictures;
        LogCapture log;
        EXPECT_FALSE(pictures.addPng("promo/bad", c.bytes)) << c.what;
        // Asserted, not just expected, because the failure message below reads the first error.
        ASSERT_EQ(log.count(LogLevel::Error), 1u) << c.what;
        // Looks for the start of the message only, since a decoding failure goes on with details
        // from the decoder.
        EXPECT_TRUE(
            log.contains(LogLevel::Error, std::string("Pictures: cannot register 'promo/bad': ") + c.reason))
            << c.what << ": " << log.texts(LogLevel::Error)[0];
        EXPECT_FALSE(pictures.has("promo/bad")) << c.what;
    }
}

// A replacement that fails keeps the picture it would have replaced.
TEST_F(DamagedPngTest, AFailedReplacementKeepsTheOldPicture) {
    PictureRegistry pictures;
    ASSERT_TRUE(pictures.addPng("promo/banner", good));
    uint64_t generation = pictures.generation("promo/banner");
    LogCapture log;
    // Half the file still has a valid signature and header, so the failure comes after reading has
    // begun; the old picture must not be dropped before the new one is complete.
    EXPECT_FALSE(pictures.addPng("promo/banner", good.substr(0, good.size() / 2)));
    // An unchanged generation means that a renderer may go on using the copy it already has.
    EXPECT_EQ(pictures.generation("promo/banner"), generation);
    expectSamePixels(pictures.picture("promo/banner").pixels, original, "kept");
}

}  // namespace
