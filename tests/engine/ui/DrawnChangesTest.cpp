/*
 * Checks that the counter of drawn changes moves when the picture changes and stands still when it
 * does not. Both tests start from a Table, a scene that has already settled for three frames. The
 * first records the draw list, the clear color and the counter, makes one change, runs a frame and
 * compares them again. The second runs idle frames and setters that alter nothing, and expects the
 * same count. Together they guard both sides: a missed count would leave a stale picture, a
 * needless one costs a frame's work.
 */
#include "engine/core/DrawnChanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/QuadMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SceneDrawer.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Trail.h"
#include "tests/support/UiScene.h"

using namespace engine;
using testing_support::UiScene;

namespace {

// Stands for the glyphs: one quad over the label, named by everything its look depends on.
class LabelsAsQuads : public TextDrawer {
public:
    // The quad has the size of the label's rectangle whatever the text is, so a new text or style
    // reaches the draw list through the name alone: "Score 10" and "Score 20" differ in nothing
    // else. A label property that should count as a visible change has to be part of the name,
    // apart from the rectangle and the color, which are passed separately. The alpha argument is
    // ignored.
    void drawText(const TextLabel& label, const ScreenProjector& projector, float /*alpha*/,
                  DrawList& out) override {
        std::string name =
            "text:" + label.text() + "|" + std::to_string(label.fontSize()) + "|" +
            std::to_string(label.fontSizeMin()) + "|" + std::to_string(static_cast<int>(label.fontStyle())) +
            "|" + std::to_string(static_cast<int>(label.alignment())) + "|" +
            std::to_string(label.lineSpacing()) + "|" + std::to_string(static_cast<int>(label.overflow())) +
            "|" + std::to_string(label.richText());
        QuadMesh mesh;
        mesh.add(label.rectTransform()->rect(), Rect{0, 0, 1, 1});
        projector.emit(mesh, name, label.effectiveColor(), out);
    }
};

// A table with something of every kind the scene drawer draws: overlay images under a group
// and a mask, a label, a second overlay canvas, and through a camera sprites, a line and a trail.
struct Table : UiScene {
    Table() {
        auto& camObject = create("camera");
        camObject.transform().setPosition({0, 0, -100});
        camera = &camObject.addComponent<Camera>();
        spriteObject = &create("sprite");
        sprite = &spriteObject->addComponent<SpriteRenderer>();
        sprite->setSprite(Sprite{"s", {0, 0, 1, 1}, {10, 10}, {}});
        auto& other = create("other sprite");
        other.transform().setPosition({2, 0, 0});
        otherSprite = &other.addComponent<SpriteRenderer>();
        otherSprite->setSprite(Sprite{"t", {0, 0, 1, 1}, {10, 10}, {}});
        lineObject = &create("line");
        // The row that turns world space off needs the line to stand off the origin: the point
        // (-20, -20, 0) stays there in world space but lands at (-25, -15, 0) when taken relative
        // to this object. At the origin both readings would agree.
        lineObject->transform().setPosition({-5, 5, 0});
        line = &lineObject->addComponent<LineRenderer>();
        line->setPoints({{-20, -20, 0}, {20, 20, 0}});
        line->setWidth(2);
        trailObject = &create("trail");
        trail = &trailObject->addComponent<Trail>();
        trail->setTime(0.1f);

        groupObject = &rect("group", {270, 480}, {400, 400});
        group = &groupObject->addComponent<CanvasGroup>();
        // Sits between the group and the two images, so that a fade or a mask put on it reaches
        // both. It starts with neither a Mask nor a CanvasGroup; the rows that need one add it.
        maskObject = &rect("masked view", {270, 480}, {300, 300}, groupObject);
        imageObject = &image("image", {270, 480}, {100, 100}, maskObject);
        picture = imageObject->getComponent<Image>();
        // The sprite is twice as wide as high while its rectangle is square, so keeping the aspect
        // has to change the drawn shape, from 100 by 100 to 100 by 50. A square sprite would look
        // the same either way.
        picture->setSprite(Sprite{"wide", {0, 0, 1, 1}, {200, 100}, {}});
        // Overlaps the image beside it, covering x from 230 to 330 against 220 to 320, so that
        // swapping the two siblings changes which one lies on top.
        over = &image("over", {280, 480}, {100, 100}, maskObject);
        labelObject = &rect("label", {270, 300}, {200, 50});
        label = &labelObject->addComponent<TextLabel>();
        label->setText("Score 10");
        topObject = &scene().createRect("top canvas");
        topCanvas = &topObject->addComponent<Canvas>();
        topCanvas->setScaleMode(Canvas::ScaleMode::ConstantPixelSize);
        image("top image", {270, 480}, {50, 50}, topObject);
        step(3);
    }

