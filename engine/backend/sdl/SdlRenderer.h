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
class SdlRenderer : public Renderer {
public:
    // `renderer` must outlive this. Throws std::runtime_error when fonts or art cannot load.
    explicit SdlRenderer(SDL_Renderer* renderer);

    // Clears to the camera's background, draws, and leaves presenting to the caller.
    void render(Scene& scene) override;

    SdlTextureCache& textures() { return textures_; }
    const DrawList& lastDrawList() const { return drawList_; }
    Vec2 outputSize() const;

private:
    SDL_Renderer* renderer_;
    SdlFonts fonts_;
    SdlTextureCache textures_;
    SdlText text_;
    SceneDrawer drawer_;
    DrawList drawList_;
    std::vector<SDL_Vertex> vertices_;
    std::set<std::string, std::less<>> missing_;
};

}  // namespace engine
