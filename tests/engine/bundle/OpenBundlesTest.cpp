/*
 * Checks the registry of open bundles: lookup by name, closing, and the release callbacks tied to
 * objects loaded from a bundle. Opening hands back a handle that stays usable after the bundle is
 * closed, and whether the callbacks run depends on the flag given to close or closeAll.
 */
#include "engine/bundle/OpenBundles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bundle/AssetBundleWriter.h"

namespace engine {
namespace {

// Builds a one-record bundle in memory and parses it under the given name, so no file is needed.
AssetBundle named(const std::string& name) {
    AssetBundleWriter writer;
    writer.addRecord("r", "T", nlohmann::json{{"name", name}});
    return AssetBundle::parse(writer.bytes(), name);
}

TEST(OpenBundlesTest, FindsOpenBundlesByNameAndForgetsClosedOnes) {
    OpenBundles open;
    auto promo = open.open(named("promounits"));
    auto manifest = open.open(named(""));
    EXPECT_EQ(open.find("promounits"), promo);
    EXPECT_EQ(open.find(""), manifest);
    EXPECT_EQ(open.find("other"), nullptr);

    EXPECT_TRUE(open.close("promounits", false));
    EXPECT_FALSE(open.isOpen("promounits"));
    EXPECT_FALSE(open.close("promounits", false)) << "closing what is not open does nothing";
    // The bundle that is left is manifest; closing promounits twice must not have touched it.
    EXPECT_EQ(open.count(), 1u);
    // The caller's handle still reads the content.
    ASSERT_NE(promo->record("r"), nullptr);
}

TEST(OpenBundlesTest, LoadedObjectsAreReleasedOnlyWhenClosedWithThem) {
    struct Case {
        bool unloadObjects;
        std::vector<std::string> released;
    };
    // Closing with true runs the callbacks of that bundle in the order they were added; the
    // callback of other must stay silent in both cases.
    for (const Case& c : {Case{false, {}}, Case{true, {"picture", "record"}}}) {
        OpenBundles open;
        std::vector<std::string> released;
        auto bundle = open.open(named("promounits"));
        auto other = open.open(named("other"));
        open.addLoadedObject(bundle, [&] { released.push_back("picture"); });
        open.addLoadedObject(bundle, [&] { released.push_back("record"); });
        open.addLoadedObject(other, [&] { released.push_back("other's"); });
        open.close("promounits", c.unloadObjects);
        EXPECT_EQ(released, c.released) << "unloadObjects " << c.unloadObjects;
    }
}

TEST(OpenBundlesTest, CloseAllKeepsObjectsWhenAsked) {
    OpenBundles open;
    int released = 0;
    auto a = open.open(named("a"));
    open.addLoadedObject(a, [&] { ++released; });
    open.open(named("b"));
    open.closeAll(false);
    EXPECT_EQ(open.count(), 0u);
    // The callback was registered but the flag was false, so the bundle is forgotten without its
    // object being released.
    EXPECT_EQ(released, 0);
}

}  // namespace
}  // namespace engine
