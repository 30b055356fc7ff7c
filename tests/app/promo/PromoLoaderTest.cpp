/*
 * Checks how the strip of promoted products is chosen, drawn and loaded. The first group fills a
 * PromoLoader by hand and looks at the random bag, the chosen units, the slot numbers and the
 * links a unit opens. The second serves a real bundle and follows the whole path: a wait for
 * remote configuration, the manifest, the download, the parsing of records and the building of
 * unit views. In both, the running product is Klondike, which must never be promoted to its own
 * players. Draws are random, so expectations name a set of permitted results or use weights that
 * leave one outcome.
 */
#include "app/promo/PromoLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PromoTestSupport.h"
#include "app/promo/PromoTemplates.h"
#include "app/promo/PromoUnitView.h"
#include "engine/core/RectTransform.h"
#include "engine/render/PictureRegistry.h"
#include "engine/render/PixelBuffer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "support/PngSamples.h"

namespace app::test {
namespace {

using Unit = PromoLoader::Unit;

// Sets only the product title and the caption. The weights used in the draws come from the strip
// or from remote configuration.
Unit unit(const std::string& title) {
    auto u = std::make_shared<PromoUnitData>();
    u->appTitle = title;
    u->title = title + " caption";
    return u;
}

std::vector<std::string> titles(const std::vector<Unit>& units) {
    std::vector<std::string> out;
    // Empty units are written out, so a slot left unfilled would show up in a comparison instead
    // of being passed over.
    for (const auto& u : units) out.push_back(u ? u->appTitle : "<empty>");
    return out;
}

// The bag's candidates as "title=weight", in the order they were added.
std::vector<std::string> bagOf(const foundation::WeightedRandomBag<Unit>& bag) {
    std::vector<std::string> out;
    // The cast drops any fraction, which loses nothing for the whole weights used in these tests.
    for (const auto& e : bag.entries()) out.push_back(e.item->appTitle + "=" + std::to_string(int(e.weight)));
    return out;
}

class PromoLoaderTest : public PromoFixture {
protected:
    // Creates the component on first use and hands out the same one afterwards, so lists assigned
    // in one line are still there in the next. The tests fill those lists directly instead of
    // going through a download.
    PromoLoader& loader() {
        if (!loader_) loader_ = &t.create("strip").addComponent<PromoLoader>();
        return *loader_;
    }
    PromoData strip(std::string title, std::vector<Unit> slots,
                    std::vector<PromoData::AppWeight> weights = {}) {
        PromoData d;
        d.appTitle = std::move(title);
        d.promoUnits = std::move(slots);
        // Even without weights the bag is present, as an empty list, so titles looked up in it are
        // missing and weigh 0.
        d.randomPromoBag = std::move(weights);
        return d;
    }

