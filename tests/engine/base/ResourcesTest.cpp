/*
 * Checks how a relative resource name is resolved against an ordered list of root folders. The
 * fixture fills two temporary roots with files held by one or by both, passes them to
 * Resources::setRoots, and its tests then ask find, which gives nullopt on failure, or locate,
 * which throws. The roots are static state, so they are reset after a fixture test, and the last
 * test clears them again before it tries the default lookup.
 */
#include "engine/base/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"

namespace {

using engine::ResourceError;
using engine::Resources;
using engine::test::TempFolder;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(near.path() / "config");
        std::filesystem::create_directories(tree.path() / "config");
        std::ofstream(near.path() / "config" / "only-near.json") << "{}";
        std::ofstream(near.path() / "config" / "both.json") << "{}";
        std::ofstream(tree.path() / "config" / "both.json") << "{}";
        std::ofstream(tree.path() / "config" / "only-tree.json") << "{}";
        // near stands before tree, so config/both.json, which both hold, must resolve to the copy
        // under near.
        Resources::setRoots({near.path(), tree.path()});
    }
    void TearDown() override { Resources::setRoots({}); }

    TempFolder near;
    TempFolder tree;
};

TEST_F(ResourcesTest, TheFirstRootHoldingTheFileWins) {
    EXPECT_EQ(Resources::find("config/both.json"), near.path() / "config" / "both.json");
    EXPECT_EQ(Resources::find("config/only-near.json"), near.path() / "config" / "only-near.json");
    EXPECT_EQ(Resources::find("config/only-tree.json"), tree.path() / "config" / "only-tree.json");
    EXPECT_EQ(Resources::find("config/none.json"), std::nullopt);
}

TEST_F(ResourcesTest, AMissingFileIsOneErrorNamingItAndWhereItWasLookedFor) {
    try {
        Resources::locate("config/build.json");
        FAIL() << "no error";
    } catch (const ResourceError& e) {
        std::string text = e.what();
        EXPECT_NE(text.find("'config/build.json'"), std::string::npos) << text;
        EXPECT_NE(text.find(near.path().string()), std::string::npos) << text;
        EXPECT_NE(text.find(tree.path().string()), std::string::npos) << text;
    }
}

TEST_F(ResourcesTest, NamesThatLeaveTheRootsAreNeverFound) {
    // The file exists, so plain joining of the first name to near would reach it; nullopt shows
    // that the name itself is refused.
    std::ofstream(near.path() / "outside.json") << "{}";
    for (const char* name : {"config/../outside.json", "../outside.json", "/etc/passwd", ""})
        EXPECT_EQ(Resources::find(name), std::nullopt) << name;
}

TEST(ResourcesDefaultTest, FindsTheSourceTreesConfigFromAnyWorkingDirectory) {
    Resources::setRoots({});
    auto old = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    auto found = Resources::find("config/services.json");
    // Restored before the assertion, since a failing ASSERT_TRUE returns at once and would leave
    // later tests in the temporary directory.
    std::filesystem::current_path(old);
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(std::filesystem::is_regular_file(*found));
}

}  // namespace
