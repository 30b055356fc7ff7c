#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

// A vertex on screen: pixels from the top-left, texture coordinates from the texture's
// top-left (rows as stored), straight-alpha colour.
struct DrawVertex {
    Vec2 position;
    Color32 colour;
    Vec2 uv;
};

// Triangles that share one texture, in draw order.
struct DrawCommand {
    std::string texture;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
};

// One frame's triangles in painter's order. Consecutive triangles on the same texture share a
// command, so a backend issues one draw call per run of a texture.
class DrawList {
public:
    // Starts (or continues) the run for `texture` and returns the index of its next vertex.
    DrawCommand& commandFor(const std::string& texture) {
        if (commands_.empty() || commands_.back().texture != texture)
            commands_.push_back(DrawCommand{texture, {}, {}});
        return commands_.back();
    }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    void clear() { commands_.clear(); }
    size_t triangleCount() const {
        size_t n = 0;
        for (const auto& c : commands_) n += c.indices.size() / 3;
        return n;
    }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace engine