    // Not owned: the component belongs to the object created in the scene.
    PromoLoader* loader_ = nullptr;
};

TEST_F(PromoLoaderTest, TheDrawLeavesOutTheOwnProductAndPinnedOnesAndTakesTheFallbackWeights) {
    const Unit spider = unit("Spider"), pyramid = unit("Pyramid"), golf = unit("Golf Solitaire");
    // Of the five candidates, Klondike drops out as the running product and Spider because it is
    // pinned in the first slot. Pyramid keeps its 5, Golf Solitaire its 0, and Hilo, absent from
    // the table, gets 0 with an error in the log.
    loader().promoUnitDatas = {unit("Klondike"), spider, pyramid, golf, unit("Hilo")};
    const PromoData own =
        strip("Klondike", {spider, nullptr}, {{"Pyramid", 5}, {"Golf Solitaire", 0}, {"Spider", 9}});
    EXPECT_EQ(bagOf(loader().bagFor(own)),
              (std::vector<std::string>{"Pyramid=5", "Golf Solitaire=0", "Hilo=0"}))
        << "weight 0 stays in the bag; a title missing from the table gets 0";
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Game wasn't found in weight table: Hilo"));
    EXPECT_FALSE(log.contains("weight table: Spider")) << "a pinned product is not looked up";
}

TEST_F(PromoLoaderTest, OnceRemoteConfigurationIsReadyItsWeightsReplaceTheFallback) {
    // The key is "xpromo_" followed by the title with its space turned into an underscore. The
    // fallback weights of 7 are ignored completely: a remote 0 also wins over them.
    remoteConfigReady({{"xpromo_Pyramid", 3.0}, {"xpromo_Golf_Solitaire", 0.0}});
    loader().promoUnitDatas = {unit("Pyramid"), unit("Golf Solitaire")};
    const PromoData own = strip("Klondike", {nullptr}, {{"Pyramid", 7}, {"Golf Solitaire", 7}});
    EXPECT_EQ(bagOf(loader().bagFor(own)), (std::vector<std::string>{"Pyramid=3", "Golf Solitaire=0"}));
}

TEST_F(PromoLoaderTest, PinnedSlotsKeepTheirUnitAndEmptySlotsDrawEachCandidateOnce) {
    const Unit a = unit("Spider"), b = unit("Pyramid"), c = unit("Freecell");
    struct Case {
        std::vector<Unit> candidates;
        std::set<std::vector<std::string>> allowed;
    };
    // The strip has Spider pinned and two empty slots. With Pyramid and Freecell left to draw,
    // both orders are possible. With Pyramid alone, the result has two units and the last slot is
    // dropped instead of repeating a unit. With only the running product left, nothing is drawn
    // and Spider stands alone.
    const std::vector<Case> cases = {
        {{a, b, c}, {{"Spider", "Pyramid", "Freecell"}, {"Spider", "Freecell", "Pyramid"}}},
        {{a, b}, {{"Spider", "Pyramid"}}},
        {{a, unit("Klondike")}, {{"Spider"}}},
    };
    for (const auto& c : cases) {
        loader().promoUnitDatas = c.candidates;
        const PromoData own = strip("Klondike", {a, nullptr, nullptr}, {{"Pyramid", 1}, {"Freecell", 1}});
        // Repeated because a single draw could miss a duplicate or a wrong order by chance.
        for (int draw = 0; draw < 20; ++draw) {
            const auto chosen = titles(loader().chooseUnits(own));
            EXPECT_TRUE(c.allowed.count(chosen)) << ::testing::PrintToString(chosen);
        }
    }
}

TEST_F(PromoLoaderTest, TheLastStripOfTheOwnProductIsTheOne) {
    // Two strips carry the running product's title and the later one wins, so the first, with no
    // units, must not be returned.
    loader().promoDatas = {strip("Klondike", {}), strip("Spider", {}), strip("Klondike", {unit("Hilo")})};
    ASSERT_NE(loader().ownPromo(), nullptr);
    EXPECT_EQ(titles(loader().ownPromo()->promoUnits), std::vector<std::string>{"Hilo"});
    // Replacing the list invalidates pointers returned by ownPromo before, so it is asked again.
    loader().promoDatas = {strip("Spider", {})};
    EXPECT_EQ(loader().ownPromo(), nullptr);
    loader().ShowPromo();
    EXPECT_TRUE(log.contains("No promo defined for Klondike"));
}

TEST_F(PromoLoaderTest, TheWeightSimulationCountsEachTitlesShareOfTheDraws) {
    loader().promoUnitDatas = {unit("Spider"), unit("Klondike")};
    // Weights of 1 and 0 make the outcome certain: all 400 draws fall on Spider. The log line
    // holds the count, the title and the percentage, and a title that was never drawn gets no
    // line.
    loader().promoDatas = {strip("Klondike", {}, {{"Spider", 1}, {"Klondike", 0}})};
    loader().testTimes = 400;
    loader().validateBag();
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Done\n400\tSpider\t100%\n"))
        << "the own product is in this bag too, with its weight of 0";
}

TEST_F(PromoLoaderTest, SlotNumbersComeFromTheLeftAnchorRoundedToEven) {
    // The figures fit ten times the left anchor, rounded with halves going to the even number,
    // plus one. 0.25 gives 2.5, then 2, then slot 3, while 0.75 gives 7.5, then 8, then slot 9.
    // Rounding halves up would turn the first into slot 4.
    for (auto [x, slot] :
         std::vector<std::pair<float, int>>{{0.0f, 1}, {0.25f, 3}, {0.5f, 6}, {0.75f, 9}, {0.95f, 11}}) {
        auto& object = t.scene().createRect("unit");
        object.rectTransform()->setAnchors({x, 0.0f}, {x, 1.0f});
        EXPECT_EQ(PromoUnitView::slotNumber(object), slot) << x;
    }
}

TEST_F(PromoLoaderTest, AUnitOpensTheGalaxyStoreLinkWhenThatStoreIsThereAndReportsItsTap) {
    // A fresh copy that can still be changed, since records are handed around as pointers to
    // constant data.
    auto data = std::make_shared<PromoUnitData>(*unit("Spider"));
    data->androidWebUrl = "https://play.example.invalid/spider";
    data->galaxyStoreUrl = "https://galaxy.example.invalid/spider";
    for (bool galaxy : {false, true}) {
        // Has to come before SetFields, which looks for the store's package and settles on one of
        // the two links.
        android->setInstalledApps(galaxy ? std::set<std::string>{"com.sec.android.app.samsungapps"}
                                         : std::set<std::string>{});
        auto& object = t.scene().createRect("unit");
        // The left anchor of 0.25 is what makes the reported slot 3 in the event below.
        object.rectTransform()->setAnchors({0.25f, 0.0f}, {0.5f, 1.0f});
        auto& view = object.addComponent<PromoUnitView>();
        view.SetFields(data);
        android->setInstalledApps({});  // the choice was made when the unit was shown
        view.loadApp();
        ASSERT_FALSE(os->openedUrls().empty());
        EXPECT_EQ(os->openedUrls().back(), galaxy ? data->galaxyStoreUrl : data->androidWebUrl);
        EXPECT_EQ(describe(metrics->events().back()), R"(view App {App="Spider", slot=3})");
    }
}

TEST_F(PromoLoaderTest, ALinkFromTheBundleThatIsNoWebPageIsNeverOpened) {
    // The last link shows that an https scheme is not enough: the raw space makes it unacceptable
    // too.
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "market://details?id=x", "",
                             "https://ok.example/a b"}) {
        auto data = std::make_shared<PromoUnitData>(*unit("Spider"));
        data->androidWebUrl = link;
        auto& view = t.scene().createRect("unit").addComponent<PromoUnitView>();
        view.SetFields(data);
        view.loadApp();
        EXPECT_TRUE(os->openedUrls().empty()) << link;
    }
    // Requests count attempts, whereas openedUrls holds what was really opened. Five attempts for
    // five links show that the view itself filters nothing, not even the empty link.
    EXPECT_EQ(os->openRequests().size(), 5u) << "each was asked of the platform, which refused it";
}

