#pragma once

#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/DrawList.h"
#include "engine/render/QuadMesh.h"

namespace engine {

// Takes an object's local plane to pixels: local -> clip through one matrix (the object's
// local-to-world times the camera's, or an overlay canvas's pixel mapping), then the divide
// and the viewport (pixels from the top-left).
class ScreenProjector {
public:
    ScreenProjector(const Mat4& localToClip, Vec2 viewportSize)
        : localToClip_(localToClip), viewport_(viewportSize) {}

    struct Point {
        Vec2 pixel;
        float w = 1.0f;  // view depth; above zero in front of the camera
    };
    Point project(Vec2 local) const;
    Point project(Vec3 local) const;

    // The smallest screen rectangle (pixels from the top-left, cut to the viewport) holding
    // the part of a local rectangle in front of the camera; zero-sized when none of it shows.
    Rect bounds(Rect local) const;

    // Emits the mesh's quads as triangles. Quads seen at a slant are cut into a grid, because a
    // backend interpolates texture coordinates linearly on screen and a single pair of
    // triangles would bend the picture along its diagonal. Quads reaching behind the camera
    // are dropped, and so are quads wholly outside the list's clip. Back faces are drawn: a
    // flipped card shows whatever sprite the game chose.
    void emit(const QuadMesh& mesh, const std::string& texture, Color tint, DrawList& out) const;

    // The grid size emit() uses for a quad whose corner depths are these.
    static int subdivisionsFor(float minW, float maxW);

private:
    Vec2 toPixel(Vec4 clip) const;

    Mat4 localToClip_;
    Vec2 viewport_;
};

}  // namespace engine
