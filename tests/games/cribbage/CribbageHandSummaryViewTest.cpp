/*
 * Runs the hand summary panel on a bare test engine, with no game behind it. Panel wires the view
 * to plain labels, headers and two effect prefabs. The tests then feed it one scoring combination
 * at a time and read back the row texts, the colors, the sum and the effects still switched on. A
 * count begins with reset and then one of the setMode calls, which picks the header and the
 * prompt.
 */
#include "games/cribbage/CribbageHandSummaryView.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/TestEngine.h"

namespace {

using cribbage::CribbageGameSession;
using cribbage::CribbageHandSummaryView;
using CribType = CribbageGameSession::CribScoreType;
using CribResult = CribbageGameSession::CribResult;

// Opening color tags only. The view closes a tag when plain text follows the number and leaves it
// open at the end of a row, so the expected texts add "</color>" themselves. Green marks points
// counted, orange points missed.
const std::string green = "<color=#20B573>";
const std::string orange = "<color=#F7921E>";

struct Panel {
    testing_support::TestEngine engine;
    engine::SceneObject& root = engine.create("panel");
    CribbageHandSummaryView* view = nullptr;
    std::array<engine::SceneObject*, 4> headers{};

    Panel() {
        // The panel stays inactive until every reference below is set, so the view first becomes
        // active with its rows, headers and prefabs in place.
        root.setActive(false);
        root.addComponent<engine::CanvasGroup>();
        auto& v = root.addComponent<CribbageHandSummaryView>();
        auto label = [&](const std::string& name) {
            return engine::Ref<engine::TextLabel>(&engine.create(name, &root).addComponent<engine::TextLabel>());
        };
        v.scoreLabel = label("score");
        v.instructionRow = label("instruction");
        for (int i = 0; i < CribbageHandSummaryView::rows; ++i) v.formulaRows[static_cast<std::size_t>(i)] = label("row " + std::to_string(i));
        for (std::size_t i = 0; i < headers.size(); ++i) headers[i] = &engine.create("header " + std::to_string(i), &root);
        v.parentScoringHand = headers[0];
        v.parentScoringCrib = headers[1];
        v.parentMugginsHand = headers[2];
        v.parentMugginsCrib = headers[3];
        // Two prefabs that differ let found() and missed() tell apart which effect a row played.
        v.newRowPrefab = foundation::Prefab([](engine::Scene& s) -> engine::SceneObject& { return s.create("found"); });
        v.mugginsRowPrefab =
            foundation::Prefab([](engine::Scene& s) -> engine::SceneObject& { return s.create("missed"); });
        view = &v;
        root.setActive(true);
    }
    // Rows are indexed by the number of the CribType: Crib15 is row 0, CribPair row 1, CribFlush
    // row 5.
    const engine::TextLabel& row(int k) const { return *view->formulaRows[static_cast<std::size_t>(k)]; }
    bool rowShown(int k) const { return row(k).sceneObject().activeSelf(); }
    int shownRows() const {
        int n = 0;
        for (int k = 0; k < CribbageHandSummaryView::rows; ++k) n += rowShown(k) ? 1 : 0;
        return n;
    }
    // Counts active instances only, so an effect that hide has taken back no longer adds to the
    // number.
    int effects(const foundation::Prefab& prefab) const {
        int n = 0;
        for (auto* obj : view->prefabPool->instances(prefab)) n += obj->activeSelf() ? 1 : 0;
        return n;
    }
    int found() const { return effects(view->newRowPrefab); }
    int missed() const { return effects(view->mugginsRowPrefab); }
    // Steps one frame after the score, so texts and effects are read after the view has had an
    // update. A run reads count as its length; kinds whose text names no length can leave it at 0.
    void add(int points, CribType type, int count = 0, bool muggins = false) {
        view->addScoreToSum(points, CribResult(type, count), muggins);
        engine.step();
    }
};

}  // namespace

