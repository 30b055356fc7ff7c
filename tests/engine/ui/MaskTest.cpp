#include "engine/ui/Mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Camera.h"
#include "engine/render/Art.h"
#include "engine/render/DrawList.h"
#include "engine/ui/SceneDrawer.h"
#include "tests/support/UiScene.h"

using namespace engine;
using testing_support::UiScene;

namespace {

// A table under a masked viewport (x 50..250, y 400..600, origin bottom-left) that holds a card
// half outside its right edge, a nested mask reaching above it with an image filling it, and a
// card wholly below it.
struct MaskedView : UiScene {
    MaskedView() {
        image("table", {150, 500}, {300, 400});  // x 0..300, y 300..700
        view = &rect("view", {150, 500}, {200, 200});
        view->addComponent<Mask>();
        image("card", {275, 500}, {150, 140}, view).getComponent<Image>()->setSprite(Art::sprite("card/AH"));
        inner = &rect("inner", {100, 600}, {100, 100}, view);  // x 50..150, y 550..650
        inner->addComponent<Mask>();
        image("deep", {100, 600}, {100, 100}, inner);
        image("below", {150, 330}, {80, 40}, view).getComponent<Image>()->setSprite(Art::sprite("card/KS"));
        image("after", {250, 450}, {20, 20});  // drawn after the view, across its edge
        step();
    }
    std::string hit(Vec2 at) {
        engine.events().invalidate();
        SceneObject* o = engine.events().raycast(at);
        return o ? o->name() : "";
    }
    void setMasks(bool on) {
        view->getComponent<Mask>()->setEnabled(on);
        inner->getComponent<Mask>()->setEnabled(on);
    }
    SceneObject* view = nullptr;
    SceneObject* inner = nullptr;
};

TEST(MaskTest, PointersOnClippedPartsFallThroughToWhatLiesBeneath) {
    MaskedView s;
    struct Case {
        const char* what;
        Vec2 at;
        const char* masked;
        const char* unmasked;
    };
    const Case cases[] = {
        {"the shown part of a card half outside", {220, 500}, "card", "card"},
        {"the card's clipped part over the table", {270, 500}, "table", "card"},
        {"the card's clipped part over nothing", {320, 500}, "", "card"},
        {"inside both nested masks", {100, 580}, "deep", "deep"},
        {"inside the inner mask, outside the outer one", {100, 620}, "table", "deep"},
        {"a card wholly outside its mask", {150, 330}, "table", "below"},
        {"drawn after the mask, outside it", {258, 450}, "after", "after"},
    };
    for (bool on : {true, false}) {
        s.setMasks(on);
        for (const auto& c : cases)
            EXPECT_EQ(s.hit(c.at), on ? c.masked : c.unmasked) << c.what << (on ? "" : ", masks off");
    }
    // A press on the clipped part reaches the table, not the card.
    s.setMasks(true);
    s.pointer.touchDown({270, 500});
    s.step();
    const PointerEventData* press = s.engine.events().pointer(0);
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->rawPointerPress.get(), s.scene().find("table"));
    s.pointer.touchUp();
    s.step();
}

TEST(MaskTest, AMaskLeavingNothingTakesNoHitsAndATurnedOneClipsToItsScreenBox) {
    UiScene s;
    auto& closed = s.rect("closed", {100, 100}, {0, 80});
    closed.addComponent<Mask>();
    s.image("shut", {100, 100}, {60, 60}, &closed);
    // Turned 45 degrees: its corners reach 70.7 px from its centre along both axes.
    auto& turned = s.rect("turned", {400, 200}, {100, 100});
    turned.addComponent<Mask>();
    turned.rectTransform()->setLocalEulerAngles({0, 0, 45});
    s.image("wide", {400, 200}, {300, 300}, &turned);
    s.step();
    auto& events = s.engine.events();
    EXPECT_EQ(events.raycast({100, 100}), nullptr) << "a zero-width mask shows nothing";
    EXPECT_EQ(events.raycast({400, 200}), s.scene().find("wide"));
    EXPECT_EQ(events.raycast({460, 260}), s.scene().find("wide"))
        << "outside the turned square, inside its box";
    EXPECT_EQ(events.raycast({480, 200}), nullptr) << "beyond the box";
}

