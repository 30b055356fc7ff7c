// Every game scene as a player sees it on its screen shape, drawn offscreen: each control lies
// inside the window, an empty pile's outline is the size of a card, the floating texts stay in
// the window and off the controls, and the pop-ups are readable with their labels inside their
// buttons. The pictures are kept in the test folder (look-<game>-*.png) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "app/config/AppModel.h"
#include "app/config/VarnexBuildConfig.h"
#include "app/screens/InstructionsView.h"
#include "app/tournament/AppStartup.h"
#include "cards/game/GameController.h"
#include "cards/game/GameSession.h"
#include "cards/game/GameTimerView.h"
#include "cards/table/CardStack.h"
#include "cards/table/PlayingCard.h"
#include "engine/backend/sdl/SdlOffscreen.h"
#include "engine/base/Clock.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Extensions.h"
#include "games/freecell/FreecellScene.h"
#include "games/golf/GolfScene.h"
#include "games/golf/GolfTimerView.h"
#include "games/hilo/HiloScene.h"
#include "games/klondike/KlondikeScene.h"
#include "games/pyramid/PyramidScene.h"
#include "games/spider/SpiderScene.h"
#include "games/tripeaks/TriPeaksScene.h"
#include "support/TestEngine.h"

namespace {

using app::AppModel;
using engine::Rect;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using GameConfig = AppModel::GameConfig;

// One game on one window size, in pixels. The name goes into both the test's name and the picture
// files, so it must be unique and hold only letters, digits or underscores.
struct LookCase {
    const char* name;
    GameConfig product;
    const char* scene;
    int width;
    int height;
};

const LookCase cases[] = {
    {"klondike", GameConfig::Klondike, klondike::solitaireSceneName, 540, 960},
    {"spider", GameConfig::Spider, spider::spiderSceneName, 540, 960},
    {"freecell", GameConfig::Freecell, Freecell::freecellSceneName, 540, 960},
    {"pyramid", GameConfig::Pyramid, pyramid::pyramidSceneName, 540, 960},
    {"golf", GameConfig::GolfSolitaire, golf::golfSceneName, 540, 960},
    {"tripeaks", GameConfig::TriPeaks, tripeaks::triPeaksSceneName, 960, 540},
    {"hilo", GameConfig::Hilo, hilo::hiloSceneName, 540, 960},
};

std::string caseName(const ::testing::TestParamInfo<LookCase>& info) { return info.param.name; }
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// LookCase. A failure then reads "golf at 540x960" and not a dump of bytes.
void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name << " at " << c.width << "x" << c.height; }

bool overlaps(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string describe(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.xMin())) + ".." + std::to_string(static_cast<int>(r.xMax())) +
           ", " + std::to_string(static_cast<int>(r.yMin())) + ".." + std::to_string(static_cast<int>(r.yMax())) + ")";
}

// Screen pixels from the bottom-left: a world-space canvas through the camera, an overlay one
// as it stands.
Vec2 screenPoint(const SceneObject& object, Vec3 world) {
    // The nearest canvas above the object decides. Without a main camera a world-space point is
    // returned as it stands.
    const auto* canvas = object.getComponentInParent<engine::Canvas>();
    if (canvas && canvas->renderMode() == engine::Canvas::RenderMode::WorldSpace && engine::Camera::main())
        return engine::Camera::main()->worldToScreenPoint(world).xy();
    return world.xy();
}

