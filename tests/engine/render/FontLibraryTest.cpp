#include "engine/render/FontLibrary.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

using namespace engine;

TEST(FontLibraryTest, OpensTheInstalledDejaVuFaces) {
    FontLibrary& library = FontLibrary::system();
    EXPECT_EQ(library.fileOf(FontFace::Regular).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(library.fileOf(FontFace::Bold).filename(), "DejaVuSans-Bold.ttf");
    const Font& regular = library.face(FontFace::Regular);
    const Font& bold = library.face(FontFace::Bold);
    ASSERT_TRUE(regular.loaded()) << regular.error();
    ASSERT_TRUE(bold.loaded()) << bold.error();
    // Compares addresses: asking again must return the same font object.
    EXPECT_EQ(&library.face(FontFace::Regular), &regular) << "opened once";
    // A wider bold "a" shows that the two faces hold different fonts.
    EXPECT_GT(bold.advance(bold.glyphFor(U'a')), regular.advance(regular.glyphFor(U'a')));
    EXPECT_NEAR(regular.lineHeight(), regular.ascent() + regular.descent(), 0.05f);
}

TEST(FontLibraryTest, MissingFontsLogOneErrorAndMeasureWithStandIns) {
    // Capturing starts before the library exists, so an error logged at any point while opening
    // fonts is seen.
    LogCapture log;
    FontLibrary library({"/no/such/fonts"});
    const Font& regular = library.face(FontFace::Regular);
    const Font& bold = library.face(FontFace::Bold);
    EXPECT_FALSE(regular.loaded());
    EXPECT_FALSE(bold.loaded());
    ASSERT_EQ(log.count(LogLevel::Error), 1u) << "the second missing face has the same cause";
    EXPECT_EQ(log.texts(LogLevel::Error)[0],
              "cannot read the font /no/such/fonts/DejaVuSans.ttf (it cannot be opened; install "
              "fonts-dejavu-core): "
              "text is laid out with stand-in metrics");
    EXPECT_FLOAT_EQ(regular.advance(regular.glyphFor(U'W')), regular.advance(regular.glyphFor(U'i')));
    EXPECT_EQ(regular.kerning(regular.glyphFor(U'A'), regular.glyphFor(U'V')), 0.0f);
}
