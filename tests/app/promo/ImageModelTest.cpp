/*
 * Checks how images move between memory, a folder on disk and the network. Each name is first
 * turned into a flat file name; names that can't be made into one are refused at every entry
 * point. Topic images are written to disk as well as cached, question images stay in memory, and a
 * download starts only when neither place has the image. The model is a singleton, so the fixture
 * gives it this test's engine and a temporary folder and takes both away afterwards.
 */
#include "app/promo/ImageModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/promo/NetworkModel.h"
#include "engine/base/Log.h"
#include "engine/net/WebRequests.h"
#include "platform/os/ServiceSettings.h"
#include "support/LoopbackServer.h"
#include "support/NetTestSupport.h"
#include "support/PngSamples.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace app {
namespace {

// The colour is the same for all samples; the tests tell images apart by their size.
std::string png(int width, int height) {
    return engine::test::encodePng(engine::PixelBuffer(width, height, engine::Color32{10, 20, 30, 255}));
}

class ImageModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = platform::ServiceSettings::current();
        platform::ServiceSettings settings;
        const std::string refused = engine::test::LoopbackServer::refusedUrl("/");
        settings.imageHost = refused.substr(7, refused.size() - 8);  // "127.0.0.1:port"
        platform::ServiceSettings::install(settings);
        std::filesystem::create_directories(store);
        // Other tests share the singleton, so images they left would count as cached here and hide
        // a missing download.
        model.imageCache.clear();
        model.setServices(&e.engine.pictures(), store);
    }
    void TearDown() override {
        // The cached images refer to textures of this test's engine, so they are dropped before
        // the model loses its services and the engine is destroyed.
        model.imageCache.clear();
        model.setServices(nullptr, {});
        platform::ServiceSettings::install(previous_);
    }
    // The files of the persistent folder and of its parent folder that the test made.
    std::set<std::string> files() const {
        std::set<std::string> out;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root.path()))
            if (entry.is_regular_file()) out.insert(entry.path().lexically_relative(root.path()).string());
        // Paths are relative to the root, so a file in the store appears as "data/name" and one
        // written beside the store as just "name".
        return out;
    }
    struct Owner : engine::Component {};
    engine::Component& owner() { return e.create("owner").addComponent<Owner>(); }

    testing_support::TestEngine e;
    engine::test::TempFolder root;
    // A persistent folder one level down, so a file written beside it would show.
    const std::filesystem::path store = root.path() / "data";
    ImageModel& model = ImageModel::Instance();

private:
    platform::ServiceSettings previous_;
};

// The last name contains a zero byte and is built with its length of 7; without the length, the
// string would stop at that byte and be just "a". Each entry point is tried with each name, since
// a check in only one of them would leave the others open to it.
TEST_F(ImageModelTest, NamesThatWouldLeaveTheFolderAreRefusedEverywhere) {
    for (const std::string& name :
         {std::string(), std::string("."), std::string(".."), std::string("a\0/../b", 7)}) {
        engine::LogCapture log;
        EXPECT_EQ(ImageModel::fileNameFor(name), std::nullopt) << name;
        EXPECT_FALSE(model.addDownloaded(name, png(2, 2), true)) << name;
        EXPECT_FALSE(model.checkCachedImage(owner(), name)) << name;
        model.cacheTopicImages(owner(), {name});
        EXPECT_EQ(engine::WebRequests::inFlight(), 0u) << name << ": nothing is downloaded for it";
        EXPECT_EQ(model.getImage(name), std::nullopt) << name;
        EXPECT_TRUE(model.imageCache.empty()) << name;
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Refused the image name")) << name;
    }
    EXPECT_TRUE(files().empty());
}

// Replacing the slashes leaves no folder step in the name: "a/../../b" becomes "a_.._.._b", where
// the dots are ordinary characters. A name such as "./" is accepted for that reason, while "."
// alone is refused.
TEST_F(ImageModelTest, SlashesBecomeUnderscoresSoEveryNameStaysOneFileOfTheFolder) {
    struct Case {
        std::string name, file;
    };
    const Case cases[] = {
        {"topics/a.png", "topics_a.png"},
        {"../up.png", ".._up.png"},
        {"/etc/passwd", "_etc_passwd"},
        {"a/../../b", "a_.._.._b"},
        {"./", "._"},
        {"plain.png", "plain.png"},
    };
    std::set<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(ImageModel::fileNameFor(c.name), c.file);
        EXPECT_TRUE(model.addDownloaded(c.name, png(2, 2), true)) << c.name;
        EXPECT_TRUE(model.getImage(c.name).has_value()) << c.name;
        expected.insert("data/" + c.file);
    }
    // Comparing the whole set also shows that nothing was written outside the store, since files()
    // starts at its parent folder.
    EXPECT_EQ(files(), expected);
}

