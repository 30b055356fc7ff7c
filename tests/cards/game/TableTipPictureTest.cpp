// The shared table pieces drawn as a player sees them: the pointing hand pressed on a card, a
// bonus bubble beside it and a scored marker over another card. The picture is kept for a look
// (table-tips.png in the test folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cards/game/BonusBubbleFlight.h"
#include "cards/game/StreakBonusView.h"
#include "cards/game/TableTipTemplates.h"
#include "cards/table/CardMarkerTemplates.h"
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/PrefabPool.h"
#include "tests/cards/table/CardTable.h"

namespace {

using cards::Card;
using cards::PlayingCard;
using cards_testing::CardTable;
using engine::Vec2;
using engine::Vec3;

TEST(TableTipPicture, TheHandPressesACardTheBubbleShowsItsPointsAndTheMarkerSitsOverItsCard) {
    CardTable table;
    engine::SdlOffscreen screen(table.engine, static_cast<int>(CardTable::width),
                                static_cast<int>(CardTable::height));
    screen.step();
    table.layOut();
    PlayingCard& pressed = table.deal(*table.left, Card::Value::Seven, Card::Suit::Hearts);
    PlayingCard& scored = table.deal(*table.right, Card::Value::Five, Card::Suit::Clubs);

    cards::TipHand hand = cards::TableTipTemplates::pointingHand(table.scene(), *table.inPlay->sceneObject(),
                                                                 table.engine.pictures());
    hand.pointerMover->setPosition(pressed.getPosition());
    hand.pointer->setColor(engine::Color::white());
    hand.pointerPressed->setColor(engine::Color::white());
    hand.pointerSpinner->setEulerAngles({});

    foundation::PrefabPool pool(table.inPlay);
    const foundation::Prefab bubble = cards::TableTipTemplates::bonusBubble();
    cards::StreakBonusView* face = cards::takeBonusBubble(pool, bubble, table.inPlay->sceneObject());
    ASSERT_NE(face, nullptr);
    face->show("+400", "icon/star");
    face->sceneObject().transform().setPosition({0.0f, -100.0f, 0.0f});
    face->label->setColor(engine::Color::white());

    table.factory->spawnCardScored(scored.getPosition());
    screen.step(20);

    const char* folder = std::getenv("CARDGAMES_TEST_TMP");
    const std::filesystem::path dir = folder ? folder : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(dir);
    screen.savePng(dir / "table-tips.png");

    auto pixelAt = [&](Vec3 world) {
        const Vec2 p = table.screenOf(world);
        return screen.pixel(static_cast<int>(p.x), static_cast<int>(CardTable::height - p.y));
    };
    // The marker's green disc covers the middle of its card, drawn over the face.
    const engine::Color32 marker = pixelAt(scored.getPosition() + Vec3{-10.0f, 12.0f, 0.0f});
    EXPECT_GT(marker.g, marker.r + 60) << "green over the card";
    // The hand's palm lies below its fingertip, white with a dark outline.
    const engine::Color32 palm = pixelAt(pressed.getPosition() + Vec3{10.0f, -55.0f, 0.0f});
    EXPECT_GT(palm.r + palm.g + palm.b, 3 * 200) << "the hand reads white";
}

TEST(TableTipPicture, TheHandStartsLiftedAndClearAndTurnsAboutItsFingertip) {
    CardTable table;
    table.step();
    cards::TipHand hand = cards::TableTipTemplates::pointingHand(table.scene(), *table.inPlay->sceneObject(),
                                                                 table.engine.pictures());
    ASSERT_TRUE(hand.pointer && hand.pointerPressed && hand.pointerMover && hand.pointerSpinner);
    EXPECT_EQ(hand.pointer->color().a, 0.0f);
    EXPECT_EQ(hand.pointerPressed->color().a, 0.0f);
    EXPECT_TRUE(table.engine.pictures().has(cards::TableTipTemplates::handPicture));
    // The fingertip of the hand's picture lies on the spinner's origin, so a tilt turns the hand
    // about the point it presses.
    hand.pointerSpinner->setEulerAngles({});
    table.step();
    const auto corners = hand.pointer->sceneObject().rectTransform()->worldCorners();
    const Vec3 tip{corners[0].x + (56.0f / 128.0f) * (corners[2].x - corners[0].x),
                   corners[2].y - (14.0f / 128.0f) * (corners[2].y - corners[0].y), 0.0f};
    EXPECT_NEAR(tip.x, hand.pointerSpinner->position().x, 0.5f);
    EXPECT_NEAR(tip.y, hand.pointerSpinner->position().y, 0.5f);
}

}  // namespace