TEST_F(PromoLoaderTest, AUnitViewWithoutARecordKeepsItsContent) {
    auto& view = t.scene().createRect("unit").addComponent<PromoUnitView>();
    view.SetFields(nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Where's the data?"));
    // Asking for the title has to work without a record and gives empty text.
    EXPECT_EQ(view.appTitle(), "");
}

// The whole loading, from the home screen's first frame to the units on screen.
class PromoLoadingTest : public PromoFixture {
protected:
    // Builds the bundle the loading tests serve: three units, one picture, and a strip with Spider
    // pinned and two empty slots. It returns the writer rather than the bytes, so a test can add a
    // faulty record before serving it.
    engine::AssetBundleWriter exampleBundle() {
        engine::PixelBuffer pixels(8, 8, engine::Color32{200, 40, 40, 255});
        engine::AssetBundleWriter writer;
        writer.addPicture("spider.png", engine::test::encodePng(pixels));
        writer.addRecord("spider", "PromoUnitData",
                         {{"appTitle", "Spider"},
                          {"title", "Spider!"},
                          {"androidWebUrl", "https://s.example/spider"},
                          {"sprite", "spider.png"},
                          {"maskColor", {0.5, 0.25, 1.0, 1.0}}});
        writer.addRecord("pyramid", "PromoUnitData", {{"appTitle", "Pyramid"}, {"title", "Pyramid!"}});
        // A unit for the running product itself, present so that the draw has something it must
        // leave out.
        writer.addRecord("klondike", "PromoUnitData", {{"appTitle", "Klondike"}, {"title", "Klondike!"}});
        writer.addRecord("strip", "PromoData",
                         {{"appTitle", "Klondike"},
                          {"motd", "Play more!"},
                          {"promoUnits", {"spider", nullptr, nullptr}},
                          {"randomPromoBag", {{{"appTitle", "Pyramid"}, {"weight", 1}}}}});
        return writer;
    }

    PromoStripParts build() {
        // The strip is laid out inside this area, so the area needs a size before the strip is
        // built.
        auto& area = t.scene().createRect("area");
        area.rectTransform()->setSizeDelta({540.0f, 110.0f});
        return buildPromoStrip(t.scene(), area, t.engine.pictures());
    }

    std::vector<PromoUnitView*> shownUnits(const PromoStripParts& p) {
        return p.loader->sceneObject().getComponentsInChildren<PromoUnitView>();
    }
    float alphaOf(engine::SceneObject& object) { return object.getComponent<engine::CanvasGroup>()->alpha(); }
};

TEST_F(PromoLoadingTest, WithoutRemoteConfigurationTheDownloadWaitsThreeSecondsThenShowsTheStrip) {
    serve(exampleBundle());
    PromoStripParts p = build();
    t.step();
    EXPECT_EQ(alphaOf(p.loader->sceneObject()), 0.0f) << "hidden until the units are built";
    while (t.engine.clock().time() < 2.9f) t.step();
    // Shortly before the three seconds are up, not even the manifest has been asked for, so the
    // wait covers the whole download and not just the display.
    EXPECT_EQ(manifestRequests.load(), 0);
    ASSERT_TRUE(engine::test::stepUntil(t, [&] { return !shownUnits(p).empty(); }));
    EXPECT_GE(t.engine.clock().time(), 3.0f);

    const auto units = shownUnits(p);
    ASSERT_EQ(units.size(), 2u) << "the pinned unit and the one candidate; the own product is never drawn";
    EXPECT_EQ(units[0]->appTitle(), "Spider");
    EXPECT_EQ(units[1]->appTitle(), "Pyramid");
    EXPECT_EQ(units[0]->text->getComponent<engine::TextLabel>()->text(), "Spider!");
    // Pictures are registered under the bundle's name and their own, which keeps equal file names
    // in different bundles apart.
    EXPECT_EQ(units[0]->image->getComponent<engine::Image>()->sprite().texture, "promounits/spider.png");
    // The picture has to remain registered although the bundle is closed by now, because the views
    // refer to it by name.
    EXPECT_TRUE(t.engine.pictures().has("promounits/spider.png"));
    EXPECT_EQ(units[0]->mask->getComponent<engine::Image>()->color(),
              (engine::Color{0.5f, 0.25f, 1.0f, 1.0f}));
    EXPECT_EQ(p.heading->getComponent<engine::TextLabel>()->text(), "Play more!");
    EXPECT_EQ(alphaOf(p.loader->sceneObject()), 1.0f);
    EXPECT_FALSE(AssetBundleManager::BundleIsLoaded("promounits")) << "closed once its records are read";
}

TEST_F(PromoLoadingTest, WithRemoteConfigurationReadyTheDownloadStartsAtOnce) {
    remoteConfigReady({{"xpromo_Pyramid", 1.0}});
    serve(exampleBundle());
    // The limit is measured from here. Showing units in under a second is possible only if the
    // three-second wait was skipped.
    const float start = t.engine.clock().time();
    PromoStripParts p = build();
    ASSERT_TRUE(engine::test::stepUntil(t, [&] { return !shownUnits(p).empty(); }));
    EXPECT_LT(t.engine.clock().time() - start, 1.0f);
}

TEST_F(PromoLoadingTest, ABrokenRecordEndsTheLoadingWithItsReasonAndShowsNothing) {
    remoteConfigReady({});
    struct Case {
        const char* type;
        nlohmann::json record;
        const char* reason;
    };
    // Three ways to break a record: a slot naming an unknown unit, a sprite naming an unknown
    // picture, and a sprite that is not text. Each message has to say which one it was.
    for (const Case& c : std::vector<Case>{
             {"PromoData",
              {{"appTitle", "Klondike"}, {"promoUnits", {"nowhere"}}},
              "names a unit the bundle does not hold: \"nowhere\""},
             {"PromoUnitData",
              {{"appTitle", "Hilo"}, {"sprite", "hilo.png"}},
              "names a picture the bundle does not hold"},
             {"PromoUnitData", {{"appTitle", "Hilo"}, {"sprite", 7}}, "field \"sprite\" is not text"}}) {
        // A fresh writer for each round, so the broken record of the round before is not served
        // again.
        engine::AssetBundleWriter writer = exampleBundle();
        writer.addRecord("broken", c.type, c.record);
        serve(writer);
        // The store outlasts a round. The entry for the last update check is overwritten so that
        // the check made in one round does not keep the next from fetching its own bundle.
        store.setString("Assetbundle_promounits_last_checked_for_updates", "");
        // Each round gets its own capture. The fixture's log would still hold errors from earlier
        // rounds and end the wait below at once.
        engine::LogCapture caught;
        PromoStripParts p = build();
        ASSERT_TRUE(engine::test::stepUntil(t, [&] { return caught.count(engine::LogLevel::Error) > 0; }))
            << c.reason;
        EXPECT_TRUE(caught.contains(engine::LogLevel::Error, c.reason)) << c.reason;
        // The other records are valid, yet none is shown: one bad record ends the whole load, the
        // strip stays hidden and the bundle is still closed.
        EXPECT_TRUE(shownUnits(p).empty());
        EXPECT_EQ(alphaOf(p.loader->sceneObject()), 0.0f);
        EXPECT_FALSE(AssetBundleManager::BundleIsLoaded("promounits"));
    }
}

TEST_F(PromoLoadingTest, AFailedDownloadShowsNothingAndLogsOnlyTheManifestLine) {
    // The failure comes with the manifest, the first request, so the bundle itself is never
    // reached.
    manifestStatus = 503;
    remoteConfigReady({});
    PromoStripParts p = build();
    ASSERT_TRUE(
        engine::test::stepUntil(t, [&] { return log.contains("Network error while downloading manifest"); }));
    // A few more steps give a late error or a late unit the chance to appear before the checks.
    t.step(3);
    EXPECT_TRUE(shownUnits(p).empty());
    // The manifest message is logged below error level, so a player without a connection produces
    // no errors.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace app::test
