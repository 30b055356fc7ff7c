#include "app/home/HomeProductSlots.h"

#include <gtest/gtest.h>

#include "app/home/HomeScenes.h"

using app::AppModel;
using app::HomeCardMover;
using Product = AppModel::GameConfig;

// A product of a scene that carries several products must find its own panels, or the
// controller would show another product's logo over it.
TEST(HomeProductSlotsTest, EveryProductOfASharedHomeSceneHasPanelsOfItsOwn) {
    for (const auto& a : app::homeProductSlots)
        for (const auto& b : app::homeProductSlots)
            EXPECT_TRUE(&a == &b || a.panels != b.panels) << "two products share one panel list";
    for (const auto& kind : app::homeSceneKinds()) {
        if (kind.products.size() < 2) continue;
        for (Product p : kind.products) {
            const app::HomeProductSlot* slot = app::homeProductSlot(p);
            ASSERT_NE(slot, nullptr) << kind.name;
            EXPECT_EQ(slot->product, p);
        }
    }
}

TEST(HomeProductSlotsTest, AProductWithoutARowTakesTheSharedCards) {
    EXPECT_EQ(app::homeProductSlot(Product::Poker), nullptr);
    EXPECT_EQ(app::homeProductSlot(Product::Flenz21)->cards, app::fallbackCards);
    EXPECT_EQ(app::homeProductSlot(Product::Spider)->cards, &HomeCardMover::spiderCards);
}
