#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SceneDrawer.h"

namespace engine {

// Draws the scene with an SDL_Renderer (a window's, or a software one on a surface): the
// scene's triangles through SDL_RenderGeometry, one call per run of a texture. Pictures come
// from the registry, uploaded the first time a frame uses them and dropped when it replaces
// or removes them.
//
// A command's clip becomes SDL's clip rectangle for it (and our rasterizer's bounds); a clip
// that holds no pixel centre skips the command.
//
// A software renderer pays per pixel for blending and scaling, so there draws keep their
// order but take cheaper routes: quads that are upright rectangles on screen are blitted from
// copies pre-scaled to their pixel size (unblended where the copy is opaque, or blended in
// advance over the clear color when nothing has been drawn yet), and turned or tilted
// pictures are filled by our own rasterizer straight into the target surface when it is
// known (setSoftwareTarget), otherwise with their opaque middle drawn apart from the edges,
// without blending.
class SdlRenderer : public Renderer {
public:
    // `renderer` and `pictures` must outlive this. Throws std::runtime_error when the fonts
    // cannot load.
    SdlRenderer(SDL_Renderer* renderer, const PictureRegistry& pictures);

    // Clears to the camera's background, draws, and leaves presenting to the caller.
    void render(Scene& scene) override;
    // The two halves of render: prepare builds the frame's draw list and answers whether it
    // would look any different from the one before (other triangles, textures or clips, or
    // pictures replaced since); draw draws what prepare built.
    bool prepare(Scene& scene);
    void draw();
    // After prepare: the pixels that may look different from the picture of the list prepared
    // before (all of them after the first prepare, a new output size, a replaced picture, a
    // new clear color or text atlas); empty when prepare answered false.
    SDL_Rect changedPixels() const { return changed_; }
    // Draws only the pixels of `area`, leaving the rest of the target as it is: on a target
    // that holds the picture of the list prepared before, drawing changedPixels() gives the
    // same picture as a whole draw, for a fraction of its cost.
    void draw(const SDL_Rect& area);

    SdlTextureCache& textures() { return textures_; }
    const DrawList& lastDrawList() const { return drawList_; }
    const SdlText& text() const { return text_; }
    Vec2 outputSize() const;

    // On by default for software renderers (never used on others); off draws every triangle
    // through SDL_RenderGeometry, to compare pictures and costs.
    void setSoftwareFastPaths(bool on) { fastPaths_ = on && textures_.keepsPixels(); }
    bool softwareFastPaths() const { return fastPaths_; }
    // The surface a software renderer draws into, so turned quads can be filled in it directly
    // (after SDL's queued drawing, keeping the order). Used only when it is 32-bit RGBA and the
    // renderer's output size; null forgets it. Must outlive this or be reset.
    void setSoftwareTarget(SDL_Surface* surface) { target_ = surface; }

private:
    struct Corner {
        Vec2 position;
        Vec2 uv;
    };
    void drawList(const std::optional<SDL_Rect>& area);
    void useClip(const std::optional<SDL_Rect>& clip);
    void drawCommand(const DrawCommand& command, const SdlTextureCache::Info& texture);
    bool blitRect(const Corner (&q)[4], Color32 color, const SdlTextureCache::Info& texture);
    bool splitOpaqueMiddle(const Corner (&q)[4], const SdlTextureCache::Info& texture);
    // Fills corners (0, 1, 2) and, for a quad, (0, 2, 3) into the target surface; false when
    // there is none to use, having drawn nothing.
    bool rasterize(const Corner* corners, int count, Color32 color, const SdlTextureCache::Info& texture);
    // The picture halved `level` times (area-averaged), sampled instead of the full one where
    // it is shown that much smaller: fewer cache misses, and a shrunk picture that shimmers less.
    const PixelBuffer& reduced(const SdlTextureCache::Info& texture, int level);
    void addQuad(const Corner (&q)[4], Color32 color, SDL_BlendMode mode);
    void addTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
    void useMode(SDL_BlendMode mode);
    void flush();

    SDL_Renderer* renderer_;
    SdlFonts fonts_;
    SdlTextureCache textures_;
    SdlText text_;
    const PictureRegistry& pictures_;
    SceneDrawer drawer_;
    DrawList drawList_;
    DrawList previous_;  // the list prepared before drawList_, kept to be refilled
    uint64_t preparedRevision_ = 0;
    uint64_t preparedAtlas_ = 0;
    Color preparedClear_;
    SDL_Rect preparedOutput_{};
    bool preparedOnce_ = false;
    SDL_Rect changed_{};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchMode_ = SDL_BLENDMODE_BLEND;
    bool fastPaths_ = false;
    SDL_Surface* target_ = nullptr;
    bool targetUsable_ = false;     // this frame
    bool untouched_ = false;        // nothing drawn since the clear
    std::optional<SDL_Rect> clip_;  // SDL's now; none clips nothing
    std::map<std::pair<uint64_t, int>, PixelBuffer> reduced_;
};

}  // namespace engine
