#include "app/ui/PaintedPicture.h"

#include <gtest/gtest.h>

#include "engine/render/PictureRegistry.h"

namespace {

using engine::ArtPainter;
using engine::Color32;
using engine::Vec2;

// The icon is painted when it is first asked for, about the picture's centre, with the border
// given; a picture already under the name is kept, painter and all.
TEST(PaintedPictureTest, PaintsAboutTheCentreWhenFirstAskedAndKeepsWhatIsThere) {
    engine::PictureRegistry pictures;
    int paintings = 0;
    Vec2 centre;
    auto dot = [&](ArtPainter& p, Vec2 c) {
        ++paintings;
        centre = c;
        p.blend(static_cast<int>(c.x), static_cast<int>(c.y), engine::Color::white(), 1.0f);
    };
    app::addPaintedPicture(pictures, "ui/dot_test", 8, 6, dot, {1.0f, 2.0f, 3.0f, 4.0f});
    EXPECT_EQ(paintings, 0);
    EXPECT_EQ(pictures.sprite("ui/dot_test").border[3], 4.0f);
    const uint64_t generation = pictures.generation("ui/dot_test");

    app::addPaintedPicture(pictures, "ui/dot_test", 2, 2, dot);
    EXPECT_EQ(pictures.generation("ui/dot_test"), generation) << "the first registration stays";

    const engine::ArtPicture picture = pictures.picture("ui/dot_test");
    EXPECT_EQ(paintings, 1);
    EXPECT_EQ(centre, (Vec2{4.0f, 3.0f}));
    EXPECT_EQ(picture.pixels.width, 8);
    EXPECT_EQ(picture.pixels.at(4, 3), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(picture.pixels.at(0, 0).a, 0);
    EXPECT_EQ(picture.border[1], 2.0f);
}

}  // namespace