    // Builds the list from the scene as it stands and runs no frame, so a caller that has changed
    // something steps first. The list is returned by value, which lets a row keep one from before
    // its change.
    DrawList drawn() {
        DrawList list;
        drawer.build(scene(), {540, 960}, list);
        return list;
    }

    // Has to stand before the drawer, which takes its address: members are built in this order and
    // destroyed in the reverse one, so the drawer goes first.
    LabelsAsQuads text;
    SceneDrawer drawer{&text};
    // These pointers are filled in by the constructor and own nothing; the objects belong to the
    // scene. Once a row has destroyed an object, its pointer must not be used again in that table.
    Camera* camera = nullptr;
    SceneObject* spriteObject = nullptr;
    SpriteRenderer* sprite = nullptr;
    SpriteRenderer* otherSprite = nullptr;
    SceneObject* lineObject = nullptr;
    LineRenderer* line = nullptr;
    SceneObject* trailObject = nullptr;
    Trail* trail = nullptr;
    SceneObject* groupObject = nullptr;
    CanvasGroup* group = nullptr;
    SceneObject* maskObject = nullptr;
    SceneObject* imageObject = nullptr;
    Image* picture = nullptr;
    SceneObject* over = nullptr;
    SceneObject* labelObject = nullptr;
    TextLabel* label = nullptr;
    SceneObject* topObject = nullptr;
    Canvas* topCanvas = nullptr;
};

// The clear color is no part of the draw list, so it is compared beside it; otherwise a new camera
// background could pass for the same picture.
bool sameLook(const DrawList& a, Color clearA, const DrawList& b, Color clearB) {
    return a.sameDrawingAs(b) && clearA == clearB;
}

}  // namespace

