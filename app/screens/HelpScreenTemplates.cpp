/*
 * Builds the help screen as scene objects: a dimmed root, a clipping window over a strip of pages,
 * a row of dots, and a card with a button for each page. buildInstructionsView picks the portrait
 * or landscape measurements, gets empty pages from buildPagedScrollView and fills each through
 * plainPage or introPage. A PageCursor places the content down from the top while the button is
 * placed up from the bottom, so the measurements must leave room for both. References are wired
 * inside a Scene::Batch, before the components wake, and the finished root is left inactive.
 */
#include "app/screens/HelpScreenTemplates.h"

#include <algorithm>
#include <stdexcept>

#include "app/screens/InstructionPage.h"
#include "app/screens/InstructionPageIntro.h"
#include "app/screens/InstructionsView.h"
#include "app/screens/PageControl.h"
#include "app/screens/PagedScrollView.h"
#include "app/ui/TemplateParts.h"
#include "app/sound/FTUEAudioModel.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/PictureRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/TextLabel.h"
#include "foundation/util/Colors.h"

namespace app {

using engine::SceneObject;
using engine::Vec2;
using foundation::Colors;

namespace {

// Spanning the parent from anchorMin to anchorMax.
SceneObject& spanning(engine::Scene& scene, SceneObject* parent, std::string name, Vec2 anchorMin,
                      Vec2 anchorMax) {
    // The anchors are fractions of the parent and may pass 1: the strip of a three-page view spans
    // {0, 0} to {3, 1}.
    auto& object = layout::stretched(scene, parent, std::move(name));
    object.rectTransform()->setAnchors(anchorMin, anchorMax);
    return object;
}

// White: the pages set their texts' alpha over white.
engine::TextLabel& pageText(SceneObject& object, const std::string& text, float size, float smallest) {
    auto& l = layout::label(object, text, size, Colors::white());
    layout::shrinkToFit(l, smallest);
    return l;
}

// A page of the help: a dark card with white texts down from its top, and its button at the
// bottom. The texts keep their sizes on either screen shape; a landscape page is wider and
// lower, so its lines wrap less and its picture is smaller.
struct PageLayout {
    // Also the distance from one page to the next on the strip; the card inside is narrower by
    // twice the gap.
    Vec2 window;
    float gap;  // between a card and the window's edge
    // From the card's upper edge to its first element.
    float top;
    float introPicture;
    float plainPicture;
    float pictureGap;
    float titleHeight;
    float subtitleHeight;
    float subtitleGap;
    float ruleGap;
    // Room for a line to wrap once rather than shrink, so the lines keep one size.
    float lineHeight;
    Vec2 button;
    float buttonBottom;
    // The window's centre above the screen's middle.
    float windowY;

    // 480 in portrait (500 - 20) and 800 in landscape (820 - 20), which makes textWidth 420 and
    // 740.
    constexpr float card() const { return window.x - 2.0f * gap; }
    constexpr float textWidth() const { return card() - 60.0f; }
    // An intro page's lines are short sentences: they may run closer to the edges.
    constexpr float lineWidth() const { return card() - 36.0f; }
};

constexpr float lineGap = 4.0f;
constexpr float ruleHeight = 3.0f;

// A full portrait intro page uses 40 + 150 + 22 + 52 + 6 + 34 + 18 + 3 + 26 = 351 units before its
// lines. Four lines of 60 with gaps of 4 then end at 603, just above the button's upper edge at
// 720 - 116 = 604. Changing one of these heights means redoing this sum.
constexpr PageLayout portraitPage{.window = {500.0f, 720.0f},
                                  .gap = 10.0f,
                                  .top = 40.0f,
                                  .introPicture = 150.0f,
                                  .plainPicture = 110.0f,
                                  .pictureGap = 22.0f,
                                  .titleHeight = 52.0f,
                                  .subtitleHeight = 34.0f,
                                  .subtitleGap = 18.0f,
                                  .ruleGap = 26.0f,
                                  .lineHeight = 60.0f,
                                  .button = {300.0f, 76.0f},
                                  .buttonBottom = 40.0f,
                                  .windowY = 24.0f};

// Fits the 540 units of a landscape screen's height with the page dots under it.
constexpr PageLayout landscapePage{.window = {820.0f, 460.0f},
                                   .gap = 10.0f,
                                   .top = 22.0f,
                                   .introPicture = 64.0f,
                                   .plainPicture = 64.0f,
                                   .pictureGap = 8.0f,
                                   .titleHeight = 50.0f,
                                   .subtitleHeight = 34.0f,
                                   .subtitleGap = 10.0f,
                                   .ruleGap = 14.0f,
                                   .lineHeight = 40.0f,
                                   .button = {280.0f, 68.0f},
                                   .buttonBottom = 22.0f,
                                   .windowY = 20.0f};

// Lays elements out down a page from its top, each centred across it.
class PageCursor {
public:
    // Measured from the page's upper edge, with negative values further down.
    PageCursor(engine::Scene& scene, SceneObject& page, const PageLayout& at)
        : at(at), scene_(scene), page_(page), y_(-at.top) {}