// Projection through clip space rounds a little.
bool near(const std::optional<Rect>& a, Rect b) {
    auto close = [](float x, float y) { return std::abs(x - y) < 1e-3f; };
    return a && close(a->xMin(), b.xMin()) && close(a->yMin(), b.yMin()) && close(a->xMax(), b.xMax()) &&
           close(a->yMax(), b.yMax());
}

TEST(MaskTest, DrawListCarriesEachClipInDrawOrderAndDropsWhatItHides) {
    MaskedView s;
    SceneDrawer drawer;
    DrawList list;
    drawer.build(s.scene(), {540, 960}, list);

    // Clips are in pixels from the top-left: the view's y 400..600 is 360..560 from the top.
    const Rect view = Rect::minMax(50, 360, 250, 560);
    const Rect nested = Rect::minMax(50, 360, 150, 410);
    struct Drawn {
        std::string texture;
        std::optional<Rect> clip;
    };
    std::vector<Drawn> drawn;
    for (const DrawCommand& c : list.commands())
        if (!c.indices.empty()) drawn.push_back({c.texture, c.clip});
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].texture, SceneDrawer::whiteTexture);
    EXPECT_FALSE(drawn[0].clip) << "the table is not masked";
    EXPECT_EQ(drawn[1].texture, "card/AH");
    EXPECT_TRUE(near(drawn[1].clip, view));
    EXPECT_EQ(drawn[2].texture, SceneDrawer::whiteTexture);
    EXPECT_TRUE(near(drawn[2].clip, nested)) << "nested masks clip to their overlap";
    // The card below its mask is dropped; what follows the view is drawn whole, after it.
    EXPECT_EQ(drawn[3].texture, SceneDrawer::whiteTexture);
    EXPECT_FALSE(drawn[3].clip);

    // Moved wholly off screen, the view leaves nothing of what is under it.
    s.view->rectTransform()->setAnchoredPosition({-500, 500});
    list.clear();
    drawer.build(s.scene(), {540, 960}, list);
    size_t triangles = 0;
    for (const DrawCommand& c : list.commands())
        if (c.clip) triangles += c.indices.size();
    EXPECT_EQ(triangles, 0u);
    EXPECT_EQ(list.triangleCount(), 4u) << "the table and the mark after the view";
}

TEST(MaskTest, WorldSpaceCanvasMaskClipsHitsThroughTheCamera) {
    UiScene s;
    auto& camObject = s.scene().create("camera");
    auto& cam = camObject.addComponent<Camera>();
    camObject.transform().setPosition({0, 0, -100});
    SceneObject* card = nullptr;
    {
        Scene::Batch batch(s.scene());
        auto& table = s.scene().createRect("table");
        auto& canvas = table.addComponent<Canvas>();
        canvas.setRenderMode(Canvas::RenderMode::WorldSpace);
        canvas.setWorldCamera(&cam);
        table.rectTransform()->setSizeDelta({40, 40});
        table.addComponent<Mask>();
        card = &s.scene().createRect("card", &table);
        card->rectTransform()->setSizeDelta({20, 30});
        card->addComponent<Image>();
        card->transform().setLocalPosition({15, 0, 0});  // x 5..25: its right part outside the table
    }
    s.step();
    auto& events = s.engine.events();
    EXPECT_EQ(events.raycast(cam.worldToScreenPoint({10, 0, 0}).xy()), card);
    EXPECT_EQ(events.raycast(cam.worldToScreenPoint({22, 0, 0}).xy()), nullptr);
}

}  // namespace