// A window skips building its frame while the count stands still, so whatever changes the
// picture must move it: each change below, followed by a frame as the window would run it,
// must both change what is drawn (else the row proves nothing) and move the count.
TEST(DrawnChangesTest, EveryChangeToThePictureMovesTheCount) {
    using Change = std::function<void(Table&)>;
    // One change to try. The preparation is the last field so that rows without one can leave it
    // out, but it runs first, and its frame is over before the picture and the count are recorded.
    struct Row {
        const char* name;
        Change change;
        Change prepare = nullptr;  // with a frame after it, before the change
    };
    // Each row gets a fresh table, so a row may destroy objects or leave odd states behind. Where
    // the default state would hide the effect of a setter, the row needs a preparation.
    const std::vector<Row> rows{
        {"move an object",
         [](Table& t) {
             t.spriteObject->transform().setLocalPosition({1, 1, 0});
         }},
        {"turn an object",
         [](Table& t) {
             t.spriteObject->transform().setLocalEulerAngles({0, 0, 30});
         }},
        {"turn by quaternion",
         [](Table& t) {
             t.spriteObject->transform().setRotation(Quat::euler({0, 0, 45}));
         }},
        {"scale an object",
         [](Table& t) {
             t.spriteObject->transform().setLocalScale({2, 2, 1});
         }},
        {"move a rectangle",
         [](Table& t) {
             t.imageObject->rectTransform()->setAnchoredPosition({10, 10});
         }},
        {"resize a rectangle",
         [](Table& t) {
             t.imageObject->rectTransform()->setSizeDelta({90, 90});
         }},
        {"move a pivot",
         [](Table& t) {
             t.imageObject->rectTransform()->setPivot({0, 0});
         }},
        {"move an anchor",
         [](Table& t) {
             t.imageObject->rectTransform()->setAnchorMax({1, 1});
         }},
        {"move both anchors",
         [](Table& t) {
             t.imageObject->rectTransform()->setAnchors({0, 0}, {1, 1});
         }},
        {"move a corner",
         [](Table& t) {
             t.imageObject->rectTransform()->setOffsetMin({-80, -80});
         }},
        {"move the other corner",
         [](Table& t) {
             t.imageObject->rectTransform()->setOffsetMax({80, 80});
         }},
        {"size along an axis",
         [](Table& t) {
             t.imageObject->rectTransform()->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 20);
         }},
        {"hide an object", [](Table& t) { t.imageObject->setActive(false); }},
        {"hide a parent", [](Table& t) { t.maskObject->setActive(false); }},
        {"reparent", [](Table& t) { t.imageObject->setParent(t.topObject, false); }},
        {"reorder siblings", [](Table& t) { t.over->setAsFirstSibling(); }},
        {"add an object with an image",
         [](Table& t) {
             t.image("new", {100, 100}, {20, 20});
         }},
        {"destroy an object now", [](Table& t) { t.scene().destroyNow(*t.over); }},
        {"destroy an object at the frame's end", [](Table& t) { t.scene().destroy(*t.over); }},
        {"disable an image", [](Table& t) { t.picture->setEnabled(false); }},
        {"destroy an image", [](Table& t) { t.scene().destroyNow(*t.picture); }},
        {"add an image", [](Table& t) { t.labelObject->addComponent<Image>(); }},
        {"color an image",
         [](Table& t) {
             t.picture->setColor({1, 0, 0, 1});
         }},
        {"tint an image",
         [](Table& t) {
             t.picture->setTint({0.5f, 0.5f, 0.5f, 1});
         }},
        {"another sprite",
         [](Table& t) {
             t.picture->setSprite(Sprite{"tall", {0, 0, 1, 1}, {100, 200}, {}});
         }},
        {"fill part", [](Table& t) { t.picture->setFillAmount(0.5f); }},
        {"fill another way", [](Table& t) { t.picture->setFillMethod(Image::FillMethod::Vertical); },
         [](Table& t) { t.picture->setFillAmount(0.5f); }},
        {"fill from the other side", [](Table& t) { t.picture->setFillOrigin(1); },
         [](Table& t) { t.picture->setFillAmount(0.5f); }},
        {"fill the other way round", [](Table& t) { t.picture->setFillClockwise(false); },
         [](Table& t) {
             // The direction of a fill shows when part of the circle is left out; at the full
             // amount both ways round cover the same area. Hence the amount of 0.3 here, and the
             // half in the fill rows above.
             t.picture->setFillMethod(Image::FillMethod::Radial360);
             t.picture->setFillAmount(0.3f);
         }},
        {"keep the aspect", [](Table& t) { t.picture->setPreserveAspect(true); }},
        {"fade a group", [](Table& t) { t.group->setAlpha(0.5f); }},
        {"disable a faded group", [](Table& t) { t.group->setEnabled(false); },
         [](Table& t) { t.group->setAlpha(0.5f); }},
        {"a group ignores its parents",
         [](Table& t) { t.maskObject->getComponent<CanvasGroup>()->setIgnoreParentGroups(true); },
         [](Table& t) {
             // Fades the outer group and gives the view inside it a group of its own. Until the
             // change the images inherit the 0.5; once the inner group ignores its parents, that
             // fade no longer reaches them. Without it the flag would have nothing to undo.
             t.group->setAlpha(0.5f);
             t.maskObject->addComponent<CanvasGroup>();
         }},
        {"mask a view", [](Table& t) { t.maskObject->addComponent<Mask>(); }},
        {"unmask a view", [](Table& t) { t.maskObject->getComponent<Mask>()->setEnabled(false); },
         [](Table& t) { t.maskObject->addComponent<Mask>(); }},
        {"new text", [](Table& t) { t.label->setText("Score 20"); }},
        {"text size", [](Table& t) { t.label->setFontSize(40); }},
        {"text style", [](Table& t) { t.label->setFontStyle(FontStyle::Bold); }},
        {"text alignment", [](Table& t) { t.label->setAlignment(Alignment::UpperRight); }},
        {"text color",
         [](Table& t) {
             t.label->setColor({0, 1, 0, 1});
         }},
        {"canvas order", [](Table& t) { t.topCanvas->setSortingOrder(-1); }},
        {"canvas scale", [](Table& t) { t.topCanvas->setConstantScaleFactor(2); }},
        {"canvas scaled with the screen",
         [](Table& t) { t.topCanvas->setScaleMode(Canvas::ScaleMode::ScaleWithScreenSize); }},
        {"canvas into the world",
         [](Table& t) { t.topCanvas->setRenderMode(Canvas::RenderMode::WorldSpace); }},
        {"disable a canvas", [](Table& t) { t.topCanvas->setEnabled(false); }},
        {"sprite picture",
         [](Table& t) {
             t.sprite->setSprite(Sprite{"u", {0, 0, 1, 1}, {10, 10}, {}});
         }},
        {"sprite color",
         [](Table& t) {
             t.sprite->setColor({0, 0, 1, 1});
         }},
        {"sprite mirrored", [](Table& t) { t.sprite->setFlipX(true); }},
        {"sprite upside down", [](Table& t) { t.sprite->setFlipY(true); }},
        {"sprite order", [](Table& t) { t.sprite->setSortingOrder(5); }},
        {"line points",
         [](Table& t) {
             t.line->setPoints({{-20, -20, 0}, {20, 0, 0}});
         }},
        {"one line point",
         [](Table& t) {
             t.line->setPoint(1, {0, 20, 0});
         }},
        {"a line point more",
         [](Table& t) {
             // Index 2 equals the number of points the line has, so this call lengthens the line,
             // where the row above replaces a point.
             t.line->setPoint(2, {30, -20, 0});
         }},
        {"line width", [](Table& t) { t.line->setWidth(4); }},
        {"line color",
         [](Table& t) {
             t.line->setColor({1, 0, 1, 1});
         }},
        {"line in local space", [](Table& t) { t.line->setUseWorldSpace(false); }},
        {"a trail moves",
         [](Table& t) {
             t.trailObject->transform().setPosition({10, 0, 0});
         }},
        {"a trail fades untouched", [](Table&) {},
         [](Table& t) {
             // Two moves with a frame between them lay down a trail, and the test runs one more
             // frame after them. The change itself is empty, so the fading in the following frame
             // has to alter the picture and move the count.
             t.trailObject->transform().setPosition({10, 0, 0});
             t.step();
             t.trailObject->transform().setPosition({20, 0, 0});
         }},
        {"trail color",
         [](Table& t) {
             t.trail->setColor({1, 0, 0, 1});
         },
         [](Table& t) {
             t.trailObject->transform().setPosition({10, 0, 0});
             t.trail->setTime(100);  // so that its points fade too slowly to show
         }},
        {"trail width", [](Table& t) { t.trail->setWidth(3); },
         [](Table& t) {
             t.trailObject->transform().setPosition({10, 0, 0});
             t.trail->setTime(100);
         }},
        {"trail cleared",
         [](Table& t) {
             // Emission stops first, so that the frame after the clearing adds no new points and
             // the picture shows the trail gone.
             t.trail->setEmitting(false);
             t.trail->clear();
         },
         [](Table& t) {
             t.trailObject->transform().setPosition({10, 0, 0});
         }},
        {"camera moved",
         [](Table& t) {
             t.camera->transform().setPosition({0, 0, -50});
         }},
        {"camera field of view", [](Table& t) { t.camera->setFieldOfView(30); }},
        {"camera background",
         [](Table& t) {
             t.camera->setBackgroundColor({0, 0.5f, 0, 1});
         }},
        {"camera disabled", [](Table& t) { t.camera->setEnabled(false); }},
        {"another main camera",
         [](Table& t) { Camera::setMain(t.scene().find("second camera")->getComponent<Camera>()); },
         [](Table& t) {
             // The camera exists before the count is read, so its creation cannot account for the
             // change. It stands three times as far from the sprites as the first one, so they
             // appear smaller once it is the main camera.
             auto& o = t.create("second camera");
             o.transform().setPosition({0, 0, -300});
             o.addComponent<Camera>();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Table t;
        if (row.prepare) {
            row.prepare(t);
            t.step();
        }
        DrawList before = t.drawn();
        Color clearBefore = SceneDrawer::clearColor();
        uint64_t count = DrawnChanges::count();
        row.change(t);
        // Some changes take hold during a frame, such as an object destroyed at the frame's end,
        // so the comparison waits for one.
        t.step();
        EXPECT_FALSE(sameLook(before, clearBefore, t.drawn(), SceneDrawer::clearColor()))
            << "the row changes nothing drawn";
        EXPECT_NE(DrawnChanges::count(), count);
        // The main camera is set through a static call and is not a part of the table. It is reset
        // while this table still lives, before the next row builds its own cameras.
        Camera::setMain(nullptr);
    }
}

// The other half of a still window: frames that change nothing, and setters handed the values
// they hold, leave the count where it is.
TEST(DrawnChangesTest, ASettledTableAndSettersGivenTheirOwnValuesLeaveTheCountStill) {
    Table t;
    uint64_t count = DrawnChanges::count();
    t.step(10);
    EXPECT_EQ(DrawnChanges::count(), count) << "a settled table's frames";

    // No frame runs from here on, so the setters themselves are tested: one that counted without
    // comparing the old value with the new would show at once. The starting count is still the one
    // from before the ten frames, so a count moved by those frames fails both checks.
    auto& transform = t.spriteObject->transform();
    transform.setPosition(transform.position());
    transform.setLocalRotation(transform.localRotation());
    transform.setLocalScale(transform.localScale());
    RectTransform& rect = *t.imageObject->rectTransform();
    rect.setAnchoredPosition(rect.anchoredPosition());
    rect.setSizeDelta(rect.sizeDelta());
    rect.setAnchors(rect.anchorMin(), rect.anchorMax());
    rect.setPivot(rect.pivot());
    t.imageObject->setActive(true);
    t.picture->setEnabled(true);
    t.picture->setColor(t.picture->color());
    t.picture->setTint(t.picture->tint());
    t.picture->setSprite(t.picture->sprite());
    t.picture->setFillAmount(t.picture->fillAmount());
    t.group->setAlpha(t.group->alpha());
    t.label->setText(t.label->text());
    t.label->setFontSize(t.label->fontSize());
    t.topCanvas->setSortingOrder(t.topCanvas->sortingOrder());
    t.sprite->setSprite(t.sprite->sprite());
    t.sprite->setColor(t.sprite->color());
    t.line->setPoints(t.line->points());
    t.line->setPoint(0, t.line->points()[0]);
    t.camera->setBackgroundColor(t.camera->backgroundColor());
    t.over->setSiblingIndex(t.over->siblingIndex());
    t.over->setParent(t.over->parent());
    EXPECT_EQ(DrawnChanges::count(), count) << "setters given the values they hold";
}
