/*
 * Checks that the pictures a card table needs are registered, and that each paints at the size its
 * sprite promises. A list of names drives the test: every name is looked up in a registry, laid
 * out as a sprite and painted, while a log capture watches for errors and the registry's revision
 * shows whether anything was registered anew.
 */
#include "cards/table/CardTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/table/CardMarkerTemplates.h"
#include "engine/base/Log.h"
#include "engine/render/PictureRegistry.h"

namespace {

using cards::Card;
using cards::CardTemplates;
using engine::LogCapture;
using engine::LogLevel;

// The names come to 65: ten shared parts, three markers and one face for each of the 52 cards. A
// picture added to the templates has to be added here to be checked.
std::vector<std::string> cardPictures() {
    std::vector<std::string> names{"card/shadow",
                                   "card/shadow_left",
                                   "card/shadow_top",
                                   "card/highlight",
                                   "card/highlight_secondary",
                                   "card/highlight_muggins",
                                   "card/blank_C",
                                   "card/blank_D",
                                   "card/blank_H",
                                   "card/blank_S",
                                   cards::CardMarkerTemplates::scoredPicture,
                                   cards::CardMarkerTemplates::mugginsPicture,
                                   cards::CardMarkerTemplates::burnedPicture};
    for (Card::Suit suit : {Card::Suit::Clubs, Card::Suit::Diamonds, Card::Suit::Hearts, Card::Suit::Spades})
        for (int v = 1; v <= 13; ++v)
            names.push_back(CardTemplates::facePicture(Card(static_cast<Card::Value>(v), suit)));
    return names;
}

// The table's pictures are registered by size and painted when a renderer first asks: each
// must paint at the size its sprite was laid out with, or a card would show nothing there.
TEST(CardTemplatesTest, EveryTablePicturePaintsAtItsRegisteredSize) {
    engine::PictureRegistry pictures;
    CardTemplates::registerPictures(pictures);
    cards::CardMarkerTemplates::registerPictures(pictures);
    // Taken after both registrations, so that a later change can only come from painting or from
    // registering again.
    const uint64_t revision = pictures.revision();
    LogCapture log;
    for (const std::string& name : cardPictures()) {
        ASSERT_TRUE(pictures.has(name)) << name;
        const engine::Sprite sprite = pictures.sprite(name);
        const engine::ArtPicture picture = pictures.picture(name);
        EXPECT_EQ(static_cast<float>(picture.pixels.width), sprite.size.x) << name;
        EXPECT_EQ(static_cast<float>(picture.pixels.height), sprite.size.y) << name;
        // The middle pixel must not be fully transparent, which catches a picture of the right
        // size that was left blank.
        EXPECT_GT(picture.pixels.at(picture.pixels.width / 2, picture.pixels.height / 2).a, 0) << name;
    }
    // The message is evaluated only when the check fails, and then there is at least one error
    // text to index.
    EXPECT_EQ(log.count(LogLevel::Error), 0u) << log.texts(LogLevel::Error)[0];
    EXPECT_EQ(pictures.revision(), revision);
    EXPECT_EQ(pictures.picture("table/10H").texts.size(), 1u) << "the rank, for the renderer to letter";

    CardTemplates::registerPictures(pictures);
    EXPECT_EQ(pictures.revision(), revision) << "a second scene's registration keeps what is there";
}

}  // namespace