// Takes the extremes of all four corners, because a turned or mirrored object need not have its
// lowest corner first. The object must have a RectTransform, which controls() tests before it
// calls this.
Rect screenBox(const SceneObject& object) {
    const auto corners = object.rectTransform()->worldCorners();
    Vec2 low = screenPoint(object, corners[0]);
    Vec2 high = low;
    for (const Vec3& corner : corners) {
        const Vec2 p = screenPoint(object, corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The inked part of a one-line label: its text's width and a line's height about its centre.
Rect textBox(const engine::TextLabel& label) {
    const SceneObject& object = label.sceneObject();
    const Vec3 scale = object.transform().lossyScale();
    const Vec3 centre = object.transform().position();
    // Takes the transform's position as the text's middle and 0.6 of the font size to either side:
    // at size 30 and scale 1 the box is 36 high.
    const Vec2 half{label.preferredWidth() * scale.x / 2.0f, label.fontSize() * 0.6f * scale.y};
    const Vec2 a = screenPoint(object, centre - Vec3(half.x, half.y, 0.0f));
    const Vec2 b = screenPoint(object, centre + Vec3(half.x, half.y, 0.0f));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// An inactive object ends the walk for its whole subtree, so visitors see only what is active,
// parents before children.
void eachObject(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    if (!object.activeInHierarchy()) return;
    visit(object);
    for (SceneObject* child : object.children()) eachObject(*child, visit);
}

// What a player can see now: not faded out, and not clipped away by a mask (a help page beside
// the one shown).
bool shown(const SceneObject& object) {
    // Walks from the object up to its root, since a faded group or a mask at any level hides it. A
    // mask does not clip the object it sits on, and an object partly inside a mask still counts as
    // shown.
    const Rect box = screenBox(object);
    for (const SceneObject* at = &object; at; at = at->parent()) {
        if (const auto* group = at->getComponent<engine::CanvasGroup>(); group && group->alpha() < 0.05f)
            return false;
        if (at != &object && at->getComponent<engine::Mask>() && !overlaps(box, screenBox(*at))) return false;
    }
    return true;
}

class SceneLookTest : public ::testing::TestWithParam<LookCase> {
protected:
    // The configuration, session and clock settings are shared by the whole process and are set
    // before the scene loads, so that the scene is built from them. The offscreen window also
    // comes before the load, which gives the scene its screen shape from the start.
    void SetUp() override {
        const LookCase& c = GetParam();
        app::VarnexBuildConfig::Instance().TourneyEnabled = false;
        app::VarnexBuildConfig::Instance().ActiveConfig = c.product;
        cards::GameSession::setActiveGame(nullptr);
        cards::GameSession::appInForeground = true;
        // A constant moment, so nothing that reads the wall clock differs between runs. TearDown
        // resets it.
        engine::WallClock::setFixed(engine::WallClock::TimePoint(std::chrono::hours(24 * 20500)));
        for (const char* key : {"FTUE_seen", "FTUE_seen_GolfSolitaire", "FTUE_seen_TriPeaksSolitaire",
                                "FTUE_seen_pyramid", "FTUE_seen_spider", "HILO_ftue_seen"})
            t.engine.store().setInt(key, 5);
        klondike::registerScenes(t.engine);
        spider::registerScenes(t.engine);
        Freecell::registerScenes(t.engine);
        pyramid::registerScenes(t.engine);
        golf::registerScenes(t.engine);
        tripeaks::registerScenes(t.engine);
        hilo::registerScenes(t.engine);
        t.engine.scenes().add(AppModel::HomeScene(), [](engine::Scene& scene) { app::buildAppStartup(scene); });
        screen = std::make_unique<engine::SdlOffscreen>(t.engine, c.width, c.height);
        t.engine.scenes().loadNow(c.scene);
        game = t.scene().findObjectOfType<cards::GameController>();
        // A fatal failure in SetUp keeps the test body from running, which is why the checks use
        // game without testing it.
        ASSERT_TRUE(game);
        // The deal, then its last cards' landing.
        for (const float end = now() + 12.0f; !game->isInputActive() && now() < end;) t.step();
        ASSERT_TRUE(game->isInputActive());
        run(0.5f);
    }
    void TearDown() override {
        engine::WallClock::reset();
        cards::GameSession::setActiveGame(nullptr);
        app::VarnexBuildConfig::Instance().TourneyEnabled = true;
    }

    // Engine time counted from the scene load, so a deadline computed from it holds only while
    // this scene stays loaded.
    float now() const { return t.engine.clock().timeSinceSceneLoad(); }
    // Moves in whole frames and stops at the first one at or past the deadline, so a wait can run
    // over by part of a frame.
    void run(float seconds) {
        for (const float end = now() + seconds; now() < end;) t.step();
    }
    Rect window() const {
        return {0.0f, 0.0f, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    }
    // Renders before it saves, and the render stays available to screen->pixel, which
    // controlsInside relies on. For Golf, "table" gives look-golf-table.png, in the folder from
    // the environment or else the system's temporary one.
    void picture(const std::string& what) {
        screen->render();
        const char* folder = std::getenv("CARDGAMES_TEST_TMP");
        const std::filesystem::path dir = folder ? folder : std::filesystem::temp_directory_path().string();
        std::filesystem::create_directories(dir);
        screen->savePng(dir / ("look-" + std::string(GetParam().name) + "-" + what + ".png"));
    }
    std::vector<SceneObject*> roots() { return t.scene().roots(); }
    // The table's world rectangle, where the effects play.
    Rect tableArea() const { return foundation::Extensions::worldRect(game->timerView->fxParent->transform()); }
    // Every control a player can press now, with its box on the screen.
    std::vector<std::pair<std::string, Rect>> controls() {
        std::vector<std::pair<std::string, Rect>> found;
        for (SceneObject* root : roots())
            eachObject(*root, [&](SceneObject& object) {
                auto* button = object.getComponent<engine::Button>();
                // The key of Pyramid's clears and the streak box are read during play like controls.
                const bool display = object.name() == "scoringKey" || object.name() == "streakView";
                // The order of the tests matters: shown and screenBox both need the RectTransform
                // that is checked before them.
                if (((button && button->enabled()) || display) && object.rectTransform() && shown(object))
                    found.emplace_back(object.name(), screenBox(object));
            });
        return found;
    }
    void expectControlsInside(const std::string& when) {
        const Rect w = window();
        // Half a pixel is allowed for rounding: in a window 540 wide, a right edge at 540.4 passes
        // and one at 541 fails.
        for (const auto& [name, box] : controls())
            EXPECT_TRUE(box.xMin() >= -0.5f && box.yMin() >= -0.5f && box.xMax() <= w.xMax() + 0.5f &&
                        box.yMax() <= w.yMax() + 0.5f)
                << when << ": " << name << " at " << describe(box);
    }
    // Runs `seconds`, checking every frame that each shown text of `prefab`'s copies lies in the
    // window and, with `offControls`, over no control.
    void followTexts(const foundation::Prefab& prefab, float seconds, bool offControls, const std::string& what) {
        // The boxes are taken once, before the first step, so texts are compared with where the
        // controls stood at the start.
        const auto buttons = controls();
        bool seen = false;
        for (const float end = now() + seconds; now() < end;) {
            t.step();
            // The copies are asked for again on each frame, because the pool may hand out others
            // while the effect runs.
            for (SceneObject* copy : game->timerView->prefabPool->instances(prefab)) {
                if (!copy || !copy->activeInHierarchy()) continue;
                auto* label = copy->getComponentInChildren<engine::TextLabel>();
                // A text with an alpha under 0.2 counts as gone, so it may fade out across an edge
                // or a control.
                if (!label || label->color().a < 0.2f || label->text().empty()) continue;
                seen = true;
                const Rect box = textBox(*label);
                const Rect w = window();
                ASSERT_TRUE(box.xMin() >= 0.0f && box.yMin() >= 0.0f && box.xMax() <= w.xMax() &&
                            box.yMax() <= w.yMax())
                    << what << " \"" << label->text() << "\" leaves the window at " << describe(box) << ", "
                    << now() << " s";
                if (!offControls) continue;
                for (const auto& [name, control] : buttons)
                    ASSERT_FALSE(overlaps(box, control)) << what << " \"" << label->text() << "\" at "
                                                         << describe(box) << " passes over " << name << " at "
                                                         << describe(control);
            }
        }
        // Without this, an effect that never appeared would pass, as there would be no text to
        // find fault with. An ASSERT above leaves this function early, but the calling check
        // carries on.
        EXPECT_TRUE(seen) << what << " shows";
    }

    void controlsInside();
    void outlinesAreCardSized();
    void cornersReadAtAGlance();
    void helpCountsMatchTheGame();
    void floatingTextsStayClear();
    void scoreChangesLandApart();
    void popUpsReadable();

    testing_support::TestEngine t;
    std::unique_ptr<engine::SdlOffscreen> screen;
    cards::GameController* game = nullptr;
};

// WCAG's contrast ratio of two colors.
float contrast(engine::Color a, engine::Color b) {
    // The lighter color goes on top, so the order of the arguments does not matter. Equal colors
    // give 1, and black with white gives 1.05 / 0.05 = 21.
    auto luminance = [](engine::Color c) {
        auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

void SceneLookTest::controlsInside() {
    picture("table");
    expectControlsInside("the table");
    // A loss floats over the felt: it must read against it (3:1, as for large text).
    const engine::Color32 felt = screen->pixel(3, 12);
    EXPECT_GE(contrast(game->timerView->colorScoreRemove, felt.toColor()), 3.0f);
}

// The inked rows of a region of the picture: the rank's or the suit's height in pixels.
int inkHeight(const engine::SdlOffscreen& screen, int x0, int x1, int y0, int y1) {
    // A pixel is ink when its channels sum to less than 450: white at 765 is not, pure red at 255
    // is. The height runs from the first inked row to the last with gaps included, so ink in rows
    // 10 and 25 gives 16, and no ink gives 0.
    int first = -1, last = -1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const engine::Color32 p = screen.pixel(x, y);
            if (p.r + p.g + p.b < 450) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    return first < 0 ? 0 : last - first + 1;
}

void SceneLookTest::cornersReadAtAGlance() {
    screen->render();
    std::vector<std::pair<const cards::PlayingCard*, Rect>> all;
    for (SceneObject* root : roots())
        eachObject(*root, [&](SceneObject& object) {
            if (auto* card = object.getComponent<cards::PlayingCard>()) all.emplace_back(card, screenBox(object));
        });
    int read = 0;
    for (const auto& [card, box] : all) {
        if (!card->faceUp) continue;
        // The corner: the top third of the card; a card lying over it (lower in a column or a
        // pyramid, or right of it in a fan) hides it.
        const Rect corner{box.xMin(), box.yMax() - box.height * 0.3f, box.width, box.height * 0.3f};
        bool covered = false;
        // Boxes count upwards from the bottom, so a smaller centre y lies lower on the screen. The
        // 1 px margin keeps cards piled on the same spot from covering each other; each of them is
        // then read from the same pixels.
        for (const auto& [other, otherBox] : all)
            if (other != card && overlaps(otherBox, corner) &&
                (otherBox.center().y < box.center().y - 1.0f || otherBox.center().x > box.center().x + 1.0f))
                covered = true;
        if (covered) continue;
        // Turns a height from the bottom into a picture row from the top, then steps 2 px past the
        // card's edge: in a window 960 high, a card top at 900 gives row 62.
        const int top = static_cast<int>(window().height - box.yMax()) + 2;
        const int bottom = top + static_cast<int>(box.height * 0.3f);
        const int left = static_cast<int>(box.xMin());
        const int width = static_cast<int>(box.width);
        // The rank is sought in the left half and the suit in the right, clear of the side
        // borders. For a card 100 wide these are columns 5 to 50 and 55 to 95.
        const int rank = inkHeight(*screen, left + width / 20, left + width / 2, top, bottom);
        const int suit = inkHeight(*screen, left + width * 11 / 20, left + width - width / 20, top, bottom);
        EXPECT_GE(rank, 16) << card->model->ToString() << card->model->SuitString() << ": the rank is " << rank
                            << " px high";
        EXPECT_GE(suit, 12) << card->model->ToString() << card->model->SuitString() << ": the suit is " << suit
                            << " px high";
        ++read;
    }
    // Guards against a pass in which each card was face down or covered and nothing was measured.
    EXPECT_GT(read, 0) << "a face-up card to read";
}

void SceneLookTest::outlinesAreCardSized() {
    auto* card = t.scene().findObjectOfType<cards::PlayingCard>();
    ASSERT_TRUE(card);
    // Measures the card's face object, as that is what an outline has to match in width.
    const Rect cardBox = screenBox(card->front->sceneObject());
    std::vector<Rect> cardBoxes;
    for (SceneObject* root : roots())
        eachObject(*root, [&](SceneObject& object) {
            if (object.getComponent<cards::PlayingCard>()) cardBoxes.push_back(screenBox(object));
        });
    screen->render();
    const Rect w = window();
    int measured = 0;
    for (SceneObject* root : roots())
        eachObject(*root, [&](SceneObject& object) {
            const std::string& name = object.name();
            // An outline is known by its object's name, so renaming a pile's slot object takes it
            // out of this check.
            const bool outline = (name.size() > 4 && name.ends_with("Slot")) ||
                                 (name == "outline" && object.parent() && object.parent()->name() == "stockControl");
            if (!outline) return;
            const Rect box = screenBox(object);
            for (const Rect& c : cardBoxes)
                if (overlaps(c, box)) return;  // a card lies on it
            // Across the middle, below any mark.
            const int y = static_cast<int>(w.height - box.center().y + box.height * 0.3f);
            const int x0 = static_cast<int>(box.center().x);
            auto brightness = [&](int x) {
                const engine::Color32 p = screen->pixel(x, y);
                return p.r + p.g + p.b;
            };
            // The felt in the gap a card's width apart, and the outline's edge where the panel's
            // light ends.
            const int outside = brightness(static_cast<int>(box.center().x - cardBox.width / 2.0f) - 2);
            int left = x0;
            while (left > 0 && brightness(left - 1) > outside + 12) --left;
            int right = x0;
            while (right + 1 < static_cast<int>(w.width) && brightness(right + 1) > outside + 12) ++right;
            EXPECT_NEAR(static_cast<float>(right - left + 1), cardBox.width, 4.0f)
                << name << " shows " << (right - left + 1) << " px across, a card " << cardBox.width;
            ++measured;
        });
    // In the other games at least one empty outline must have been found, or the check would pass
    // without measuring. In Hilo none is required, though one that is found is still measured.
    if (GetParam().product != GameConfig::Hilo) {
        EXPECT_GT(measured, 0) << "an empty outline to measure";
    }
}

void SceneLookTest::floatingTextsStayClear() {
    cards::GameTimerView& view = *game->timerView;
    const Rect area = tableArea();
    // The clock's warning sweeps over the table; it must leave every control free.
    view.spawnTimeEffect("10 minutes left");
    picture("warning-start");
    followTexts(view.scoreAddPrefab, 0.9f, true, "the minutes warning");
    picture("warning-middle");
    followTexts(view.scoreAddPrefab, 1.6f, true, "the minutes warning");

    // Golf's and TriPeaks' badges: a streak from its box, a clear from the table's right edge.
    if (auto* golfView = dynamic_cast<golf::GolfTimerView*>(&view)) {
        run(1.5f);
        SceneObject* streakBox = t.scene().find("streakView");
        ASSERT_TRUE(streakBox);
        // Takes the new total and not the gain, hence the current score plus 40. The start
        // position lies on streakView, which controls() lists, so the flight itself cannot be held
        // to stay off the controls.
        golfView->setScoreWithStreakBonus(view.currentScore + 40.0f, streakBox->transform().position(), 0, 1.0f);
        // It rises out of the streak box; where it lands it covers no control.
        followTexts(golfView->streakPrefab, golfView->bonusMoveTime, false, "a streak badge");
        picture("streak-badge");
        followTexts(golfView->streakPrefab, 0.45f, true, "a streak badge where it lands");
        run(1.5f);
        golfView->setScoreWithStackBonus(view.currentScore + 300.0f, Vec3(area.xMax(), area.yMax() - 150.0f, 0.0f),
                                         0, true);
        picture("clear-badge");
        followTexts(golfView->bonusAddPrefab, 1.6f, false, "a clear badge");
    }

    // A loss and a gain from the table's left and right edges, at the height of the piles.
    run(1.5f);
    // Both texts start 4 units inside the table's side edges, where a wide text is most likely to
    // spill out of the window.
    view.spawnScoreDeltaEffect(-50.0f, Vec3(area.xMin() + 4.0f, area.center().y, 0.0f), "");
    view.spawnScoreDeltaEffect(150.0f, Vec3(area.xMax() - 4.0f, area.center().y, 0.0f), "");
    followTexts(view.scoreAddPrefab, 2.5f, false, "a score change");
}

void SceneLookTest::scoreChangesLandApart() {
    cards::GameTimerView& view = *game->timerView;
    // Puts four digits in the score label, so the box compared below is that of a fairly wide
    // number.
    view.setScore(1618.0f, false, "");
    const Rect area = tableArea();
    view.spawnScoreDeltaEffect(150.0f, Vec3(area.center().x, area.center().y, 0.0f), "");
    // Waits just past the score animation: the text has reached its place but must still be
    // active, or nothing is left to count.
    run(view.scoreAnimTime + 0.1f);
    picture("score-change");
    // A timer view may hold its score in either of two labels; tm_score is used when it is set.
    auto* score = view.tm_score ? view.tm_score.get() : view.score.get();
    ASSERT_TRUE(score);
    int landed = 0;
    for (SceneObject* copy : view.prefabPool->instances(view.scoreAddPrefab)) {
        if (!copy || !copy->activeInHierarchy()) continue;
        auto* label = copy->getComponentInChildren<engine::TextLabel>();
        EXPECT_FALSE(overlaps(textBox(*label), textBox(*score)))
            << "\"" << label->text() << "\" at " << describe(textBox(*label)) << " touches the score at "
            << describe(textBox(*score));
        for (const auto& [name, control] : controls())
            EXPECT_FALSE(overlaps(textBox(*label), control))
                << "\"" << label->text() << "\" lands on " << name << " at " << describe(control);
        ++landed;
    }
    // Exactly one copy may be active, so the texts from the earlier checks must have gone back to
    // the pool by now.
    EXPECT_EQ(landed, 1);
}

void SceneLookTest::popUpsReadable() {
    // Gives a pop-up one second to settle, saves its picture, then checks its controls and texts.
    // It works on whatever is open, so the caller must open the pop-up first.
    auto check = [&](const std::string& what) {
        run(1.0f);
        picture(what);
        expectControlsInside(what);
        for (SceneObject* root : roots()) {
            auto* canvas = root->getComponent<engine::Canvas>();
            // Only overlay canvases at the root are held to the text size; labels on the
            // world-space table are left out.
            if (!canvas || canvas->renderMode() != engine::Canvas::RenderMode::ScreenSpaceOverlay) continue;
            eachObject(*root, [&](SceneObject& object) {
                auto* label = object.getComponent<engine::TextLabel>();
                if (!label || label->text().empty() || !shown(object)) return;
                // The laid-out font size times the object's scale gives pixels on the screen: size
                // 32 at scale 0.5 is 16 px, just above the limit.
                const float pixels = label->layout().fontSize * object.transform().lossyScale().y;
                EXPECT_GE(pixels, 15.5f) << what << ": \"" << label->text() << "\" is " << pixels << " px";
                SceneObject* holder = object.parent();
                // Only a label directly under a button is measured against it, with 8 px to spare
                // in total: a button 200 wide allows 192 of text.
                if (holder && holder->getComponent<engine::Button>()) {
                    const float width = label->layout().width * object.transform().lossyScale().x;
                    EXPECT_LE(width, screenBox(*holder).width - 8.0f)
                        << what << ": \"" << label->text() << "\" runs out of its button";
                }
            });
        }
    };
    // Each pop-up is closed and given a second before the next one opens, so that check sees one
    // at a time. The end is first asked for and cancelled, because confirming it finishes the game
    // and leaves only the summary.
    game->viewHelp(false);
    run(2.0f);  // the first page's reveal
    check("help");
    if (game->helpView) game->helpView->hideInstructions();
    run(1.0f);
    game->pauseGame();
    check("pause");
    game->unpauseGame();
    run(1.0f);
    game->requestEndGame();
    check("end");
    game->cancelEndGame();
    run(1.0f);
    game->confirmEndGame(cards::GameController::endManual);
    run(4.0f);
    check("summary");
}

// Counts the help pages name ("the eight columns", "three minutes") against the table and the
// round the game plays.
void SceneLookTest::helpCountsMatchTheGame() {
    ASSERT_TRUE(game->helpView);
    std::string help;
    // Does not use eachObject, since that skips inactive objects and the help pages have to be
    // read while they are hidden. It is a std::function so that it can call itself.
    std::function<void(SceneObject&)> gather = [&](SceneObject& object) {
        if (auto* label = object.getComponent<engine::TextLabel>()) help += label->text() + "\n";
        for (SceneObject* child : object.children()) gather(*child);
    };
    gather(game->helpView->sceneObject());
    int columns = 0, foundations = 0;
    for (SceneObject* root : roots())
        eachObject(*root, [&](SceneObject& object) {
            if (auto* pile = object.getComponent<cards::CardStack>()) {
                // The comparison adds 1 for a pile of that type and 0 otherwise.
                columns += pile->type == cards::CardStack::StackType::Table;
                foundations += pile->type == cards::CardStack::StackType::Foundation;
            }
        });
    // Matches only lower-case words from two to ten before these three nouns; digits and other
    // wordings are not checked.
    const std::regex counted(R"(\b(two|three|four|five|six|seven|eight|nine|ten) (columns|foundations|minutes)\b)");
    const std::vector<std::string> words{"two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    for (auto it = std::sregex_iterator(help.begin(), help.end(), counted); it != std::sregex_iterator(); ++it) {
        // The list starts at two, so the index plus 2 is the number: "eight" at index 6 gives 8.
        // The words must match those in the pattern, or one that is missing here would count as
        // 11.
        const int said = static_cast<int>(std::find(words.begin(), words.end(), (*it)[1].str()) - words.begin()) + 2;
        const std::string what = (*it)[2].str();
        // timeMax is in seconds, so 180 gives three minutes; a part of a minute is dropped.
        const int is = what == "columns" ? columns : what == "foundations" ? foundations
                                                                         : static_cast<int>(game->timeMax / 60.0f);
        EXPECT_EQ(said, is) << "the help says \"" << it->str() << "\"";
    }
}

// One scene load a game, its checks in the order a player meets them; the pop-ups end the game.
TEST_P(SceneLookTest, TheTableEffectsAndPopUpsReadWellAndStayInTheWindow) {
    // The first four checks read the deal as it was dealt, before the later ones change the score.
    // A failed ASSERT inside one check ends only that check, so the others still report.
    controlsInside();
    helpCountsMatchTheGame();
    cornersReadAtAGlance();
    outlinesAreCardSized();
    floatingTextsStayClear();
    scoreChangesLandApart();
    popUpsReadable();
}

// Makes one test for each entry in cases, named by caseName, so a single game can be run with a
// filter on its name.
INSTANTIATE_TEST_SUITE_P(Games, SceneLookTest, ::testing::ValuesIn(cases), caseName);

}  // namespace
