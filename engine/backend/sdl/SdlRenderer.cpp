/*
 * Turns a scene into a list of draw commands and paints that list through an SDL renderer.
 * prepare() builds the list and finds the rectangle that differs from the list before it; draw()
 * then paints everything or just a given area. With texture pixels at hand, a quad of one color
 * tries a plain copy, then the triangle rasterizer, then a split around its opaque middle, and
 * falls back to batched SDL geometry. The batch has one texture, blend mode and clip at a time,
 * and must be flushed before anything else draws, or shapes would land out of order.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/PixelScaler.h"
#include "engine/render/TriangleRasterizer.h"

namespace engine {

namespace {

// Projected corners of an unturned quad agree to float rounding, far below a pixel.
constexpr float positionSlack = 1e-3f;
// In a texture 2048 texels wide this is about 0.02 of a texel.
constexpr float uvSlack = 1e-5f;

bool same(float a, float b, float slack) { return std::abs(a - b) <= slack; }

SDL_Vertex toSdl(Vec2 position, Color32 c, Vec2 uv) {
    return SDL_Vertex{SDL_FPoint{position.x, position.y}, SDL_Color{c.r, c.g, c.b, c.a},
                      SDL_FPoint{uv.x, uv.y}};
}

// Pixel edges that a rectangle from `lo` to `hi` covers: those whose centres fall inside.
int pixelEdge(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// The pixels whose centres a clip holds, empty when it holds none. Clips come cut to the
// screen, so their edges fit an int.
std::optional<SDL_Rect> pixelsOf(const std::optional<Rect>& clip) {
    if (!clip) return std::nullopt;
    // A clip from 10.4 to 20.6 gets edges 10 and 21, so it holds pixels 10 to 20, whose centres
    // run from 10.5 to 20.5.
    SDL_Rect r{pixelEdge(clip->xMin()), pixelEdge(clip->yMin()), 0, 0};
    r.w = std::max(0, pixelEdge(clip->xMax()) - r.x);
    r.h = std::max(0, pixelEdge(clip->yMax()) - r.y);
    return r;
}

Rect toRect(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

// No clip and an empty clip are different things: the first lets everything through, the second
// nothing.
bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (!a || !b) return !a && !b;
    return SDL_RectEquals(&*a, &*b);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const PictureRegistry& pictures)
    : renderer_(renderer),
      textures_(renderer, fonts_, pictures),
      text_(textures_),
      pictures_(pictures),
      drawer_(&text_) {
    // Without kept pixels neither copies nor the rasterizer have a source to read, so drawCommand
    // hands whole commands to SDL.
    fastPaths_ = textures_.keepsPixels();
}

Vec2 SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::render(Scene& scene) {
    prepare(scene);
    draw();
}

// Must come before draw(), which paints the list built here. Returns whether changed_ holds any
// pixel.
bool SdlRenderer::prepare(Scene& scene) {
    // Halved copies are keyed by upload; those of dropped uploads go with them.
    if (textures_.sync()) reduced_.clear();
    // The last list becomes the one to compare with, and the older one is emptied for reuse.
    previous_.swap(drawList_);
    drawList_.clear();
    text_.beginFrame();
    drawer_.build(scene, outputSize(), drawList_);
    text_.endFrame();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const SDL_Rect output{0, 0, std::max(w, 0), std::max(h, 0)};
    Color clear = SceneDrawer::clearColor();
    // A replaced picture or a restarted text atlas draws differently from the same list.
    bool whole = !preparedOnce_ || pictures_.revision() != preparedRevision_ ||
                 text_.restarts() != preparedAtlas_ || !(clear == preparedClear_) ||
                 !SDL_RectEquals(&output, &preparedOutput_);
    // What was seen is recorded whether or not the caller goes on to draw, so a change is reported
    // by one call only; the next compares against this list.
    preparedOnce_ = true;
    preparedRevision_ = pictures_.revision();
    preparedAtlas_ = text_.restarts();
    preparedClear_ = clear;
    preparedOutput_ = output;
    changed_ = SDL_Rect{};
    if (whole) {
        changed_ = output;
    } else if (std::optional<Rect> area = drawList_.changedArea(previous_); area && !area->empty()) {
        // A pixel further each way: SDL's own triangles may touch a pixel whose centre lies
        // just outside their corners' box.
        auto edge = [](float v, int limit) {
            return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit)));
        };
        int x0 = edge(std::floor(area->xMin() - 1.0f), output.w);
        int y0 = edge(std::floor(area->yMin() - 1.0f), output.h);
        int x1 = edge(std::ceil(area->xMax() + 1.0f), output.w);
        int y1 = edge(std::ceil(area->yMax() + 1.0f), output.h);
        // A change from x 10.3 to 20.2 becomes 9 to 22, so 13 pixels wide. An area wholly off the
        // output clamps to no size and leaves changed_ empty.
        if (x1 > x0 && y1 > y0) changed_ = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    }
    return !SDL_RectEmpty(&changed_);
}

void SdlRenderer::draw() { drawList(std::nullopt); }

void SdlRenderer::draw(const SDL_Rect& area) {
    if (!SDL_RectEmpty(&area)) drawList(area);
}

void SdlRenderer::drawList(const std::optional<SDL_Rect>& area) {
    Color32 clear(SceneDrawer::clearColor());
    // The clear color must replace what is there, not blend with it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    if (area) {
        // Set through useClip so that clip_ keeps matching the clip SDL really has.
        useClip(area);
        SDL_RenderFillRect(renderer_, &*area);
    } else {
        SDL_RenderClear(renderer_);
    }
    // Until the first shape lands, the pixels to be drawn hold just the clear color, which lets
    // blitRect ask for copies already blended over it.
    untouched_ = true;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The rasterizer writes RGBA bytes at output coordinates, so the surface must have that format
    // and exactly the output's size.
    targetUsable_ =
        target_ && target_->format->format == SDL_PIXELFORMAT_RGBA32 && target_->w == w && target_->h == h;
    for (const DrawCommand& command : drawList_.commands()) {
        if (command.indices.empty()) continue;
        std::optional<SDL_Rect> clip = pixelsOf(command.clip);
        // An empty clip rejects the command before its texture is fetched.
        if (clip && SDL_RectEmpty(&*clip)) continue;
        const SdlTextureCache::Info* texture = textures_.use(command.texture);
        if (!texture) continue;
        if (area) {
            // Outside the area the target keeps what this command drew last time. A command
            // left out still counts as drawn, so the clear color's pre-blended copies serve
            // exactly where a whole draw would use them.
            const Rect box = command.bounds();
            // The same one pixel margin as in prepare(), for triangles that touch pixels just
            // outside their corners' box.
            const Rect reach{box.x - 1.0f, box.y - 1.0f, box.width + 2.0f, box.height + 2.0f};
            SDL_Rect cut = *area;
            bool touches = !box.empty() && reach.overlaps(toRect(*area)) &&
                           (!clip || SDL_IntersectRect(&*clip, &*area, &cut));
            if (!touches) {
                untouched_ = false;
                continue;
            }
            // Here cut is the area itself, or its overlap with the command's clip, so nothing is
            // painted beyond the area.
            clip = cut;
        }
        useClip(clip);
        drawCommand(command, *texture);
    }
    // The clip would otherwise outlive this call and cut whatever is drawn next with the same SDL
    // renderer.
    useClip(std::nullopt);
    // The target holds the picture when this returns, for whoever copies it on.
    SDL_RenderFlush(renderer_);
}

void SdlRenderer::useClip(const std::optional<SDL_Rect>& clip) {
    if (sameClip(clip, clip_)) return;
    // Every command leaves nothing queued in our batch, so the clip changes between draws.
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
    // rasterize() reads this copy, because its direct writes do not pass through SDL's clipping.
    clip_ = clip;
}

// Walks the indices and picks a route for each quad or triangle. A route that answers false has
// drawn nothing, so the next may try the same shape; the order of shapes is kept because the
// direct routes flush the batch first.
void SdlRenderer::drawCommand(const DrawCommand& command, const SdlTextureCache::Info& texture) {
    batchTexture_ = texture.texture;
    const auto& v = command.vertices;
    const auto& idx = command.indices;
    if (!fastPaths_) {
        vertices_.clear();
        for (const DrawVertex& d : v) vertices_.push_back(toSdl(d.position, d.color, d.uv));
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           idx.data(), static_cast<int>(idx.size()));
        // The batch shares this vector and expects to find it empty.
        vertices_.clear();
        return;
    }
    size_t i = 0;
    while (i + 3 <= idx.size()) {
        // Quads come as two triangles sharing a diagonal: bottom-left, top-left, top-right,
        // then bottom-left, top-right, bottom-right.
        if (i + 6 <= idx.size() && idx[i] == idx[i + 3] && idx[i + 2] == idx[i + 4]) {
            // For indices 0 1 2 0 2 3 this takes the entries at 0, 1, 2 and 5, giving corners 0,
            // 1, 2, 3: bottom-left, top-left, top-right, bottom-right.
            const DrawVertex* d[4] = {&v[static_cast<size_t>(idx[i])], &v[static_cast<size_t>(idx[i + 1])],
                                      &v[static_cast<size_t>(idx[i + 2])],
                                      &v[static_cast<size_t>(idx[i + 5])]};
            Color32 color = d[0]->color;
            // The quick routes take a single color for the whole quad; differing corner colors
            // need SDL's blending between vertices.
            bool uniform = d[1]->color == color && d[2]->color == color && d[3]->color == color;
            Corner q[4];
            for (int k = 0; k < 4; ++k) q[k] = Corner{d[k]->position, d[k]->uv};
            if (uniform && blitRect(q, color, texture)) {
                i += 6;
                continue;
            }
            if (uniform && rasterize(q, 4, color, texture)) {
                i += 6;
                continue;
            }
            // The split adds its pieces in plain white, so a tinted or faded quad must not go
            // there.
            if (uniform && color == Color32{255, 255, 255, 255} && splitOpaqueMiddle(q, texture)) {
                i += 6;
                continue;
            }
            if (uniform) {
                addQuad(q, color, SDL_BLENDMODE_BLEND);
            } else {
                addTriangle(*d[0], *d[1], *d[2]);
                addTriangle(*d[0], *d[2], *d[3]);
            }
            i += 6;
            continue;
        }
        const DrawVertex& a = v[static_cast<size_t>(idx[i])];
        const DrawVertex& b = v[static_cast<size_t>(idx[i + 1])];
        const DrawVertex& c = v[static_cast<size_t>(idx[i + 2])];
        const Corner t[3] = {{a.position, a.uv}, {b.position, b.uv}, {c.position, c.uv}};
        if (!(a.color == b.color && a.color == c.color && rasterize(t, 3, a.color, texture)))
            addTriangle(a, b, c);
        i += 3;
    }
    // The next command may bring another texture or clip, and the batch can hold only one of each.
    flush();
}

// Draws an upright, unmirrored quad as a texture copy. False means the quad or its texture does
// not suit and nothing was drawn.
bool SdlRenderer::blitRect(const Corner (&q)[4], Color32 color, const SdlTextureCache::Info& texture) {
    if (!texture.pixels) return false;
    float left = q[0].position.x, right = left, top = q[0].position.y, bottom = top;
    for (const Corner& c : q) {
        left = std::min(left, c.position.x);
        right = std::max(right, c.position.x);
        top = std::min(top, c.position.y);
        bottom = std::max(bottom, c.position.y);
    }
    // Every corner on the box's corners, uv rising with x and y (no turn, no mirror).
    float uLeft = 0.0f, uRight = 0.0f, vTop = 0.0f, vBottom = 0.0f;
    int seen = 0;
    for (const Corner& c : q) {
        bool atLeft = same(c.position.x, left, positionSlack),
             atRight = same(c.position.x, right, positionSlack);
        bool atTop = same(c.position.y, top, positionSlack),
             atBottom = same(c.position.y, bottom, positionSlack);
        // A corner on neither side belongs to a turned quad; one on both sides means the box is
        // thinner than the slack.
        if (atLeft == atRight || atTop == atBottom) return false;
        // Each box corner has its own bit, bottom-right being 1 << 3 = 8. Four corners without a
        // repeat must therefore fill all four places.
        int bit = 1 << ((atRight ? 1 : 0) + (atBottom ? 2 : 0));
        if (seen & bit) return false;
        seen |= bit;
    }
    auto uvAt = [&](bool atRight, bool atBottom) {
        for (const Corner& c : q)
            if (same(c.position.x, right, positionSlack) == atRight &&
                same(c.position.y, bottom, positionSlack) == atBottom)
                return c.uv;
        return Vec2{};
    };
    Vec2 tl = uvAt(false, false), tr = uvAt(true, false), bl = uvAt(false, true), br = uvAt(true, true);
    if (!same(tl.x, bl.x, uvSlack) || !same(tr.x, br.x, uvSlack) || !same(tl.y, tr.y, uvSlack) ||
        !same(bl.y, br.y, uvSlack))
        return false;
    uLeft = tl.x;
    uRight = tr.x;
    vTop = tl.y;
    vBottom = bl.y;
    // Rejects mirrored pictures and those reaching outside the texture. The negated comparisons
    // also turn away NaN.
    if (!(uRight > uLeft) || !(vBottom > vTop) || uLeft < -uvSlack || vTop < -uvSlack ||
        uRight > 1.0f + uvSlack || vBottom > 1.0f + uvSlack)
        return false;

    SDL_Rect dst{pixelEdge(left), pixelEdge(top), 0, 0};
    dst.w = pixelEdge(right) - dst.x;
    dst.h = pixelEdge(bottom) - dst.y;
    // Shapes queued earlier lie underneath, so they must reach SDL before this copy does.
    flush();
    if (dst.w <= 0 || dst.h <= 0) return true;  // covers no pixel centre
    auto tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    // With a texture 200 wide, u from 0.25 to 0.75 covers texels 50 to 150. A target 100 wide can
    // then be copied one to one, while one 50 wide needs a scaled copy.
    Rect texels = Rect::minMax(uLeft * tw, vTop * th, uRight * tw, vBottom * th);

    SDL_Texture* source = nullptr;
    SDL_Rect sourceRect{};
    bool opaque = false;
    auto whole = [](float v) { return same(v, std::round(v), 1e-3f); };
    // The texture itself serves only when texels and pixels match one to one and start on whole
    // texels; any fraction would need resampling.
    if (same(texels.width, static_cast<float>(dst.w), 1e-3f) &&
        same(texels.height, static_cast<float>(dst.h), 1e-3f) && whole(texels.x) && whole(texels.y)) {
        source = texture.texture;
        sourceRect = SDL_Rect{static_cast<int>(std::round(texels.x)), static_cast<int>(std::round(texels.y)),
                              dst.w, dst.h};
        int inset = texture.opaqueInset;
        // The source must lie wholly inside the opaque middle. In a texture 100 wide with inset 4,
        // that is texels 4 to 96; a negative inset rules it out.
        opaque = inset >= 0 && sourceRect.x >= inset && sourceRect.y >= inset &&
                 sourceRect.x + sourceRect.w <= texture.width - inset &&
                 sourceRect.y + sourceRect.h <= texture.height - inset;
    } else {
        // Nothing drawn yet: everywhere the copy lands it is blended over the opaque clear color.
        Color32 under = untouched_ ? Color32(SceneDrawer::clearColor()) : Color32{0, 0, 0, 0};
        under.a = untouched_ ? 255 : 0;
        SdlScaledTextures::Scaled scaled =
            textures_.scaled().get(texture.id, *texture.pixels, texels, dst.w, dst.h, color, under);
        if (!scaled.texture) return false;
        source = scaled.texture;
        sourceRect = SDL_Rect{0, 0, dst.w, dst.h};
        opaque = scaled.opaque;
        // The tint is already in the copy's pixels, so modulating by the color again would apply
        // it twice.
        if (scaled.tinted) color = Color32{255, 255, 255, 255};
    }
    SDL_SetTextureColorMod(source, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(source, color.a);
    // A fully opaque source replaces what lies below, so the blend can be skipped with the same
    // result.
    SDL_SetTextureBlendMode(source, opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, source, &sourceRect, &dst);
    untouched_ = false;
    // Textures rest at white, full alpha and blending. flush() relies on that, since it sets a
    // mode only when the batch is not blending.
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    return true;
}

// Cuts a quad into a border that is blended and an opaque middle that is written without blending.
// Works for turned quads too, as only the texture coordinates must be square to the sides.
bool SdlRenderer::splitOpaqueMiddle(const Corner (&q)[4], const SdlTextureCache::Info& texture) {
    int inset = texture.opaqueInset;
    if (inset < 0 || texture.width <= 0 || texture.height <= 0) return false;
    // q runs bottom-left, top-left, top-right, bottom-right; s goes along the bottom edge,
    // t up the left one. The picture must sit square in the quad: one texture axis along s,
    // the other along t.
    Vec2 alongS = q[3].uv - q[0].uv, alongT = q[1].uv - q[0].uv;
    // If the fourth corner is not the sum of both sides, the picture is skewed in the quad and no
    // straight grid fits its opaque part.
    Vec2 far = q[0].uv + alongS + alongT;
    if (!same(far.x, q[2].uv.x, uvSlack) || !same(far.y, q[2].uv.y, uvSlack)) return false;
    // False stands for a picture lying on its side, with v running along s and u along t.
    bool uAlongS;
    if (same(alongS.y, 0.0f, uvSlack) && same(alongT.x, 0.0f, uvSlack))
        uAlongS = true;
    else if (same(alongS.x, 0.0f, uvSlack) && same(alongT.y, 0.0f, uvSlack))
        uAlongS = false;
    else
        return false;
    // An inset of 8 in a width of 64 gives an opaque middle from 0.125 to 0.875.
    float u0 = static_cast<float>(inset) / static_cast<float>(texture.width), u1 = 1.0f - u0;
    float v0 = static_cast<float>(inset) / static_cast<float>(texture.height), v1 = 1.0f - v0;
    // Where the opaque middle starts and ends along one quad axis, in 0..1 of that axis.
    auto span = [](float start, float delta, float lo, float hi, float& a, float& b) {
        // The coordinate does not move along this side, so the side is either wholly within the
        // opaque range or wholly outside; dividing by delta would blow up.
        if (std::abs(delta) < 1e-9f) {
            a = 0.0f;
            b = (start >= lo && start <= hi) ? 1.0f : 0.0f;
            return;
        }
        a = (lo - start) / delta;
        b = (hi - start) / delta;
        // A mirrored side runs backwards: from 1 with delta -1, the limits 0.125 and 0.875 come
        // out as 0.875 and 0.125.
        if (a > b) std::swap(a, b);
        a = std::clamp(a, 0.0f, 1.0f);
        b = std::clamp(b, 0.0f, 1.0f);
    };
    float s0, s1, t0, t1;
    if (uAlongS) {
        span(q[0].uv.x, alongS.x, u0, u1, s0, s1);
        span(q[0].uv.y, alongT.y, v0, v1, t0, t1);
    } else {
        span(q[0].uv.y, alongS.y, v0, v1, s0, s1);
        span(q[0].uv.x, alongT.x, u0, u1, t0, t1);
    }
    // With no opaque middle there is nothing to gain, and the caller queues the quad whole.
    if (!(s1 > s0) || !(t1 > t0)) return false;

    // A 3x3 grid through the middle's edges; shared grid points keep the pieces seamless.
    const float ss[4] = {0.0f, s0, s1, 1.0f}, ts[4] = {0.0f, t0, t1, 1.0f};
    Corner grid[4][4];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            auto bilerp = [&](Vec2 bl, Vec2 tl, Vec2 tr, Vec2 br) {
                return Vec2::lerpUnclamped(Vec2::lerpUnclamped(bl, br, ss[i]),
                                           Vec2::lerpUnclamped(tl, tr, ss[i]), ts[j]);
            };
            grid[j][i] = Corner{bilerp(q[0].position, q[1].position, q[2].position, q[3].position),
                                bilerp(q[0].uv, q[1].uv, q[2].uv, q[3].uv)};
        }
    const Color32 white{255, 255, 255, 255};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // The middle waits for its own mode, and strips of no size are left out, such as the
            // left column when s0 is 0.
            if ((i == 1 && j == 1) || !(ss[i + 1] > ss[i]) || !(ts[j + 1] > ts[j])) continue;
            // Rows rise with t, so this keeps the corner order of q: bottom-left, top-left,
            // top-right, bottom-right.
            Corner piece[4] = {grid[j][i], grid[j + 1][i], grid[j + 1][i + 1], grid[j][i + 1]};
            addQuad(piece, white, SDL_BLENDMODE_BLEND);
        }
    // Added after the whole border, so the blend mode changes once instead of in the midst of the
    // pieces.
    Corner middle[4] = {grid[1][1], grid[2][1], grid[2][2], grid[1][2]};
    addQuad(middle, white, SDL_BLENDMODE_NONE);
    return true;
}

// Fills a triangle or quad of one color straight into the target surface. True means the shape is
// dealt with, even if part of it was queued for SDL.
bool SdlRenderer::rasterize(const Corner* corners, int count, Color32 color,
                            const SdlTextureCache::Info& texture) {
    if (!targetUsable_ || !texture.pixels) return false;
    // Both queues, ours and then SDL's, must be carried out before the memory is written, or older
    // shapes would later be painted over this one.
    flush();
    SDL_RenderFlush(renderer_);
    bool locked = SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) == 0;
    if (SDL_MUSTLOCK(target_) && !locked) return false;
    // How many texels a pixel steps over along the quad's sides, the smaller of the two.
    auto texelsPerPixel = [&](int from, int to) {
        Vec2 d = corners[to].position - corners[from].position;
        Vec2 t = corners[to].uv - corners[from].uv;
        float pixels = std::hypot(d.x, d.y);
        float texels =
            std::hypot(t.x * static_cast<float>(texture.width), t.y * static_cast<float>(texture.height));
        return pixels > 0.0f ? texels / pixels : 0.0f;
    };
    float step = std::min(texelsPerPixel(0, 1), texelsPerPixel(1, 2));
    // At 5 texels a pixel, log2 is about 2.3, so level 2 is used, a quarter of each side. Below 2
    // texels a pixel the full picture serves, and level 6 is the limit.
    int level = step >= 2.0f ? std::min(static_cast<int>(std::floor(std::log2(step))), 6) : 0;
    // Corner uvs run over 0..1 of the picture, so they need no change for a smaller copy.
    const PixelBuffer& pixels = reduced(texture, level);
    TriangleRasterizer::Target out{static_cast<std::uint8_t*>(target_->pixels), target_->w, target_->h,
                                   target_->pitch};
    // Right and bottom are one past the last pixel: x 10 with width 5 gives 15.
    if (clip_) {
        out.clipLeft = clip_->x;
        out.clipTop = clip_->y;
        out.clipRight = clip_->x + clip_->w;
        out.clipBottom = clip_->y + clip_->h;
    }
    auto vertex = [&](int k) { return TriangleRasterizer::Vertex{corners[k].position, corners[k].uv}; };
    bool first = TriangleRasterizer::fill(out, pixels, vertex(0), vertex(1), vertex(2), color);
    // A lone triangle has no second half, so it counts as done and the fallback below skips it.
    bool second = count < 4 || TriangleRasterizer::fill(out, pixels, vertex(0), vertex(2), vertex(3), color);
    if (locked) SDL_UnlockSurface(target_);
    untouched_ = false;
    // Corners too far off screen for fixed point go to SDL, which clips them its own way.
    auto toSdlTriangle = [&](int i, int j, int k) {
        useMode(SDL_BLENDMODE_BLEND);
        for (int n : {i, j, k}) {
            vertices_.push_back(toSdl(corners[n].position, color, corners[n].uv));
            indices_.push_back(static_cast<int>(vertices_.size()) - 1);
        }
    };
    if (!first) toSdlTriangle(0, 1, 2);
    if (!second) toSdlTriangle(0, 2, 3);
    return true;
}

const PixelBuffer& SdlRenderer::reduced(const SdlTextureCache::Info& texture, int level) {
    // A 300x200 picture at level 2 becomes 75x50. A side that would shrink to nothing keeps the
    // full picture instead.
    int w = texture.width >> level, h = texture.height >> level;
    if (level <= 0 || w < 1 || h < 1) return *texture.pixels;
    auto key = std::make_pair(texture.id, level);
    auto it = reduced_.find(key);
    if (it != reduced_.end()) return it->second;
    // Replaced pictures get new ids; their copies are dropped wholesale now and then.
    if (reduced_.size() >= 1024) reduced_.clear();
    Rect whole{0.0f, 0.0f, static_cast<float>(texture.width), static_cast<float>(texture.height)};
    PixelBuffer copy = PixelScaler::scale(*texture.pixels, whole, w, h);
    if (copy.pixels.empty()) return *texture.pixels;
    // The reference lasts only until reduced_ is cleared, which a later call or prepare() may do,
    // so it must be used at once.
    return reduced_.emplace(key, std::move(copy)).first->second;
}

// One SDL call draws the whole batch with one blend mode, so a change of mode first sends what is
// queued.
void SdlRenderer::useMode(SDL_BlendMode mode) {
    if (mode == batchMode_) return;
    flush();
    batchMode_ = mode;
}

void SdlRenderer::addQuad(const Corner (&q)[4], Color32 color, SDL_BlendMode mode) {
    useMode(mode);
    untouched_ = false;
    // Indices count from the start of the batch: with 8 vertices queued, the quad gets 8 9 10 8 10
    // 11.
    int base = static_cast<int>(vertices_.size());
    for (const Corner& c : q) vertices_.push_back(toSdl(c.position, color, c.uv));
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
}

// Corners keep their own colors here, so this also serves quads whose colors differ.
void SdlRenderer::addTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    useMode(SDL_BLENDMODE_BLEND);
    untouched_ = false;
    for (const DrawVertex* d : {&a, &b, &c}) {
        vertices_.push_back(toSdl(d->position, d->color, d->uv));
        indices_.push_back(static_cast<int>(vertices_.size()) - 1);
    }
}

// Sends the queued triangles as one call and empties the batch. Safe to call with nothing queued,
// which lets every route call it without asking.
void SdlRenderer::flush() {
    if (!indices_.empty() && batchTexture_) {
        // The mode belongs to the texture, not to the draw call, so it is set for this batch and
        // put back afterwards.
        if (batchMode_ != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(batchTexture_, batchMode_);
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        if (batchMode_ != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_BLEND);
    }
    // Emptied even when nothing could be drawn, so that no stale triangles join the next texture's
    // batch.
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
