/*
 * Checks the built-in pictures by name: which names exist, that the sprite and the drawn picture
 * for a name agree, and that sampled pixels have the expected colors. Most checks draw a picture
 * and look at a few chosen points or count pixels of one exact color, so they depend on the layout
 * and size of the art and can fail when a drawing is moved.
 */
#include "engine/render/Art.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace {

using engine::Art;
using engine::Color32;

TEST(ArtTest, NamesEveryCardBackPanelAndIcon) {
    // A set drops duplicates, so it would be smaller than the list if a name appeared twice.
    std::set<std::string> names(Art::names().begin(), Art::names().end());
    EXPECT_EQ(names.size(), Art::names().size()) << "names are unique";
    // Thirteen ranks by four suits give 52 names, with the rank before the suit, as in "card/10H".
    for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"})
        for (const char* suit : {"C", "D", "H", "S"})
            EXPECT_TRUE(names.count(std::string("card/") + rank + suit)) << rank << suit;
    for (const char* name :
         {"card/joker_red", "card/joker_black", "back/blue",     "back/red",       "back/green",
          "back/purple",    "ui/panel",         "ui/panel_dark", "ui/button",      "ui/button_pressed",
          "ui/white",       "ui/dot",           "ui/glow",       "icon/pause",     "icon/settings",
          "icon/help",      "icon/close",       "icon/sound_on", "icon/sound_off", "icon/star",
          "icon/back"})
        EXPECT_TRUE(names.count(name)) << name;
}

TEST(ArtTest, UnknownNamesAreRefused) {
    // Near misses: a rank that does not exist, a suit that does not exist, and the prefix alone.
    // has() answers false where draw() and sprite() throw.
    for (const char* name : {"card/1S", "card/AX", "card/", "back/orange", ""}) {
        EXPECT_FALSE(Art::has(name)) << name;
        EXPECT_THROW(Art::draw(name), std::invalid_argument) << name;
        EXPECT_THROW(Art::sprite(name), std::invalid_argument) << name;
    }
}

TEST(ArtTest, SpritesMatchTheirPictures) {
    for (const char* name : {"card/10H", "back/green", "ui/panel", "ui/button", "icon/star", "ui/white"}) {
        auto picture = Art::draw(name);
        auto sprite = Art::sprite(name);
        EXPECT_EQ(picture.name, name);
        EXPECT_EQ(sprite.texture, name);
        // A sprite is as large as its picture in pixels, one unit to a pixel.
        EXPECT_EQ(sprite.size.x, static_cast<float>(picture.pixels.width)) << name;
        EXPECT_EQ(sprite.size.y, static_cast<float>(picture.pixels.height)) << name;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(sprite.border[i], picture.border[i]) << name;
    }
    EXPECT_GT(Art::sprite("ui/panel").border[0], 0.0f) << "panels nine-slice";
}

// A card: transparent outside the rounded corners, white face, suit ink in the suit's color,
// the rank left for the backend to letter in both corners, the lower one upside down.
TEST(ArtTest, CardFacesAreRoundedWhiteWithInkOfTheirSuit) {
    struct Case {
        const char* name;
        Color32 ink;
    };
    const Case cases[] = {{"card/AH", Art::redSuitColor()},
                          {"card/AD", Art::redSuitColor()},
                          {"card/AS", Art::blackSuitColor()},
                          {"card/AC", Art::blackSuitColor()}};
    for (const auto& c : cases) {
        auto picture = Art::draw(c.name);
        const auto& px = picture.pixels;
        EXPECT_EQ(px.width, Art::cardWidth);
        EXPECT_EQ(px.height, Art::cardHeight);
        EXPECT_EQ(px.at(0, 0).a, 0) << c.name << ": rounded corner";
        EXPECT_EQ(px.at(px.width - 1, px.height - 1).a, 0) << c.name;
        // Twelve pixels in from the left at half height lies inside the card's edge but clear of
        // the big suit in the middle.
        EXPECT_EQ(px.at(12, px.height / 2), (Color32{255, 255, 255, 255})) << c.name << ": face";
        // Compares for exact equality, so the middle must be solid ink with no blending.
        EXPECT_EQ(px.at(px.width / 2, px.height / 2), c.ink) << c.name << ": the ace's big suit";
        // The letters are not in the pixels but listed as texts. The size is asserted because both
        // entries are indexed next.
        ASSERT_EQ(picture.texts.size(), 2u) << c.name;
        EXPECT_EQ(picture.texts[0].text, "A");
        EXPECT_FALSE(picture.texts[0].upsideDown);
        EXPECT_TRUE(picture.texts[1].upsideDown);
        EXPECT_EQ(picture.texts[0].color, c.ink);
    }
}

TEST(ArtTest, PipCardsHaveTheirCountOfPips) {
    // Counting ink blobs along the columns would be fragile; the amount of ink grows with the
    // count instead, and every count from 2 to 10 differs from its neighbours.
    auto ink = [](const char* name) {
        auto px = Art::draw(name).pixels;
        int n = 0;
        // Leaves out 40 rows at the top and bottom and 45 columns at each side, so that only the
        // middle of the card is counted.
        for (int y = 40; y < px.height - 40; ++y)
            for (int x = 45; x < px.width - 45; ++x)
                if (px.at(x, y) == Art::blackSuitColor()) ++n;
        return n;
    };
    // Starting from zero means that the first card must have some ink too.
    int previous = 0;
    for (const char* name : {"card/2S", "card/3S", "card/4S", "card/5S", "card/6S", "card/7S", "card/8S"}) {
        int n = ink(name);
        EXPECT_GT(n, previous) << name;
        previous = n;
    }
}

TEST(ArtTest, BacksAreColoredAndIconsAreWhiteForTinting) {
    auto blue = Art::draw("back/blue").pixels;
    Color32 middle = blue.at(60, 60);
    // The sum is done in int, so a channel near 255 does not wrap. The margin of 40 rules out a
    // grey: with red at 100, blue must be above 140.
    EXPECT_GT(middle.b, middle.r + 40) << "blue back";
    auto red = Art::draw("back/red").pixels.at(60, 60);
    EXPECT_GT(red.r, red.b + 40) << "red back";
    for (const char* name : {"icon/pause", "icon/close", "icon/star"}) {
        auto px = Art::draw(name).pixels;
        EXPECT_EQ(px.at(0, 0).a, 0) << name;
        int opaque = 0;
        // Only fully opaque pixels have to be white; softened edges are passed over. The minimum
        // count keeps an empty picture from passing.
        for (const auto& p : px.pixels)
            if (p.a == 255) {
                ++opaque;
                EXPECT_EQ(p, (Color32{255, 255, 255, 255})) << name;
            }
        EXPECT_GT(opaque, 100) << name;
    }
}

}  // namespace