TEST(CribbageHandSummaryViewTest, AHandCountStartsWithItsPromptAndGrowsRowByRow) {
    Panel p;
    p.view->reset();
    p.view->setModeScoringHand();
    EXPECT_TRUE(p.headers[0]->activeSelf());
    EXPECT_FALSE(p.headers[1]->activeSelf());
    EXPECT_TRUE(p.view->instructionRow->sceneObject().activeSelf());
    EXPECT_EQ(p.view->instructionRow->text(), "<size=80%>Count your\n</size>HAND points");
    EXPECT_EQ(p.shownRows(), 0);

    p.add(2, CribType::Crib15);
    EXPECT_FALSE(p.view->instructionRow->sceneObject().activeSelf());
    EXPECT_EQ(p.shownRows(), 1);
    EXPECT_EQ(p.row(0).text(), "fifteen for " + green + "2");
    EXPECT_EQ(p.found(), 1);

    // The same kind again grows its row instead of opening another: two fifteens of 2 points read
    // as 2 fifteens for 4, and the row count stays at one.
    p.add(2, CribType::Crib15);
    EXPECT_EQ(p.row(0).text(), green + "2</color> fifteens for " + green + "4");
    EXPECT_EQ(p.found(), 2) << "the row grew, so its effect plays again";
    EXPECT_EQ(p.view->scoreLabel->text(), "4");
    EXPECT_EQ(p.view->scoreLabel->color(), p.view->activeColor);
    EXPECT_EQ(p.view->getScoringCount(), 2);
    EXPECT_EQ(p.view->getScore(), 4);
}

TEST(CribbageHandSummaryViewTest, EveryRowReadsItsKindInSingleAndPluralForm) {
    // One kind of combination, with the row text expected after adding it once and after adding it
    // twice. An '@' in a text stands for the green tag.
    struct Row {
        const char* name;
        CribType type;
        int count;
        int points;
        const char* once;
        const char* twice;
    };
    // Pairs and runs put their number in front when there are two, while the other kinds here only
    // add up points: three of a kind goes from 6 to 12 under the same words. A run also names its
    // length, so two runs of 3 show 2, 3 and 6.
    const Row rows[] = {
        {"pairs", CribType::CribPair, 0, 2, "pair for @2", "@2</color> pairs for @4"},
        {"three of a kind", CribType::CribTrip, 0, 6, "3 of a kind for @6", "3 of a kind for @12"},
        {"four of a kind", CribType::CribQuad, 0, 12, "4 of a kind for @12", "4 of a kind for @24"},
        {"runs", CribType::CribRun, 3, 3, "run of @3</color> for @3", "@2</color> runs of @3</color> for @6"},
        {"flush", CribType::CribFlush, 4, 4, "flush for @4", "flush for @8"},
        {"nibs", CribType::CribNibs, 0, 2, "nibs for @2", "nibs for @4"},
        {"nobs", CribType::CribNobs, 0, 1, "nobs for @1", "nobs for @2"},
    };
    // The loop ends because the tag put in holds no '@' of its own.
    auto tagged = [](std::string text) {
        for (auto at = text.find('@'); at != std::string::npos; at = text.find('@')) text.replace(at, 1, green);
        return text;
    };
    for (const Row& row : rows) {
        // A new panel for each kind keeps sums and effects apart, so one shown row and two effects
        // belong to this kind alone.
        Panel p;
        p.view->reset();
        p.view->setModeScoringCrib();
        EXPECT_EQ(p.view->instructionRow->text(), "<size=80%>Count your\n</size>CRIB points") << row.name;
        p.add(row.points, row.type, row.count);
        const int k = static_cast<int>(row.type);
        EXPECT_EQ(p.row(k).text(), tagged(row.once)) << row.name;
        p.add(row.points, row.type, row.count);
        EXPECT_EQ(p.row(k).text(), tagged(row.twice)) << row.name;
        EXPECT_EQ(p.shownRows(), 1) << row.name;
        EXPECT_EQ(p.found(), 2) << row.name;
    }
}

