#include "engine/backend/sdl/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer, fonts_), text_(fonts_, textures_), drawer_(&text_) {
    textures_.loadArt();
}

Vec2 SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::render(Scene& scene) {
    Color32 clear(SceneDrawer::clearColour());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);

    drawList_.clear();
    drawer_.build(scene, outputSize(), drawList_);
    for (const DrawCommand& command : drawList_.commands()) {
        if (command.indices.empty()) continue;
        SDL_Texture* texture = textures_.find(command.texture);
        if (!texture) {
            if (missing_.insert(command.texture).second)
                Log::warning("no texture named '" + command.texture + "'; what uses it is not drawn");
            continue;
        }
        vertices_.clear();
        for (const DrawVertex& v : command.vertices)
            vertices_.push_back(SDL_Vertex{SDL_FPoint{v.position.x, v.position.y},
                                           SDL_Color{v.colour.r, v.colour.g, v.colour.b, v.colour.a},
                                           SDL_FPoint{v.uv.x, v.uv.y}});
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           command.indices.data(), static_cast<int>(command.indices.size()));
    }
}

}  // namespace engine