    // The anchor is the middle of the page's upper edge and the position is the element's centre,
    // hence the half height. In portrait a 150 high picture first on the page is centred at -40 -
    // 75 = -115, and a gap of 22 leaves the cursor at -212.
    SceneObject& next(std::string name, Vec2 size, float gapAfter) {
        auto& object =
            layout::rect(scene_, &page_, std::move(name), {0.5f, 1.0f}, {0.0f, y_ - size.y / 2.0f}, size);
        y_ -= size.y + gapAfter;
        return object;
    }
    // What is left down to `bottom` above the page's bottom edge.
    float heightLeft(float bottom) const { return at.window.y + y_ - bottom; }

    // A reference, so the layout must outlive the cursor; both layouts are namespace constants.
    // Public because the label helpers take their sizes from it.
    const PageLayout& at;

private:
    engine::Scene& scene_;
    SceneObject& page_;
    float y_;
};

engine::Button& pageButton(engine::Scene& scene, SceneObject& page, const PageLayout& at, const std::string& text) {
    // Placed from the lower edge, whatever the cursor has used: in portrait the centre is 40 + 38
    // = 78 above it.
    auto& object =
        layout::rect(scene, &page, "button", {0.5f, 0.0f}, {0.0f, at.buttonBottom + at.button.y / 2.0f}, at.button);
    // InstructionPage::preparePage fades the button through this group and skips a button without
    // one.
    object.addComponent<engine::CanvasGroup>();
    layout::image(object, "ui/button", layout::buttonGreen);
    auto& button = object.addComponent<engine::Button>();
    auto& caption = layout::label(layout::rect(scene, &object, "text", {0.5f, 0.5f}, {0.0f, 3.0f},
                                               {at.button.x - 24.0f, at.button.y - 24.0f}),
                                  text, 28.0f, layout::rgb(0x14261B));
    caption.setFontStyle(engine::FontStyle::Bold);
    layout::shrinkToFit(caption, 16.0f);
    return button;
}

engine::TextLabel& titleLabel(PageCursor& cursor, const std::string& text) {
    auto& title =
        pageText(cursor.next("title", {cursor.at.textWidth(), cursor.at.titleHeight}, 6.0f), text, 36.0f, 20.0f);
    title.setFontStyle(engine::FontStyle::Bold);
    return title;
}

engine::TextLabel& subtitleLabel(PageCursor& cursor, const std::string& text) {
    return pageText(
        cursor.next("subtitle", {cursor.at.textWidth(), cursor.at.subtitleHeight}, cursor.at.subtitleGap), text,
        24.0f, 16.0f);
}

engine::Image& ruleImage(PageCursor& cursor) {
    auto& rule =
        layout::image(cursor.next("separator", {cursor.at.textWidth() * 0.7f, ruleHeight}, cursor.at.ruleGap),
                      "ui/white", Colors::white(0.4f));
    rule.setRaycastTarget(false);
    return rule;
}

// Returns a square image and moves the cursor by the side actually used, so a small picture pulls
// the texts up. A 128 x 96 sprite offered 150 gets a side of 96 and, keeping its aspect, is drawn
// 96 x 72.
engine::Image& pictureImage(PageCursor& cursor, const engine::Sprite& sprite, float side) {
    // Never larger than the picture is drawn, so that it stays sharp.
    side = std::min({side, sprite.size.x, sprite.size.y});
    auto& picture = cursor.next("picture", {side, side}, cursor.at.pictureGap).addComponent<engine::Image>();
    picture.setSprite(sprite);
    picture.setPreserveAspect(true);
    picture.setRaycastTarget(false);
    return picture;
}

InstructionPage& plainPage(engine::Scene& scene, SceneObject& page, const PageLayout& at,
                           engine::PictureRegistry& pictures, const InstructionPageContent& content) {
    PageCursor cursor(scene, page, at);
    auto& view = page.addComponent<InstructionPage>();
    // Elements without content are not created: they take no height, and their references stay
    // empty, which preparePage tests for.
    if (!content.picture.empty())
        pictureImage(cursor, pictures.sprite(content.picture), at.plainPicture);
    if (!content.title.empty()) view.title = &titleLabel(cursor, content.title);
    if (!content.subtitle.empty()) view.subtitle = &subtitleLabel(cursor, content.subtitle);
    view.separator = &ruleImage(cursor);
    // The body gets what lies between the rule and 24 units above the button, so it must come
    // last. With picture, title and subtitle at full size that is 720 - 311 - 140 = 269 in
    // portrait and 460 - 211 - 114 = 135 in landscape.
    const float bodyHeight = cursor.heightLeft(at.buttonBottom + at.button.y + 24.0f);
    auto& body = pageText(cursor.next("body", {at.textWidth(), bodyHeight}, 0.0f), content.body, 25.0f, 16.0f);
    body.setAlignment(engine::Alignment::UpperCenter);
    body.setLineSpacing(1.15f);
    view.body = &body;
    return view;
}

InstructionPage& introPage(engine::Scene& scene, SceneObject& page, const PageLayout& at,
                           engine::PictureRegistry& pictures, const InstructionPageContent& content) {
    PageCursor cursor(scene, page, at);
    auto& view = page.addComponent<InstructionPageIntro>();
    if (!content.picture.empty()) {
        auto& icon = pictureImage(cursor, pictures.sprite(content.picture), at.introPicture);
        icon.sceneObject().addComponent<engine::CanvasGroup>();
        view.dorvIcon = &icon;
    }
    // Every text of an intro page comes in with the reveal.
    if (!content.title.empty()) view.animateObjs.emplace_back(&titleLabel(cursor, content.title));
    if (!content.subtitle.empty()) view.animateObjs.emplace_back(&subtitleLabel(cursor, content.subtitle));
    view.separator = &ruleImage(cursor);
    // Lines have a fixed height and are not checked against the button. In landscape a full page
    // starts them at 211 and the button begins at 370, so three lines end at 339 and fit, while a
    // fourth would reach 383.
    for (size_t i = 0; i < content.lines.size(); ++i) {
        auto& line =
            pageText(cursor.next("line" + std::to_string(i), {at.lineWidth(), at.lineHeight}, lineGap),
                     content.lines[i], 22.0f, 16.0f);
        view.animateObjs.emplace_back(&line);
    }
    return view;
}

}  // namespace

PagedScrollParts buildPagedScrollView(engine::Scene& scene, SceneObject* parent, Vec2 position, Vec2 size,
                                      int pageCount) {
    // Checked before anything is created, so a throw leaves the scene as it was; the page count is
    // also a divisor below.
    if (pageCount < 1) throw std::invalid_argument("a paged scroll view needs at least one page");
    constexpr float dotSide = 14.0f;
    constexpr float dotsBelow = 34.0f;  // from the window's bottom edge to the dots' middle
    const float n = static_cast<float>(pageCount);

    // Holds back waking until the function returns, by which time the scroll view has its strip,
    // dots and page count.
    engine::Scene::Batch batch(scene);
    PagedScrollParts parts;
    auto& window = layout::rect(scene, parent, "PagedScrollView", {0.5f, 0.5f}, position, size);
    // Invisible, but it takes the drags that start between two pages.
    layout::image(window, "ui/white", Colors::clear());
    window.addComponent<engine::Mask>();

    // The strip spans pageCount windows, its pivot on the middle of the first page, so page k
    // shows when the strip sits pageCount × k to the left.
    auto& strip = spanning(scene, &window, "content", {0.0f, 0.0f}, {n, 1.0f});
    // With three pages in a 500 wide window the strip is 1500 wide and the pivot lies at 1/6 of
    // it, 250 from its left edge. Bringing up page 2, the third, takes a shift of 1000.
    strip.rectTransform()->setPivot({0.5f / n, 0.5f});
    for (int k = 0; k < pageCount; ++k) {
        // Anchored by fractions, so pages follow the window's width: of three, page 1 spans 1/3 to
        // 2/3.
        const float kf = static_cast<float>(k);
        parts.pages.emplace_back(
            &spanning(scene, &strip, "page" + std::to_string(k), {kf / n, 0.0f}, {(kf + 1.0f) / n, 1.0f}));
    }

    // A child of the parent and not of the window, whose mask would clip it. In landscape the
    // dots' middle is at 20 - 230 - 34 = -244, which leaves them 19 units above the screen's lower
    // edge at -270.
    auto& row = layout::rect(scene, parent, "PageControl", {0.5f, 0.5f},
                             {position.x, position.y - size.y / 2.0f - dotsBelow}, {size.x, dotSide});
    auto& rowLayout = row.addComponent<engine::HorizontalLayoutGroup>();
    rowLayout.setSpacing(dotSide);
    rowLayout.setChildAlignment(engine::Alignment::MiddleCenter);
    auto& dots = row.addComponent<PageControl>();
    // A recipe for one dot that takes its scene as an argument and captures nothing, so it can be
    // run after this function has returned.
    dots.pagePrefab = foundation::Prefab([](engine::Scene& s) -> SceneObject& {
        auto& dot = s.createRect("dot");
        dot.rectTransform()->setSizeDelta({dotSide, dotSide});
        layout::image(dot, "ui/dot", Colors::white(0.3f)).setRaycastTarget(false);
        return dot;
    });
    dots.inactivePageColor = Colors::white(0.3f);
    dots.activePageColor = Colors::white();

    auto& view = window.addComponent<PagedScrollView>();
    view.content = &strip;
    view.pageControl = &dots;
    view.maxPages = pageCount;
    parts.scrollView = &view;
    parts.pageControl = &dots;
    return parts;
}

InstructionsParts buildInstructionsView(engine::Scene& scene, SceneObject* parent,
                                        engine::PictureRegistry& pictures,
                                        const InstructionsContent& content, bool landscape) {
    if (content.pages.empty()) throw std::invalid_argument("the instruction pages need at least one page");

    engine::Scene::Batch batch(scene);
    InstructionsParts parts;
    auto& root = layout::stretched(scene, parent, "InstructionsView");
    root.addComponent<engine::CanvasGroup>();
    // The dim takes the touches meant for the scene below.
    layout::image(root, "ui/white", layout::rgb(0x0B1118, 0.94f));
    const PageLayout& at = landscape ? landscapePage : portraitPage;
    auto strip =
        buildPagedScrollView(scene, &root, {0.0f, at.windowY}, at.window, static_cast<int>(content.pages.size()));
    auto& view = root.addComponent<InstructionsView>();

    // The click handlers run long after this function returns, so they hold Refs and test them
    // before use.
    const engine::Ref<InstructionsView> viewRef = &view;
    const engine::Ref<PagedScrollView> scrollRef = strip.scrollView;
    for (size_t k = 0; k < content.pages.size(); ++k) {
        const auto& spec = content.pages[k];
        SceneObject& page = *strip.pages[k];
        // Relative to the anchors: takes the gap off each side, so a 500 wide slot holds a 480
        // wide card, the width card() reports.
        page.rectTransform()->setSizeDelta({-2.0f * at.gap, 0.0f});
        layout::image(page, "ui/panel_dark", Colors::white());
        InstructionPage& shown =
            spec.intro ? introPage(scene, page, at, pictures, spec) : plainPage(scene, page, at, pictures, spec);
        auto& button = pageButton(scene, page, at, spec.buttonLabel);
        // A page's own handler replaces the default instead of joining it, so on the last page it
        // has to close the help itself. Otherwise, of three pages, 0 and 1 move on and 2 closes.
        if (spec.onClick)
            button.onClick().add(spec.onClick);
        else if (k + 1 < content.pages.size())
            button.onClick().add([scrollRef] {
                if (auto* s = scrollRef.get()) s->nextPage();
            });
        else
            button.onClick().add([viewRef] {
                if (auto* v = viewRef.get()) v->hideInstructions();
            });
        // Set for both kinds of page, as preparePage reaches the button only through this
        // reference.
        shown.button = &button;
        parts.pages.emplace_back(&shown);
        parts.buttons.emplace_back(&button);
    }

    view.scrollView = strip.scrollView;
    view.pages = parts.pages;
    for (SceneObject* object : content.hideObjs) view.hideObjs.emplace_back(object);
    view.audioModel = content.audioModel;
    parts.view = &view;
    parts.scrollView = strip.scrollView;
    parts.pageControl = strip.pageControl;
    // Done while the batch is still open, so the help is already closed when the batch ends.
    root.setActive(false);
    return parts;
}

}  // namespace app
