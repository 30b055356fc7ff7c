/*
 * Walks the scene twice, once for world content and once for overlay canvases, and sorts each list
 * before drawing it. World items go through the main camera's matrix and overlays through a
 * pixel-to-clip matrix, but both kinds of canvas share one recursive routine that carries the mask
 * clip down the tree. The build step must store the screen size and the camera's right axis first,
 * because the drawing methods read them from members. Geometry ends up in the draw list as
 * projected meshes or as strips built directly in pixels.
 */
#include "engine/ui/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/render/QuadMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Trail.h"

namespace engine {

namespace {

// Gives null for a nested or disabled canvas as well as for no canvas, so callers treat such an
// object as an ordinary one and keep walking into its children.
const Canvas* rootCanvasOn(const SceneObject& object) {
    auto* canvas = object.getComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return nullptr;
    return const_cast<Canvas*>(canvas)->isRootCanvas() ? canvas : nullptr;
}

// Null covers both a component of another type and one that is dead or switched off, which lets
// callers chain type tests over a component list.
template <class T>
const T* active(const std::unique_ptr<Component>& c) {
    auto* t = dynamic_cast<const T*>(c.get());
    return t && t->alive() && t->isActiveAndEnabled() ? t : nullptr;
}

QuadMesh::Fill fillOf(const Image& image) {
    QuadMesh::Fill fill;
    switch (image.fillMethod()) {
        case Image::FillMethod::Horizontal:
            fill.method = QuadMesh::FillMethod::Horizontal;
            break;
        case Image::FillMethod::Vertical:
            fill.method = QuadMesh::FillMethod::Vertical;
            break;
        case Image::FillMethod::Radial360:
            fill.method = QuadMesh::FillMethod::Radial360;
            break;
    }
    fill.origin = image.fillOrigin();
    fill.amount = image.fillAmount();
    fill.clockwise = image.fillClockwise();
    return fill;
}

}  // namespace

// Maps pixels to the range -1 to 1: at width 800, x = 0 gives -1, 400 gives 0 and 800 gives 1. A
// zero or negative size gives a zero scale instead of a division by zero.
Mat4 SceneDrawer::overlayToClip(Vec2 screenSize) {
    Mat4 m;
    m(0, 0) = screenSize.x > 0.0f ? 2.0f / screenSize.x : 0.0f;
    m(1, 1) = screenSize.y > 0.0f ? 2.0f / screenSize.y : 0.0f;
    // Overlay canvases are flat: depth plays no part.
    m(2, 2) = 0.0f;
    m(0, 3) = -1.0f;
    m(1, 3) = -1.0f;
    return m;
}

Mat4 SceneDrawer::cameraToClip(const Camera& camera) {
    // The right-hand matrix applies first: world to camera, then camera to clip.
    return camera.projectionMatrix() * camera.worldToCameraMatrix();
}

Color SceneDrawer::clearColor() {
    const Camera* camera = Camera::main();
    return camera ? camera->backgroundColor() : Color::black();
}

void SceneDrawer::build(const Scene& scene, Vec2 screenSize, DrawList& out) {
    screen_ = screenSize;
    std::vector<Item> world;
    std::vector<Item> overlays;
    for (const SceneObject* root : scene.roots()) {
        if (!root->activeInHierarchy()) continue;
        collectWorld(*root, world);
    }
    // Overlay canvases are found anywhere in the tree, but draw after all world content.
    std::vector<const SceneObject*> stack;
    // Roots and children are pushed in reverse because the stack pops the last one first; this
    // yields scene order.
    for (auto it = scene.roots().rbegin(); it != scene.roots().rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        const SceneObject* object = stack.back();
        stack.pop_back();
        if (!object->activeInHierarchy()) continue;
        if (const Canvas* canvas = rootCanvasOn(*object);
            canvas && canvas->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay) {
            overlays.push_back(Item{canvas->sortingOrder(), overlays.size(), object, true});
            // The canvas draws its whole subtree later, so going deeper here could list content
            // twice.
            continue;
        }
        for (auto it = object->children().rbegin(); it != object->children().rend(); ++it)
            stack.push_back(*it);
    }
    auto byOrder = [](const Item& a, const Item& b) { return a.order < b.order; };

    // Without a main camera the world items are dropped, but overlays still draw because their
    // matrix needs only the screen size.
    if (const Camera* camera = Camera::main()) {
        cameraRight_ = camera->transform().right();
        Mat4 worldToClip = cameraToClip(*camera);
        // Stability matters: items of equal order keep the scene order in which they were
        // collected, and the comparison looks at nothing else.
        std::stable_sort(world.begin(), world.end(), byOrder);
        for (const Item& item : world) {
            if (item.canvasTree)
                drawCanvasTree(*item.object, worldToClip, out);
            else
                drawWorldObject(*item.object, worldToClip, out);
        }
    }
    std::stable_sort(overlays.begin(), overlays.end(), byOrder);
    Mat4 overlay = overlayToClip(screenSize);
    for (const Item& item : overlays) drawCanvasTree(*item.object, overlay, out);
}

// Adds an item for each active object outside a canvas, even one with nothing to draw. The order
// comes from the object's sprite renderer, so an object with only a line or trail sorts at 0.
void SceneDrawer::collectWorld(const SceneObject& object, std::vector<Item>& items) {
    if (const Canvas* canvas = rootCanvasOn(object)) {
        if (canvas->renderMode() == Canvas::RenderMode::WorldSpace)
            items.push_back(Item{canvas->sortingOrder(), items.size(), &object, true});
        // A root canvas ends the walk in either case: a world-space one draws its own subtree, and
        // an overlay is picked up by the second walk in build.
        return;
    }
    int order = 0;
    if (auto* sprite = object.getComponent<SpriteRenderer>()) order = sprite->sortingOrder();
    items.push_back(Item{order, items.size(), &object, false});
    for (const SceneObject* child : object.children())
        if (child->activeInHierarchy()) collectWorld(*child, items);
}

void SceneDrawer::drawWorldObject(const SceneObject& object, const Mat4& worldToClip, DrawList& out) {
    for (const auto& c : object.components()) {
        if (auto* sprite = active<SpriteRenderer>(c)) {
            drawSprite(*sprite, worldToClip, out);
        } else if (auto* line = active<LineRenderer>(c)) {
            auto points = line->worldPoints();
            // Full alpha at each point leaves the line's own color in sole charge of transparency.
            drawStrip(points, std::vector<float>(points.size(), 1.0f), line->width(), line->color(),
                      worldToClip, out);
        } else if (auto* trail = active<Trail>(c)) {
            std::vector<Vec3> points;
            std::vector<float> alphas;
            for (const auto& p : trail->points()) {
                points.push_back(p.position);
                alphas.push_back(p.alpha);
            }
            Color color = trail->color();
            color.a = 1.0f;  // each point's alpha already carries the color's
            drawStrip(points, alphas, trail->width(), color, worldToClip, out);
        }
    }
}

// Draws the object's own graphics before its children, so children cover their parent. The clip is
// set before those graphics, so it applies to them too.
void SceneDrawer::drawCanvasTree(const SceneObject& object, const Mat4& worldToClip, DrawList& out) {
    if (!object.activeInHierarchy()) return;
    // Kept so that it can be put back at the end; otherwise this object's clip would leak onto its
    // next siblings. The early returns come before the clip is changed and need no restoring.
    std::optional<Rect> outer = out.clip();
    std::optional<Rect> clip = Mask::clipUnder(object, outer, worldToClip, screen_);
    if (clip && clip->empty()) return;  // nothing under it can show
    out.setClip(clip);
    for (const auto& c : object.components()) {
        if (auto* image = active<Image>(c)) {
            drawImage(*image, worldToClip, out);
        } else if (auto* label = active<TextLabel>(c); label && text_ && object.rectTransform()) {
            ScreenProjector projector(worldToClip * object.transform().localToWorldMatrix(), screen_);
            text_->drawText(*label, projector, CanvasGroup::alphaFor(object), out);
        }
    }
    for (const SceneObject* child : object.children()) drawCanvasTree(*child, worldToClip, out);
    out.setClip(outer);
}

void SceneDrawer::drawImage(const Image& image, const Mat4& worldToClip, DrawList& out) {
    const RectTransform* rect = image.rectTransform();
    if (!rect) return;
    Sprite sprite = image.sprite();
    // An image without a sprite still draws, as a plain rectangle in its color, whereas drawSprite
    // draws nothing for an empty sprite.
    if (sprite.empty()) sprite.texture = whiteTexture;
    Rect area = image.drawRect();
    QuadMesh mesh = image.fillAmount() < 1.0f ? QuadMesh::filled(area, sprite, fillOf(image))
                                              : QuadMesh::sliced(area, sprite);
    ScreenProjector projector(worldToClip * rect->localToWorldMatrix(), screen_);
    projector.emit(mesh, sprite.texture, image.effectiveColor(), out);
}

void SceneDrawer::drawSprite(const SpriteRenderer& renderer, const Mat4& worldToClip, DrawList& out) {
    const Sprite& sprite = renderer.sprite();
    if (sprite.empty()) return;
    Rect uv = sprite.uv;
    // Mirrors by exchanging texture ends while the quad stays put: u from 0.25 to 0.5 becomes 0.5
    // to 0.25. This needs minMax to keep the reversed ends as given.
    if (renderer.flipX()) uv = Rect::minMax(uv.xMax(), uv.yMin(), uv.xMin(), uv.yMax());
    if (renderer.flipY()) uv = Rect::minMax(uv.xMin(), uv.yMax(), uv.xMax(), uv.yMin());
    QuadMesh mesh;
    // The quad is centered on the object's origin, so a 2 by 1 sprite spans -1 to 1 across and
    // -0.5 to 0.5 up.
    mesh.add(Rect{-sprite.size.x * 0.5f, -sprite.size.y * 0.5f, sprite.size.x, sprite.size.y}, uv);
    ScreenProjector projector(worldToClip * renderer.transform().localToWorldMatrix(), screen_);
    projector.emit(mesh, sprite.texture, renderer.color(), out);
}

// Builds a ribbon that faces the screen. Each point gets a pair of vertices pushed apart across
// the path, and neighboring segments share those pairs, so joints have no gaps.
void SceneDrawer::drawStrip(const std::vector<Vec3>& points, const std::vector<float>& alphas, float width,
                            Color color, const Mat4& worldToClip, DrawList& out) {
    if (points.size() < 2 || width <= 0.0f) return;
    ScreenProjector projector(worldToClip, screen_);
    std::vector<ScreenProjector::Point> screen;
    std::vector<float> halfWidths;
    for (Vec3 p : points) {
        auto a = projector.project(p);
        // The on-screen distance to a point one width along the camera's right axis turns the
        // world width into pixels at this depth.
        auto b = projector.project(p + cameraRight_ * width);
        // A point at or behind the camera has no usable projection, so the whole strip is given up
        // before any vertex is written.
        if (a.w <= 1e-4f || b.w <= 1e-4f) return;
        screen.push_back(a);
        halfWidths.push_back(Vec2::distance(a.pixel, b.pixel) * 0.5f);
    }
    DrawCommand& command = out.commandFor(whiteTexture);
    // The command may already hold vertices, so indices count from here. With 10 present, the
    // first segment uses 10, 11, 13 and 10, 13, 12.
    int base = static_cast<int>(command.vertices.size());
    for (size_t i = 0; i < screen.size(); ++i) {
        // An inner point takes its direction from the neighbors on both sides, which splits the
        // bend evenly in index terms; an end point uses itself and its one neighbor.
        Vec2 prev = screen[i == 0 ? 0 : i - 1].pixel;
        Vec2 next = screen[std::min(i + 1, screen.size() - 1)].pixel;
        Vec2 dir = (next - prev).normalized();
        Vec2 normal{-dir.y, dir.x};
        Color c = color;
        c.a *= alphas[i];
        Color32 c32(c);
        command.vertices.push_back(DrawVertex{screen[i].pixel + normal * halfWidths[i], c32, {0.5f, 0.5f}});
        command.vertices.push_back(DrawVertex{screen[i].pixel - normal * halfWidths[i], c32, {0.5f, 0.5f}});
    }
    for (int i = 0; i + 1 < static_cast<int>(screen.size()); ++i) {
        int a = base + 2 * i;
        command.indices.insert(command.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

}  // namespace engine
