#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

// A vertex on screen: pixels from the top-left, texture coordinates from the texture's
// top-left (rows as stored), straight-alpha color.
struct DrawVertex {
    Vec2 position;
    Color32 color;
    Vec2 uv;

    bool operator==(const DrawVertex&) const = default;
};

// Triangles that share one texture and one clip rectangle, in draw order.
struct DrawCommand {
    std::string texture;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    // In pixels from the top-left: only pixels whose centres fall inside are drawn. None
    // leaves the whole target.
    std::optional<Rect> clip;

    bool operator==(const DrawCommand&) const = default;

    // The screen area its triangles can touch (their corners' box, cut to the clip); empty
    // when there is none.
    Rect bounds() const;
};

// One frame's triangles in painter's order. Consecutive triangles on the same texture and clip
// share a command, so a backend issues one draw call per run of a texture. The clip travels
// with each command, so masked and unmasked drawing interleave in the right order.
class DrawList {
public:
    // Starts (or continues) the run for `texture` under the current clip.
    DrawCommand& commandFor(const std::string& texture) {
        if (commands_.empty() || commands_.back().texture != texture || commands_.back().clip != clip_)
            commands_.push_back(DrawCommand{texture, {}, {}, clip_});
        return commands_.back();
    }
    // The clip of the triangles added from now on; none for the whole target.
    const std::optional<Rect>& clip() const { return clip_; }
    void setClip(std::optional<Rect> clip) { clip_ = clip; }

    const std::vector<DrawCommand>& commands() const { return commands_; }
    void clear() {
        commands_.clear();
        clip_.reset();
    }
    size_t triangleCount() const {
        size_t n = 0;
        for (const auto& c : commands_) n += c.indices.size() / 3;
        return n;
    }

    // The same triangles, textures and clips: the two frames look alike pixel for pixel.
    bool sameDrawingAs(const DrawList& other) const { return commands_ == other.commands_; }
    // Where this list may draw differently from `before`: the box around every command of
    // either list between the runs of commands the two share at their start and at their end.
    // Pixels outside it are drawn by the same commands in the same order in both. None when
    // the two draw alike; an empty box when they differ only where nothing shows.
    std::optional<Rect> changedArea(const DrawList& before) const;
    void swap(DrawList& other) noexcept {
        commands_.swap(other.commands_);
        clip_.swap(other.clip_);
    }

private:
    std::vector<DrawCommand> commands_;
    std::optional<Rect> clip_;
};

}  // namespace engine
