#include "engine/backend/sdl/SdlText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/render/QuadMesh.h"
#include "engine/ui/TextLabel.h"

namespace engine {

SdlText::RunTexture SdlText::runTexture(int pixelSize, const std::string& text) {
    auto key = std::make_pair(pixelSize, text);
    auto it = runs_.find(key);
    if (it != runs_.end()) return it->second;
    if (runs_.size() >= maxRunTextures) {
        for (const auto& [k, run] : runs_) textures_.erase(run.name);
        runs_.clear();
    }
    RunTexture run;
    SdlSurfacePtr surface = fonts_.renderLine(FontFace::Regular, pixelSize, text);
    if (surface) {
        run.name = "text/" + std::to_string(pixelSize) + "/" + text;
        run.width = surface->w;
        run.height = surface->h;
        textures_.put(run.name, surface.get());
    }
    runs_.emplace(key, run);
    return run;
}

void SdlText::drawText(const TextLabel& label, const ScreenProjector& projector, float alpha, DrawList& out) {
    const RectTransform* rt = label.rectTransform();
    if (!rt || alpha <= 0.0f) return;
    Rect rect = rt->rect();
    // Pixels per label unit where the label is, so text is rasterised at the size it shows.
    Vec2 c = rect.center();
    float scale = Vec2::distance(projector.project(c).pixel, projector.project(c + Vec2{0.0f, 1.0f}).pixel);
    if (!(scale > 1e-4f) || !std::isfinite(scale)) return;

    struct Placed {
        RunTexture texture;
        float width, height, ascent;  // label units
        Color colour;
    };
    struct Line {
        std::vector<Placed> runs;
        float width = 0.0f, ascent = 0.0f, skip = 0.0f;
    };
    std::vector<Line> lines;
    float total = 0.0f;
    for (const TextLine& source : label.lines()) {
        Line line;
        float emptySize = label.fontSize();
        for (const TextRun& run : source.runs) {
            int px = std::clamp(static_cast<int>(std::lround(run.size * scale)), 1, 512);
            TTF_Font* font = fonts_.font(FontFace::Regular, px);
            float ascent = static_cast<float>(TTF_FontAscent(font)) / scale;
            line.ascent = std::max(line.ascent, ascent);
            line.skip = std::max(line.skip, static_cast<float>(TTF_FontLineSkip(font)) / scale);
            if (run.text.empty()) continue;
            RunTexture texture = runTexture(px, run.text);
            if (texture.name.empty()) continue;
            Placed placed{texture, static_cast<float>(texture.width) / scale,
                          static_cast<float>(texture.height) / scale, ascent, run.color};
            line.width += placed.width;
            line.runs.push_back(placed);
        }
        if (line.skip == 0.0f) {
            TTF_Font* font = fonts_.font(
                FontFace::Regular, std::clamp(static_cast<int>(std::lround(emptySize * scale)), 1, 512));
            line.skip = static_cast<float>(TTF_FontLineSkip(font)) / scale;
            line.ascent = static_cast<float>(TTF_FontAscent(font)) / scale;
        }
        total += line.skip;
        lines.push_back(std::move(line));
    }
    float ax = alignmentX(label.alignment());
    float ay = alignmentY(label.alignment());
    float top = rect.yMax() - (rect.height - total) * (1.0f - ay);
    for (const Line& line : lines) {
        float baseline = top - line.ascent;
        float x = rect.xMin() + (rect.width - line.width) * ax;
        for (const Placed& run : line.runs) {
            float runTop = baseline + run.ascent;
            QuadMesh mesh;
            mesh.add(Rect{x, runTop - run.height, run.width, run.height}, Rect{0.0f, 0.0f, 1.0f, 1.0f});
            Color colour = run.colour;
            colour.a *= alpha;
            projector.emit(mesh, run.texture.name, colour, out);
            x += run.width;
        }
        top -= line.skip;
    }
}

}  // namespace engine
