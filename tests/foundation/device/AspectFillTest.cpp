/*
 * Checks that a picture stretched over its parent is made taller when a wide parent would distort
 * it, and is left alone when the parent is narrow or there is no usable picture. The fixture
 * builds a parent with a picture inside, and the tests compare the picture's offsets or height
 * after the fill call.
 */
#include "foundation/device/AspectFill.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"

using namespace foundation;
using engine::RectTransform;
using engine::Vec2;
using testing_support::TestEngine;

namespace {

class AspectFillTest : public ::testing::Test {
public:
    TestEngine t;
    RectTransform* parent = nullptr;
    RectTransform* picture = nullptr;
    engine::Image* image = nullptr;
    AspectFill* fill = nullptr;

    // A picture stretched over a parent of the given size.
    void build(Vec2 parentSize, engine::Sprite sprite) {
        // May be called several times in one test: each call adds a new frame to the scene and
        // points the members at the newest objects.
        auto& p = t.scene().createRect("frame");
        parent = p.rectTransform();
        parent->setSizeDelta(parentSize);
        auto& o = t.scene().createRect("picture", &p);
        picture = o.rectTransform();
        // Anchors at the parent's corners and a size delta of zero make the picture cover the
        // parent exactly, with both offsets at zero.
        picture->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        picture->setSizeDelta({0.0f, 0.0f});
        image = &o.addComponent<engine::Image>();
        image->setSprite(std::move(sprite));
        fill = &o.addComponent<AspectFill>();
    }
    static engine::Sprite sprite(Vec2 size, engine::Rect uv = {0.0f, 0.0f, 1.0f, 1.0f}) {
        engine::Sprite s;
        s.texture = "art/backdrop";
        s.size = size;
        s.uv = uv;
        return s;
    }
};

TEST_F(AspectFillTest, AWideParentGetsThePictureAtItsOwnAspectKeepingTheTopEdge) {
    build({400.0f, 100.0f}, sprite({200.0f, 100.0f}));
    // Read before the call, since filling changes the rectangle.
    const float top = picture->worldCorners()[1].y;
    fill->SetScaleToFill();
    EXPECT_EQ(fill->img.get(), image) << "found on its own object and kept";
    // The picture needs a height of 200 and the parent has 100. The missing 100 goes below, so the
    // lower offset becomes -100 and the upper one stays 0.
    EXPECT_EQ(picture->offsetMin(), (Vec2{0.0f, -100.0f}));
    EXPECT_EQ(picture->offsetMax(), (Vec2{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(picture->rect().height, 200.0f) << "400 wide at 2:1";
    EXPECT_FLOAT_EQ(picture->worldCorners()[1].y, top);
}

TEST_F(AspectFillTest, TheTextureSizeComesFromTheSpritesPartOfIt) {
    // Half of a 200 x 100 texture: the texture's 2:1, not the sprite's 1:1, decides.
    build({400.0f, 100.0f}, sprite({100.0f, 100.0f}, {0.0f, 0.0f, 0.5f, 1.0f}));
    // The sprite is 100 wide and covers half of the texture, so the texture is 100 / 0.5 = 200
    // wide. The sprite's own 1:1 would give a height of 400.
    fill->SetScaleToFill();
    EXPECT_FLOAT_EQ(picture->rect().height, 200.0f);
}

TEST_F(AspectFillTest, ANarrowParentOrAMissingPictureChangesNothing) {
    struct Case {
        const char* name;
        Vec2 parentSize;
        engine::Sprite sprite;
        bool removeImage;
    };
    // In the narrow parent a 2:1 picture 100 wide would be just 50 high, far less than the 400 to
    // cover. The zero width gives no aspect to work with.
    const Case cases[] = {
        {"narrow parent", {100.0f, 400.0f}, sprite({200.0f, 100.0f}), false},
        {"no sprite", {400.0f, 100.0f}, engine::Sprite{}, false},
        {"zero-sized sprite", {400.0f, 100.0f}, sprite({0.0f, 100.0f}), false},
        {"no image", {400.0f, 100.0f}, sprite({200.0f, 100.0f}), true},
    };
    for (const auto& c : cases) {
        build(c.parentSize, c.sprite);
        // Removes the image component alone. The object and its fill component stay, so the call
        // runs and finds no image.
        if (c.removeImage) t.scene().destroyNow(*image);
        fill->SetScaleToFill();
        EXPECT_EQ(picture->offsetMin(), (Vec2{0.0f, 0.0f})) << c.name;
        EXPECT_EQ(picture->offsetMax(), (Vec2{0.0f, 0.0f})) << c.name;
    }
}

}  // namespace
