#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/DrawList.h"
#include "engine/render/ScreenProjector.h"

namespace engine {

class Camera;
class Image;
class LineRenderer;
class Scene;
class SceneObject;
class SpriteRenderer;
class TextLabel;
class Trail;

// Draws labels' laid-out lines into the draw list. Glyph images live in a backend, so the
// backend supplies it.
class TextDrawer {
public:
    virtual ~TextDrawer() = default;
    // `projector` takes the label's local plane to pixels; `alpha` is the canvas groups' alpha.
    virtual void drawText(const TextLabel& label, const ScreenProjector& projector, float alpha,
                          DrawList& out) = 0;
};

// Turns a scene into triangles in draw order. World content comes first, through the main
// camera: sprites, lines, trails and world-space canvases, by sorting order and then scene
// order (roots, then children in sibling order, depth first). Screen-overlay canvases follow,
// by sorting order, each drawn whole in scene order. Inactive objects and disabled
// components draw nothing; graphics outside any canvas draw nothing. A mask's clip goes with
// every command drawn under it, and a subtree whose clip leaves nothing is not drawn at all.
class SceneDrawer {
public:
    // Without a text drawer, labels are skipped.
    explicit SceneDrawer(TextDrawer* text = nullptr) : text_(text) {}

    void build(const Scene& scene, Vec2 screenSize, DrawList& out);
    // The main camera's background, black without a camera.
    static Color clearColor();

    // Overlay canvas space (pixels, origin bottom-left) to clip space.
    static Mat4 overlayToClip(Vec2 screenSize);
    static Mat4 cameraToClip(const Camera& camera);

    static constexpr const char* whiteTexture = "ui/white";

private:
    struct Item {
        int order;
        size_t sequence;
        const SceneObject* object;
        bool canvasTree;  // the whole subtree of a world-space canvas
    };
    void collectWorld(const SceneObject& object, std::vector<Item>& items);
    void drawWorldObject(const SceneObject& object, const Mat4& viewToClip, DrawList& out);
    void drawCanvasTree(const SceneObject& object, const Mat4& worldToClip, DrawList& out);
    void drawImage(const Image& image, const Mat4& worldToClip, DrawList& out);
    void drawSprite(const SpriteRenderer& sprite, const Mat4& worldToClip, DrawList& out);
    void drawStrip(const std::vector<Vec3>& points, const std::vector<float>& alphas, float width,
                   Color color, const Mat4& worldToClip, DrawList& out);

    TextDrawer* text_;
    Vec2 screen_;
    Vec3 cameraRight_{1.0f, 0.0f, 0.0f};
};

}  // namespace engine
