/*
 * Keeps registered pictures by name in one map and falls back to the engine's art for names the
 * map lacks. All registering paths check their input first, fill an Entry and end in store, which
 * hands out the generation; store and remove both move the revision on. The PNG path decodes and
 * then goes through add. A renderer that sees a new revision compares generations and calls
 * picture, which runs a deferred painter on first need and keeps its result in the entry.
 */
#include "engine/render/PictureRegistry.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/render/PngDecoder.h"

namespace engine {

namespace {

// Empty when the name can be taken.
std::string nameProblem(std::string_view name) {
    if (name.empty()) return "a picture needs a name";
    if (Art::has(name)) return "the name belongs to the engine's art";
    return {};
}

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Empty when a picture of that size can be taken.
std::string sizeProblem(int width, int height) {
    if (width < 1 || height < 1 || width > PictureRegistry::maxSide || height > PictureRegistry::maxSide)
        return "size " + sizeText(width, height) + " outside 1.." + std::to_string(PictureRegistry::maxSide) +
               " a side";
    return {};
}

// The sides are widened before multiplying, so the product is not formed in int. A 3x2 picture
// needs exactly 6 pixels.
bool fillsItsSize(const PixelBuffer& pixels) {
    return pixels.pixels.size() == static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height);
}

// Returns false so a caller can log and leave in one statement. Callers do so before store, which
// is why a refusal leaves the map and both counters as they were.
bool refuse(const std::string& name, const std::string& reason) {
    Log::error("Pictures: cannot register '" + name + "': " + reason);
    return false;
}

}  // namespace

bool PictureRegistry::add(ArtPicture picture) {
    // A copy, because `picture` is moved into the entry while the name is still needed as the map
    // key.
    const std::string name = picture.name;
    if (std::string problem = nameProblem(name); !problem.empty()) return refuse(name, problem);
    const PixelBuffer& pixels = picture.pixels;
    if (std::string problem = sizeProblem(pixels.width, pixels.height); !problem.empty())
        return refuse(name, problem);
    if (!fillsItsSize(pixels)) return refuse(name, "its pixels do not fill its size");
    Entry entry;
    entry.width = pixels.width;
    entry.height = pixels.height;
    std::copy(std::begin(picture.border), std::end(picture.border), entry.border.begin());
    // Must come after the reads above: `pixels` refers into `picture`.
    entry.picture = std::move(picture);
    return store(name, std::move(entry));
}

bool PictureRegistry::addPng(const std::string& name, std::string_view png, std::array<float, 4> border) {
    // Checked before decoding too: a name that cannot be taken costs no decode.
    if (std::string problem = nameProblem(name); !problem.empty()) return refuse(name, problem);
    ArtPicture picture{name, {}, {}, {}};
    try {
        picture.pixels = PngDecoder::decode(png, maxSide);
    } catch (const std::invalid_argument& e) {
        // Only std::invalid_argument becomes a refusal; anything else, such as running out of
        // memory, passes on to the caller.
        return refuse(name, e.what());
    }
    std::copy(border.begin(), border.end(), picture.border);
    return add(std::move(picture));
}

bool PictureRegistry::addDeferred(const std::string& name, int width, int height, std::array<float, 4> border,
                                  Painter paint) {
    if (std::string problem = nameProblem(name); !problem.empty()) return refuse(name, problem);
    if (std::string problem = sizeProblem(width, height); !problem.empty()) return refuse(name, problem);
    // Calling an empty std::function throws, and that would otherwise surface only when a renderer
    // first asks for the pixels.
    if (!paint) return refuse(name, "it has no painter");
    Entry entry;
    // `entry.picture` stays empty, which is how painted knows there is still work to do.
    entry.paint = std::move(paint);
    entry.width = width;
    entry.height = height;
    entry.border = border;
    return store(name, std::move(entry));
}

bool PictureRegistry::store(const std::string& name, Entry entry) {
    // A replacement gets a fresh number too. The first picture stored gets 2, and storing the same
    // name again gives 3, so a renderer holding 2 sees that its copy is stale.
    entry.generation = nextGeneration_++;
    pictures_.insert_or_assign(name, std::move(entry));
    ++revision_;
    return true;
}

bool PictureRegistry::remove(std::string_view name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) return false;
    pictures_.erase(it);
    ++revision_;
    return true;
}

// Works because registered generations start above artGeneration, so 0 is left to mean unknown.
bool PictureRegistry::has(std::string_view name) const { return generation(name) != 0; }

uint64_t PictureRegistry::generation(std::string_view name) const {
    if (auto it = pictures_.find(name); it != pictures_.end()) return it->second.generation;
    return Art::has(name) ? artGeneration : 0;
}

Sprite PictureRegistry::sprite(std::string_view name) const {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) {
        if (!Art::has(name))
            throw std::invalid_argument("no picture named '" + std::string(name) + "' is registered");
        return Art::sprite(name);
    }
    const Entry& entry = it->second;
    Sprite sprite;
    // The map key is used rather than the stored picture's name, since a deferred entry may have
    // no picture yet. Asking for a sprite never paints.
    sprite.texture = it->first;
    sprite.size = {static_cast<float>(entry.width), static_cast<float>(entry.height)};
    std::copy(entry.border.begin(), entry.border.end(), sprite.border);
    return sprite;
}

ArtPicture PictureRegistry::picture(std::string_view name) const {
    // The result is copied out on return, so the caller may change its picture without touching
    // the cached one.
    if (auto it = pictures_.find(name); it != pictures_.end()) return painted(it->first, it->second);
    if (!Art::has(name))
        throw std::invalid_argument("no picture named '" + std::string(name) + "' is registered");
    return Art::draw(name);
}

// Const, yet it fills the cache through the entry's mutable members. The reference returned points
// into the entry and is good only until that name is replaced or removed.
const ArtPicture& PictureRegistry::painted(const std::string& name, const Entry& entry) const {
    if (entry.picture) return *entry.picture;
    // A painter that throws stays registered: the renderer that asked reports it, and the
    // picture can be asked for again.
    ArtPicture made = entry.paint();
    // Reached only once the painter has returned; dropping it frees whatever it captured.
    entry.paint = nullptr;
    const PixelBuffer& pixels = made.pixels;
    if (pixels.width != entry.width || pixels.height != entry.height || !fillsItsSize(pixels)) {
        Log::error("Pictures: cannot paint '" + name + "': painted " + sizeText(pixels.width, pixels.height) +
                   (fillsItsSize(pixels) ? "" : " with pixels that do not fill it") + ", registered as " +
                   sizeText(entry.width, entry.height));
        // Kept like a good result, so the error is logged once and the painter is not run again. A
        // picture registered as 64x64 but painted 32x32 becomes 64x64 transparent pixels.
        made = ArtPicture{name, PixelBuffer(entry.width, entry.height), {}, {}};
    }
    made.name = name;
    std::copy(entry.border.begin(), entry.border.end(), made.border);
    entry.picture = std::move(made);
    return *entry.picture;
}

}  // namespace engine
