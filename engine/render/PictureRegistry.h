#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Art.h"
#include "engine/render/Sprite.h"

namespace engine {

// Every picture that can be drawn, by name: the engine's own art (Art, drawn on demand) and
// the pictures upper layers register at run time, drawn in code into pixels or decoded from
// PNG bytes (an asset bundle's). Images and sprites name them; renderers upload a picture on
// first use and drop their copy when its generation changes (replaced) or goes to 0
// (unregistered). Main thread only.
class PictureRegistry {
public:
    // The largest picture taken, a side; a PNG is measured from its header before decoding.
    static constexpr int maxSide = 4096;
    // The art never changes; registered pictures count up from above it.
    static constexpr uint64_t artGeneration = 1;

    // Paints a picture registered with addDeferred: once, unless it throws.
    using Painter = std::function<ArtPicture()>;

    // Registers `picture` under its name, replacing what was registered under it. False, with
    // one error in the log naming the picture and nothing changed, for an empty name, a name
    // of the art, a size outside 1..maxSide a side or pixels that do not fill that size.
    bool add(ArtPicture picture);
    // The same for a PNG picture (nine-slice `border` as Sprite::border); damaged, cut short
    // or oversized data is refused the same way.
    bool addPng(const std::string& name, std::string_view png, std::array<float, 4> border = {});
    // Registers a picture of a known size that `paint` draws the first time a renderer asks
    // for its pixels (picture()), never before: a headless run or a window that never shows
    // it pays nothing for it. The name and size are checked as add's; the name and `border`
    // given here are the picture's whatever the painter's result says. A result of another
    // size is refused with one error naming the picture, which then stays transparent at its
    // registered size, so what already laid itself out on its sprite keeps its place.
    bool addDeferred(const std::string& name, int width, int height, std::array<float, 4> border,
                     Painter paint);
    // False when nothing is registered under the name; the art cannot be removed.
    bool remove(std::string_view name);

    // Registered or art.
    bool has(std::string_view name) const;
    // The whole picture at its natural size with its borders; throws std::invalid_argument for
    // an unknown name.
    Sprite sprite(std::string_view name) const;

    // For renderers: 0 for an unknown name, artGeneration for the art, otherwise a number given
    // to this picture alone, never reused.
    uint64_t generation(std::string_view name) const;
    // The picture to upload; throws std::invalid_argument for an unknown name.
    ArtPicture picture(std::string_view name) const;
    // Changes whenever a picture is added, replaced or removed, so a renderer rechecks its
    // uploads only then. Painting a deferred picture replaces nothing and leaves it alone.
    uint64_t revision() const { return revision_; }

private:
    struct Entry {
        // Empty until a deferred picture is painted.
        mutable std::optional<ArtPicture> picture;
        mutable Painter paint;
        int width = 0;
        int height = 0;
        std::array<float, 4> border{};
        uint64_t generation = 0;
    };
    const ArtPicture& painted(const std::string& name, const Entry& entry) const;
    bool store(const std::string& name, Entry entry);

    std::map<std::string, Entry, std::less<>> pictures_;
    uint64_t nextGeneration_ = artGeneration + 1;
    uint64_t revision_ = 0;
};

}  // namespace engine
