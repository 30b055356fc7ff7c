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

bool refuse(const std::string& name, const std::string& reason) {
    Log::error("Pictures: cannot register '" + name + "': " + reason);
    return false;
}

}  // namespace

bool PictureRegistry::add(ArtPicture picture) {
    const std::string& name = picture.name;
    if (std::string problem = nameProblem(name); !problem.empty()) return refuse(name, problem);
    const PixelBuffer& pixels = picture.pixels;
    if (pixels.width < 1 || pixels.height < 1 || pixels.width > maxSide || pixels.height > maxSide)
        return refuse(name, "size " + std::to_string(pixels.width) + "x" + std::to_string(pixels.height) +
                                " outside 1.." + std::to_string(maxSide) + " a side");
    if (pixels.pixels.size() != static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height))
        return refuse(name, "its pixels do not fill its size");
    Entry& entry = pictures_[name];
    entry.picture = std::move(picture);
    entry.generation = nextGeneration_++;
    ++revision_;
    return true;
}

bool PictureRegistry::addPng(const std::string& name, std::string_view png, std::array<float, 4> border) {
    // Checked before decoding too: a name that cannot be taken costs no decode.
    if (std::string problem = nameProblem(name); !problem.empty()) return refuse(name, problem);
    ArtPicture picture{name, {}, {}, {}};
    try {
        picture.pixels = PngDecoder::decode(png, maxSide);
    } catch (const std::invalid_argument& e) {
        return refuse(name, e.what());
    }
    std::copy(border.begin(), border.end(), picture.border);
    return add(std::move(picture));
}

bool PictureRegistry::remove(std::string_view name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) return false;
    pictures_.erase(it);
    ++revision_;
    return true;
}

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
    const ArtPicture& picture = it->second.picture;
    Sprite sprite;
    sprite.texture = picture.name;
    sprite.size = {static_cast<float>(picture.pixels.width), static_cast<float>(picture.pixels.height)};
    std::copy(std::begin(picture.border), std::end(picture.border), sprite.border);
    return sprite;
}

ArtPicture PictureRegistry::picture(std::string_view name) const {
    if (auto it = pictures_.find(name); it != pictures_.end()) return it->second.picture;
    if (!Art::has(name))
        throw std::invalid_argument("no picture named '" + std::string(name) + "' is registered");
    return Art::draw(name);
}

}  // namespace engine