TEST(CribbageHandSummaryViewTest, ZeroPointCombinationsShowTheirRowButOnlyCountedRowsPlayTheEffect) {
    Panel p;
    p.view->reset();
    p.view->setModeScoringHand();
    p.add(0, CribType::Crib15);
    EXPECT_EQ(p.row(0).text(), "fifteen for " + green + "0");
    EXPECT_EQ(p.found(), 1) << "fifteens grow by number";
    p.add(0, CribType::CribFlush, 4);
    EXPECT_TRUE(p.rowShown(5));
    EXPECT_EQ(p.row(5).text(), "flush for " + green + "0");
    EXPECT_EQ(p.found(), 1) << "a flush grows by points, and 0 is where it starts";
}

TEST(CribbageHandSummaryViewTest, TheMissedListRestartsInTheMugginsColor) {
    Panel p;
    p.view->reset();
    p.view->setModeScoringHand();
    p.add(2, CribType::Crib15);
    // A run worth 1200 is no real score; it takes the sum to 1202 to bring out the thousands
    // separator.
    p.add(1200, CribType::CribRun, 3);
    EXPECT_EQ(p.view->scoreLabel->text(), "1,202");

    // The sum must go with the rows, or the missed list would start from 1202 and end at 1204
    // instead of 2.
    p.view->reset();
    EXPECT_EQ(p.shownRows(), 0);
    EXPECT_EQ(p.view->scoreLabel->text(), "");
    p.view->buildScoreRows(false);
    EXPECT_EQ(p.shownRows(), 0) << "nothing shown hides every row";

    p.view->setModeMugginsCrib();
    EXPECT_TRUE(p.headers[3]->activeSelf());
    EXPECT_FALSE(p.headers[0]->activeSelf());
    EXPECT_FALSE(p.view->instructionRow->sceneObject().activeSelf());
    EXPECT_EQ(p.view->scoreLabel->color(), p.view->mugginsColor);
    // The last argument marks the points as missed, which selects both the orange tag and the
    // other effect prefab.
    p.add(2, CribType::CribPair, 0, true);
    EXPECT_EQ(p.row(1).text(), "pair for " + orange + "2");
    EXPECT_EQ(p.missed(), 1);
    EXPECT_EQ(p.view->getScore(), 2);
}

TEST(CribbageHandSummaryViewTest, HidingFadesThePanelAwayAndReturnsItsEffects) {
    Panel p;
    p.view->reset();
    p.view->setModeScoringHand();
    p.add(2, CribType::Crib15);
    // One effect of each prefab is live before hiding, so the check at the end covers the return
    // of both.
    p.add(2, CribType::CribPair, 0, true);
    ASSERT_EQ(p.found() + p.missed(), 2);
    p.view->hide();
    // Five frames fall inside the fade, so the panel is still active but no longer opaque; thirty
    // more take it past the end.
    p.engine.step(5);
    EXPECT_TRUE(p.root.activeSelf());
    EXPECT_LT(p.root.getComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    p.engine.step(30);
    EXPECT_FALSE(p.root.activeSelf());
    // The opacity is put back once the panel is off, or the next count would come up invisible.
    EXPECT_EQ(p.root.getComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_EQ(p.found() + p.missed(), 0);

    // Shown again for the next count, it starts whole.
    p.root.setActive(true);
    p.view->reset();
    p.view->setModeScoringHand();
    p.engine.step(30);
    EXPECT_TRUE(p.root.activeSelf());
}

TEST(CribbageHandSummaryViewTest, ACountShownWhileTheLastHideStillFadesStaysShown) {
    Panel p;
    p.view->reset();
    p.view->setModeScoringHand();
    p.view->hide();
    p.engine.step(5);
    // Starting a new count has to cancel the fade still running. Otherwise its end would switch
    // the panel off within the next thirty frames.
    p.view->reset();
    p.view->setModeScoringCrib();
    p.engine.step(30);
    EXPECT_TRUE(p.root.activeSelf());
    EXPECT_EQ(p.root.getComponent<engine::CanvasGroup>()->alpha(), 1.0f);
}