// The memory cache and the file may differ: after a second download of the same name the cache has
// the 5 by 4 image and the file still the 3 by 2 one. Emptying the cache therefore brings the
// older image back.
TEST_F(ImageModelTest, ATopicFileIsWrittenOnceAndReadBackIntoAnEmptyCache) {
    const std::string first = png(3, 2);
    ASSERT_TRUE(model.addDownloaded("t/x.png", first, true));
    ASSERT_TRUE(model.addDownloaded("t/x.png", png(5, 4), true));
    EXPECT_EQ(model.getImage("t/x.png")->size, engine::Vec2(5.0f, 4.0f)) << "the cache holds the newest";
    EXPECT_EQ(engine::test::readBytes(store / "t_x.png"), first) << "the file is never replaced";

    ASSERT_TRUE(model.addDownloaded("q.png", png(2, 2), false));
    EXPECT_FALSE(std::filesystem::exists(store / "q.png")) << "question images are kept in memory only";

    engine::LogCapture log;
    EXPECT_FALSE(model.addDownloaded("bad.png", "not a picture", true));
    EXPECT_FALSE(std::filesystem::exists(store / "bad.png")) << "a damaged download is not kept";
    EXPECT_EQ(model.getImage("bad.png"), std::nullopt);

    // Leaves only what is on disk, as after a restart: the question image is gone and the topic
    // image can be loaded again.
    model.imageCache.clear();
    EXPECT_FALSE(model.checkCachedImage(owner(), "q.png"));
    EXPECT_TRUE(model.checkCachedImage(owner(), "t/x.png"));
    auto image = model.getImage("t/x.png");
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size, engine::Vec2(3.0f, 2.0f));
    EXPECT_TRUE(e.engine.pictures().has(image->texture));
}

// A true result means that a file was found, not that an image is now cached, so callers must
// still be ready for getImage to return nothing.
TEST_F(ImageModelTest, ADamagedFileIsLoggedWithBothNamesAndCachesNothing) {
    engine::test::writeBytes(store / "topics_b.png", "damaged");
    engine::LogCapture log;
    EXPECT_TRUE(model.checkCachedImage(owner(), "topics/b.png")) << "the file exists";
    EXPECT_EQ(model.getImage("topics/b.png"), std::nullopt);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Error: failed to load an image from fname[" +
                                                          (store / "topics_b.png").string() +
                                                          "] and cacheName[topics/b.png]"));
}

// Goes through the three sources in order: memory, disk and network. The first two need no
// request, and the image from disk is in the cache when the call returns.
TEST_F(ImageModelTest, OnlyImagesNeitherCachedNorOnDiskAreDownloaded) {
    ASSERT_TRUE(model.addDownloaded("cached.png", png(2, 2), false));
    engine::test::writeBytes(store / "disk.png", png(4, 4));
    EXPECT_EQ(model.getImage("unknown.png"), std::nullopt);

    engine::Component& downloader = owner();
    model.cacheTopicImages(downloader, {"cached.png", "disk.png"});
    EXPECT_EQ(engine::WebRequests::inFlight(), 0u);
    EXPECT_EQ(model.getImage("disk.png")->size, engine::Vec2(4.0f, 4.0f));

    // The image host refuses the connection: the failure is logged and nothing is cached or kept.
    engine::LogCapture log;
    model.cacheQuestionImages(downloader, {"new.png"});
    // The request is already counted when the call returns, while its failure arrives only as the
    // engine is stepped.
    EXPECT_EQ(engine::WebRequests::inFlight(), 1u);
    ASSERT_TRUE(engine::test::stepUntil(e, [] { return engine::WebRequests::inFlight() == 0; }));
    EXPECT_TRUE(log.contains("Got Error: "));
    EXPECT_EQ(model.getImage("new.png"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(store / "new.png"));
}

}  // namespace
}  // namespace app
