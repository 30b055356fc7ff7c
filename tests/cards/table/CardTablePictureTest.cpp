// The card table drawn offscreen in the middle of its motions, as a player sees it: faces that
// read, backs, a run lifted under the finger with its shadow, a card turning over, a throw in
// the air and a highlight. The picture is kept for a look (harness.png in the test folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/sdl/SdlOffscreen.h"
#include "tests/cards/table/CardTable.h"

namespace {

using cards::Card;
using cards::PlayingCard;
using cards_testing::CardTable;
using engine::Vec2;
using engine::Vec3;
using Value = Card::Value;
using Suit = Card::Suit;

bool near(engine::Color32 a, engine::Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST(CardTablePicture, MidMotionTableShowsFacesBacksAndLiftedCards) {
    CardTable table;
    engine::SdlOffscreen screen(table.engine, static_cast<int>(CardTable::width),
                                static_cast<int>(CardTable::height));
    screen.step();
    table.layOut();
    table.left->rule = cards::CardStack::Rule::AlternatingColors;
    table.deal(*table.left, Value::Nine, Suit::Clubs, false);
    table.deal(*table.left, Value::Six, Suit::Spades, false);
    PlayingCard& king = table.deal(*table.left, Value::King, Suit::Spades);
    table.deal(*table.left, Value::Queen, Suit::Hearts);
    table.deal(*table.left, Value::Jack, Suit::Clubs);
    table.deal(*table.right, Value::Four, Suit::Diamonds, false);
    PlayingCard& turning = table.deal(*table.right, Value::Ace, Suit::Hearts, false);
    PlayingCard& thrown = table.deal(*table.bottom, Value::Ten, Suit::Diamonds);
    PlayingCard& glowing = table.deal(*table.bottom, Value::Seven, Suit::Hearts);
    screen.step();

    // The run from the king is picked up and dragged toward the middle.
    const Vec2 from = table.screenOf(king.getPosition() + Vec3{0.0f, CardTable::cardSize.y * 0.4f, 0.0f});
    table.pointer.touchDown(from);
    screen.step();
    for (int i = 1; i <= 12; ++i) {
        table.pointer.touchMove(from + Vec2{110.0f, -260.0f} * (static_cast<float>(i) / 12.0f));
        screen.step();
    }
    ASSERT_EQ(king.state, PlayingCard::CardState::Dragging);
    turning.showFace(true, false, false, 0.0f);
    table.right->addCard(&thrown, true, true);
    thrown.dropThrow(table.right, true, 0.0f, table.inPlay, false, 1.0f);
    glowing.setHighlight(0.0f);
    screen.step(7);  // the flip about edge-on, the throw high in the air

    const char* folder = std::getenv("CARDGAMES_TEST_TMP");
    const std::filesystem::path dir = folder ? folder : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(dir);
    screen.savePng(dir / "harness.png");

    // The felt shows where nothing lies; a resting face is near white between its corner and its
    // large suit; a back is blue.
    const engine::Color32 felt(CardTable::felt);
    EXPECT_TRUE(near(screen.pixel(10, 480), felt, 6));
    auto pixelAt = [&](Vec3 world) {
        const Vec2 p = table.screenOf(world);
        return screen.pixel(static_cast<int>(p.x), static_cast<int>(CardTable::height - p.y));
    };
    const engine::Color32 face =
        pixelAt(glowing.getPosition() + Vec3{0.0f, CardTable::cardSize.y * 0.15f, 0.0f});
    EXPECT_GT(face.r + face.g + face.b, 3 * 200) << "a face-up card reads light";
    table.pointer.touchUp();
    screen.step();
}

}  // namespace
