#pragma once

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneDrawer.h"

namespace engine {

// Draws the scene with an SDL_Renderer (a window's, or a software one on a surface): the
// scene's triangles through SDL_RenderGeometry, one call per run of a texture. The art is
// drawn and uploaded when it is made.
//
// A software renderer pays per pixel for blending and scaling, so there draws keep their
// order but take cheaper routes: quads that are upright rectangles on screen are blitted from
// copies pre-scaled to their pixel size (unblended where the copy is opaque), and the opaque
// middle of a turned or tilted picture is drawn apart from its edges, without blending.
class SdlRenderer : public Renderer {
public:
    // `renderer` must outlive this. Throws std::runtime_error when fonts or art cannot load.
    explicit SdlRenderer(SDL_Renderer* renderer);

    // Clears to the camera's background, draws, and leaves presenting to the caller.
    void render(Scene& scene) override;

    SdlTextureCache& textures() { return textures_; }
    const DrawList& lastDrawList() const { return drawList_; }
    Vec2 outputSize() const;

    // On by default for software renderers (never used on others); off draws every triangle
    // through SDL_RenderGeometry, to compare pictures and costs.
    void setSoftwareFastPaths(bool on) { fastPaths_ = on && textures_.keepsPixels(); }
    bool softwareFastPaths() const { return fastPaths_; }

private:
    struct Corner {
        Vec2 position;
        Vec2 uv;
    };
    void drawCommand(const DrawCommand& command, const SdlTextureCache::Info& texture);
    bool blitRect(const Corner (&q)[4], Color32 colour, const SdlTextureCache::Info& texture);
    bool splitOpaqueMiddle(const Corner (&q)[4], const SdlTextureCache::Info& texture);
    void addQuad(const Corner (&q)[4], Color32 colour, SDL_BlendMode mode);
    void addTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
    void useMode(SDL_BlendMode mode);
    void flush();

    SDL_Renderer* renderer_;
    SdlFonts fonts_;
    SdlTextureCache textures_;
    SdlText text_;
    SceneDrawer drawer_;
    DrawList drawList_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchMode_ = SDL_BLENDMODE_BLEND;
    bool fastPaths_ = false;
    std::set<std::string, std::less<>> missing_;
};

}  // namespace engine
