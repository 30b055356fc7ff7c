/*
 * Checks how alpha, interactability and raycast blocking combine from an object up through the
 * CanvasGroups of its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/support/UiScene.h"

using namespace engine;
using testing_support::UiScene;

TEST(CanvasGroupTest, EffectiveValuesCombineUpTheChainUntilAGroupIgnoresItsParents) {
    UiScene s;
    auto& outer = s.rect("outer", {100, 100}, {100, 100});
    auto& middle = s.rect("middle", {100, 100}, {100, 100}, &outer);
    auto& inner = s.image("inner", {100, 100}, {100, 100}, &middle);
    auto& g1 = outer.addComponent<CanvasGroup>();
    auto& g2 = middle.addComponent<CanvasGroup>();
    g1.setAlpha(0.5f);
    g2.setAlpha(0.5f);
    g1.setInteractable(false);
    g2.setBlocksRaycasts(false);

    // Alphas multiply along the chain: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::alphaFor(inner), 0.25f);
    EXPECT_FLOAT_EQ(inner.getComponent<Image>()->effectiveColor().a, 0.25f);
    EXPECT_FALSE(CanvasGroup::interactableFor(inner));
    EXPECT_FALSE(CanvasGroup::blocksRaycastsFor(inner));
    EXPECT_TRUE(CanvasGroup::blocksRaycastsFor(outer));

    // Cuts off the outer group only; the middle group's own alpha and raycast setting still apply.
    g2.setIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::alphaFor(inner), 0.5f);
    EXPECT_TRUE(CanvasGroup::interactableFor(inner));
    EXPECT_FALSE(CanvasGroup::blocksRaycastsFor(inner));

    // Its ignore flag stops counting too, so the outer group applies again and the 0.5 now comes
    // from there.
    g2.setEnabled(false);  // a disabled group counts for nothing
    EXPECT_FLOAT_EQ(CanvasGroup::alphaFor(inner), 0.5f);
    EXPECT_FALSE(CanvasGroup::interactableFor(inner));
    EXPECT_TRUE(CanvasGroup::blocksRaycastsFor(inner));

    // Alpha is limited to 1 when set.
    g1.setAlpha(3.0f);
    EXPECT_FLOAT_EQ(g1.alpha(), 1.0f);
}
