/*
 * Checks how a row of page dots follows setPageCount and setPage. The fixture gives the control a
 * template that numbers every dot it builds, so the child names show which dots stayed and which
 * went, and `made` shows how many were ever built. The tests change the count or the page, then
 * read the row back through its children, by name for order and by colour for the highlight.
 */
#include "app/screens/PageControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using app::PageControl;

namespace {

const Color off{1.0f, 1.0f, 1.0f, 0.3f};
const Color on{1.0f, 0.8f, 0.2f, 1.0f};

class PageControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& row = t.scene().createRect("dots");
        dots = &row.addComponent<PageControl>();
        dots->pagePrefab = foundation::Prefab([this](Scene& scene) -> SceneObject& {
            auto& dot = scene.createRect("dot" + std::to_string(made++));
            // A scale other than one, so that the first test, which expects one on every child,
            // proves that the control resets it.
            dot.transform().setLocalScale({3.0f, 3.0f, 3.0f});
            dot.addComponent<Image>();
            return dot;
        });
        dots->inactivePageColor = off;
        dots->activePageColor = on;
    }

    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (auto* child : dots->sceneObject().children()) out.push_back(child->name());
        return out;
    }
    // Children without an Image are left out, so an index here counts dots, not children.
    std::vector<bool> lit() {
        std::vector<bool> out;
        for (auto* child : dots->sceneObject().children())
            if (auto* image = child->getComponent<Image>()) out.push_back(image->color() == on);
        return out;
    }

    testing_support::TestEngine t;
    PageControl* dots = nullptr;
    int made = 0;
};

TEST_F(PageControlTest, GrowsAtTheEndAndShrinksFromTheFront) {
    dots->setPageCount(3);
    EXPECT_EQ(names(), (std::vector<std::string>{"dot0", "dot1", "dot2"}));
    EXPECT_EQ(dots->numPages, 3);
    for (auto* child : dots->sceneObject().children())
        EXPECT_EQ(child->transform().localScale(), Vec3::one());
    dots->setPageCount(5);
    EXPECT_EQ(names(), (std::vector<std::string>{"dot0", "dot1", "dot2", "dot3", "dot4"}));
    // Going from five to two takes the three oldest, dot0 to dot2.
    dots->setPageCount(2);
    EXPECT_EQ(names(), (std::vector<std::string>{"dot3", "dot4"}));
    dots->setPageCount(0);
    EXPECT_TRUE(names().empty());
}

TEST_F(PageControlTest, TheSameCountAgainDoesNothingEvenWhenDotsWentMeanwhile) {
    dots->setPageCount(3);
    // The row is now one dot short while the control's count is still 3, so asking for 3 again is
    // no change and builds no replacement.
    t.scene().destroyNow(*dots->sceneObject().child(0));
    dots->setPageCount(3);
    EXPECT_EQ(names(), (std::vector<std::string>{"dot1", "dot2"}));
    EXPECT_EQ(made, 3);
}

TEST_F(PageControlTest, HighlightsOneDotCountingOnlyChildrenWithAnImage) {
    dots->setPageCount(3);
    auto& spacer = t.scene().createRect("spacer", &dots->sceneObject());
    // The children are now dot0, spacer, dot1, dot2: page 1 is the child at index 2.
    spacer.setSiblingIndex(1);
    dots->setPage(1);
    EXPECT_EQ(dots->page, 1);
    EXPECT_EQ(lit(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(dots->sceneObject().child(2)->getComponent<Image>()->color(), on)
        << "the second dot, after the spacer";
    // A page past the last dot also puts out the one lit before.
    dots->setPage(7);
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false}));
}

TEST_F(PageControlTest, WithoutATemplateNoDotsAreMade) {
    dots->pagePrefab = nullptr;
    dots->setPageCount(4);
    EXPECT_EQ(dots->numPages, 4);
    EXPECT_TRUE(names().empty());
}

}  // namespace
