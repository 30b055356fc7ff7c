/*
 * Drives the bundlepack command in-process and checks its exit code, its output streams and the
 * files it leaves. The fixture writes good and bad inputs into a temporary folder, run passes an
 * argument list to BundlePackCommand::run, and the results are read back with AssetBundle and
 * BundleManifest. Three exit codes are told apart: 0 for success, 1 for content that cannot be
 * used and 2 for bad arguments.
 */
#include "engine/bundle/BundlePackCommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleManifest.h"
#include "support/TempFolder.h"
#include "tests/engine/bundle/BundleSamples.h"

namespace engine {
namespace {

class BundlePackCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeBytes(dir / "unit.json", R"({"appTitle": "Spider", "weight": 2})");
        test::writeBytes(dir / "notes.json", "[1, 2]");
        test::writeBytes(dir / "bad.json", "{\"appTitle\": ");
        test::writeBytes(dir / "icon.png", test::tinyPng());
        test::writeBytes(dir / "fake.png", "not a picture at all, just text......");
    }
    int run(std::vector<std::string> args) {
        // Both streams are emptied first, so a check after run sees the text of that run alone.
        out.str("");
        err.str("");
        return BundlePackCommand::run(args, out, err);
    }
    std::string path(const std::string& name) { return (dir / name).string(); }

    test::TempFolder dir;
    std::ostringstream out, err;
};

TEST_F(BundlePackCommandTest, PacksTypedRecordsAndPictures) {
    // An input is written name=path or name:Type=path, and the name may contain a space. The
    // file's extension decides between record and picture.
    ASSERT_EQ(run({path("p.bundle"), "spider:PromoUnitData=" + path("unit.json"),
                   "notes=" + path("notes.json"), "spider icon=" + path("icon.png")}),
              0)
        << err.str();
    AssetBundle b = AssetBundle::load(dir / "p.bundle");
    ASSERT_EQ(b.recordsOfType("PromoUnitData").size(), 1u);
    EXPECT_EQ(b.record("spider")->value["weight"], 2);
    EXPECT_EQ(b.record("notes")->type, "");
    EXPECT_EQ(b.picture("spider icon")->png, test::tinyPng());
}

TEST_F(BundlePackCommandTest, ManifestListsEachBundlesContentHash) {
    ASSERT_EQ(run({path("p.bundle"), "notes=" + path("notes.json")}), 0) << err.str();
    // Needs the bundle made by the run before it, because the hash is taken from that file's
    // bytes.
    ASSERT_EQ(run({"--manifest", path("Android"), "promounits=" + path("p.bundle")}), 0) << err.str();
    BundleManifest m = BundleManifest::fromBundle(AssetBundle::load(dir / "Android"));
    EXPECT_EQ(m.hashFor("promounits"), Hash128::ofContent(test::readBytes(dir / "p.bundle")));

    // The argument is well formed and the file exists but is not a bundle, hence exit code 1 and
    // not 2.
    EXPECT_EQ(run({"--manifest", path("M"), "junk=" + path("unit.json")}), 1);
    EXPECT_NE(err.str().find("bad magic"), std::string::npos) << err.str();
}

TEST_F(BundlePackCommandTest, BadArgumentsExitTwoWithUsage) {
    // The unit.txt case names a file that does not exist and still gives 2, so the extension is
    // judged before the file is read. A missing .json file, by contrast, counts as bad content and
    // gives 1.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {path("p.bundle")},
        {path("p.bundle"), "noequals"},
        {path("p.bundle"), "=" + path("unit.json")},
        {path("p.bundle"), "name="},
        {path("p.bundle"), "a=" + path("unit.txt")},
        {path("p.bundle"), "a:9bad=" + path("unit.json")},
        {path("p.bundle"), "a:T=" + path("icon.png")},
        {path("p.bundle"), "a=" + path("unit.json"), "a=" + path("notes.json")},
        {path("p.bundle"), "--bogus", "a=" + path("unit.json")},
        {"--manifest", path("M")},
        {"--manifest", path("M"), "a:T=" + path("p.bundle")},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(run(args), 2) << joined;
        EXPECT_NE(err.str().find("Usage: bundlepack"), std::string::npos) << joined;
    }
    // Several of the refused command lines begin with usable inputs; this shows that none of them
    // left a partly built bundle behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "p.bundle"));
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.str().find("Usage: bundlepack"), std::string::npos);
}

TEST_F(BundlePackCommandTest, BadContentFailsAndWritesNothing) {
    const std::vector<std::string> inputs = {"a=" + path("bad.json"), "a=" + path("fake.png"),
                                             "a=" + path("none.json")};
    for (const auto& input : inputs) {
        EXPECT_EQ(run({path("p.bundle"), input}), 1) << input;
        EXPECT_FALSE(err.str().empty()) << input;
        // Checked after every input, since a file left by one of them would still be there for the
        // next.
        EXPECT_FALSE(std::filesystem::exists(dir / "p.bundle")) << input;
    }
}

}  // namespace
}  // namespace engine
