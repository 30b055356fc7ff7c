#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Sprite.h"

namespace engine {

// A line of text that belongs on a picture. The engine library has no font rasteriser, so
// the backend that uploads the picture draws these on it (card ranks, the joker's word).
struct ArtText {
    std::string text;
    Vec2 centre;           // centre of the inked glyphs, pixels from the picture's top-left
    float height = 10.0f;  // cap height in pixels
    Color32 color;
    bool upsideDown = false;  // turned 180 degrees about its centre, as a card's lower corner
};

struct ArtPicture {
    std::string name;
    PixelBuffer pixels;
    std::vector<ArtText> texts;
    float border[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // nine-slice, as Sprite::border
};

// The pictures the game takes from its art, drawn in code so that no image file is needed:
// card faces "card/<rank><suit>" (ranks A, 2..10, J, Q, K; suits C, D, H, S) and
// "card/joker_red", "card/joker_black"; backs "back/blue", "back/red", "back/green",
// "back/purple"; "ui/panel", "ui/panel_dark", "ui/button", "ui/button_pressed", "ui/white",
// "ui/dot", "ui/glow"; icons "icon/pause", "icon/settings", "icon/help", "icon/close",
// "icon/sound_on", "icon/sound_off", "icon/star", "icon/back". Panels, buttons and icons are
// light or white so that an Image color tints them.
class Art {
public:
    static constexpr int cardWidth = 200;
    static constexpr int cardHeight = 280;

    static const std::vector<std::string>& names();
    static bool has(std::string_view name);
    // Throws std::invalid_argument for a name not in names().
    static ArtPicture draw(std::string_view name);
    // The sprite that shows the whole picture at its natural size, with its nine-slice
    // borders; throws std::invalid_argument for an unknown name.
    static Sprite sprite(std::string_view name);

    static Color32 redSuitColor() { return Color32{211, 47, 47}; }
    static Color32 blackSuitColor() { return Color32{30, 32, 38}; }
};

}  // namespace engine
