/*
 * Checks that a manifest, a map from bundle names to content hashes, survives being packed into a
 * bundle and read back, and that malformed JSON or a bundle without a manifest is refused.
 */
#include "engine/bundle/BundleManifest.h"

#include <gtest/gtest.h>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleError.h"
#include "engine/bundle/AssetBundleWriter.h"

namespace engine {
namespace {

TEST(BundleManifestTest, TravelsInAManifestBundle) {
    BundleManifest m;
    m.set("promounits", Hash128::ofContent("v1"));
    m.set("cards", Hash128::ofContent("c"));
    BundleManifest back = BundleManifest::fromBundle(AssetBundle::parse(m.bundleBytes()));
    EXPECT_EQ(back.hashFor("promounits"), Hash128::ofContent("v1"));
    EXPECT_EQ(back.hashFor("unlisted"), std::nullopt);
    // promounits was set first, yet cards is expected first: the names come back sorted.
    EXPECT_EQ(back.bundleNames(), (std::vector<std::string>{"cards", "promounits"}));
    EXPECT_EQ(m.toJson()["bundles"]["promounits"], Hash128::ofContent("v1").toHex());
}

TEST(BundleManifestTest, RejectsMalformedManifests) {
    // In order: not an object, a wrong key, a hash that is a number, a hash that is too short, and
    // a bad name whose hash has the full 32 digits.
    const nlohmann::json cases[] = {
        nlohmann::json::array(),
        {{"bundle", nlohmann::json::object()}},
        {{"bundles", {{"a", 5}}}},
        {{"bundles", {{"a", "abc"}}}},
        {{"bundles", {{"a=b", std::string(32, '0')}}}},
    };
    for (const auto& c : cases) EXPECT_THROW(BundleManifest::fromJson(c), AssetBundleError) << c.dump();

    AssetBundleWriter other;
    other.addRecord("something", "", 1);
    EXPECT_THROW(BundleManifest::fromBundle(AssetBundle::parse(other.bytes())), AssetBundleError);
}

}  // namespace
}  // namespace engine
