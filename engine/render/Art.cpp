#include "engine/render/Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>

#include "engine/render/ArtPainter.h"
#include "engine/render/ArtShapes.h"

namespace engine {

namespace {

using art::Suit;
constexpr float W = static_cast<float>(Art::cardWidth);
constexpr float H = static_cast<float>(Art::cardHeight);
constexpr float cardRadius = 16.0f;

// Takes the colour as 0xRRGGBB: 0xB3261E gives 179, 38 and 30, each divided by 255, so about 0.70,
// 0.15 and 0.12.
Color rgb(int hex, float alpha = 1.0f) {
    return Color{static_cast<float>((hex >> 16) & 0xff) / 255.0f,
                 static_cast<float>((hex >> 8) & 0xff) / 255.0f, static_cast<float>(hex & 0xff) / 255.0f,
                 alpha};
}

// Turns a centre and half extents into a corner and full size: centre (24, 62) with half (11, 11)
// becomes x 13, y 51, width 22, height 22.
Rect around(Vec2 centre, Vec2 half) {
    return {centre.x - half.x, centre.y - half.y, half.x * 2.0f, half.y * 2.0f};
}

void suitGlyph(ArtPainter& painter, Suit suit, Vec2 centre, float half, bool upsideDown, Color color) {
    painter.fill(
        [=](Vec2 p) {
            // The shape is evaluated in units where `half` is 1, then the distance is multiplied
            // by `half` to be in pixels again. With centre (24, 62) and half 11, the pixel (24,
            // 73) becomes local (0, 1). Without the second step the edge would soften or harden
            // with the glyph's size.
            Vec2 local = (p - centre) / half;
            if (upsideDown) local.y = -local.y;
            return art::suit(suit, local) * half;
        },
        around(centre, {half, half}), color);
}

void starGlyph(ArtPainter& painter, Vec2 centre, float half, Color color) {
    painter.fill([=](Vec2 p) { return art::star((p - centre) / half) * half; }, around(centre, {half, half}),
                 color);
}

// The white card with its hairline edge, shared by faces and backs; drawn once and copied.
PixelBuffer cardBlank() {
    static const PixelBuffer blank = [] {
        PixelBuffer pixels(Art::cardWidth, Art::cardHeight);
        ArtPainter painter(pixels);
        Vec2 c{W / 2.0f, H / 2.0f};
        // The edge colour fills the whole card first. The white fill after it is inset by 2
        // instead of 0.5, which leaves a ring 1.5 pixels wide, and its radius shrinks by the same
        // 1.5 so that the ring keeps its width around the corners.
        painter.fill(
            [=](Vec2 p) {
                return art::roundedBox(p, c, {W / 2.0f - 0.5f, H / 2.0f - 0.5f}, cardRadius);
            },
            painter.whole(), rgb(0xB9BEC7));
        // The shade is 0 down to three quarters of the height, half strength at seven eighths and
        // full at the lower edge.
        painter.fill(
            [=](Vec2 p) {
                return art::roundedBox(p, c, {W / 2.0f - 2.0f, H / 2.0f - 2.0f}, cardRadius - 1.5f);
            },
            painter.whole(),
            [](Vec2 p) {
                // A whisper of shade toward the lower edge keeps a stack of cards from reading flat.
                float t = std::clamp((p.y - H * 0.75f) / (H * 0.25f), 0.0f, 1.0f);
                return Color::lerp(Color::white(), rgb(0xF1F2F5), t);
            });
        return pixels;
    }();
    // Returned by value, so each caller paints on its own copy and the shared blank stays clean.
    return blank;
}

// The rank is the text printed on the card, "A", "2" to "10", "J", "Q" or "K"; cardFace() parses
// the numeric ones.
struct CardId {
    std::string rank;
    Suit suit;
};

bool isRed(Suit s) { return s == Suit::Hearts || s == Suit::Diamonds; }

// Pip places for 2..10 as (column -1/0/1, row 0..1 from the top).
const std::vector<Vec2>& pipLayout(int count) {
    static const std::map<int, std::vector<Vec2>> layouts = {
        {2, {{0, 0}, {0, 1}}},
        {3, {{0, 0}, {0, 0.5f}, {0, 1}}},
        {4, {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}}},
        {5, {{-1, 0}, {1, 0}, {0, 0.5f}, {-1, 1}, {1, 1}}},
        {6, {{-1, 0}, {1, 0}, {-1, 0.5f}, {1, 0.5f}, {-1, 1}, {1, 1}}},
        {7, {{-1, 0}, {1, 0}, {0, 0.25f}, {-1, 0.5f}, {1, 0.5f}, {-1, 1}, {1, 1}}},
        {8, {{-1, 0}, {1, 0}, {0, 0.25f}, {-1, 0.5f}, {1, 0.5f}, {0, 0.75f}, {-1, 1}, {1, 1}}},
        {9,
         {{-1, 0},
          {1, 0},
          {-1, 1 / 3.0f},
          {1, 1 / 3.0f},
          {0, 0.5f},
          {-1, 2 / 3.0f},
          {1, 2 / 3.0f},
          {-1, 1},
          {1, 1}}},
        {10,
         {{-1, 0},
          {1, 0},
          {0, 1 / 6.0f},
          {-1, 1 / 3.0f},
          {1, 1 / 3.0f},
          {-1, 2 / 3.0f},
          {1, 2 / 3.0f},
          {0, 5 / 6.0f},
          {-1, 1},
          {1, 1}}},
    };
    // Throws std::out_of_range for a count outside 2 to 10.
    return layouts.at(count);
}

// Marks two opposite corners. The second position is the first one turned about the card's centre,
// (24, 28) becoming (W - 24, H - 28), and the last text field is true for that copy, just as its
// suit glyph is flipped. The rank goes into the picture's texts, while the suit is painted at
// once.
void cornerIndex(ArtPicture& picture, ArtPainter& painter, const std::string& rank, Suit suit, Color32 ink) {
    Color color = ink.toColor();
    float rankHeight = 28.0f;
    picture.texts.push_back({rank, {24.0f, 28.0f}, rankHeight, ink, false});
    picture.texts.push_back({rank, {W - 24.0f, H - 28.0f}, rankHeight, ink, true});
    suitGlyph(painter, suit, {24.0f, 62.0f}, 11.0f, false, color);
    suitGlyph(painter, suit, {W - 24.0f, H - 62.0f}, 11.0f, true, color);
}

ArtPicture cardFace(const CardId& id) {
    // The suit's enum value picks its letter, so the order of Suit has to match "CDHS". The result
    // must equal the name the catalogue registers, such as "card/10H" for the ten of hearts.
    ArtPicture picture{"card/" + id.rank + "CDHS" [static_cast<int>(id.suit)], cardBlank(), {}, {}};
    ArtPainter painter(picture.pixels);
    Color32 ink = isRed(id.suit) ? Art::redSuitColor() : Art::blackSuitColor();
    Color color = ink.toColor();
    cornerIndex(picture, painter, id.rank, id.suit, ink);

    Vec2 centre{W / 2.0f, H / 2.0f};
    if (id.rank == "A") {
        // The spade is drawn larger than the other three aces.
        suitGlyph(painter, id.suit, centre, id.suit == Suit::Spades ? 54.0f : 46.0f, false, color);
    } else if (id.rank == "J" || id.rank == "Q" || id.rank == "K") {
        Vec2 half{56.0f, 94.0f};
        Color tint = isRed(id.suit) ? rgb(0xFCEBEA) : rgb(0xE9EDF3);
        // Court cards get a panel instead of pips. This fill in the suit's colour is covered by
        // the tint, inset by 2.5, so a frame 2.5 pixels wide remains; the radius drops from 12 to
        // 9.5 to match.
        painter.fill([=](Vec2 p) { return art::roundedBox(p, centre, half, 12.0f); }, around(centre, half),
                     color);
        painter.fill(
            [=](Vec2 p) {
                return art::roundedBox(p, centre, half - Vec2{2.5f, 2.5f}, 9.5f);
            },
            around(centre, half), tint);
        painter.fill(
            [=](Vec2 p) {
                return std::abs(art::roundedBox(p, centre, half - Vec2{8.0f, 8.0f}, 6.0f)) - 0.6f;
            },
            around(centre, half), Color{color.r, color.g, color.b, 0.45f});
        suitGlyph(painter, id.suit, {centre.x, centre.y - 58.0f}, 17.0f, false, color);
        suitGlyph(painter, id.suit, {centre.x, centre.y + 58.0f}, 17.0f, true, color);
        picture.texts.push_back({id.rank, centre, 58.0f, ink, false});
    } else {
        int count = std::stoi(id.rank);
        // Nine and ten have the most pips to a column, so theirs are smaller.
        float half = count >= 9 ? 17.0f : 19.0f;
        for (Vec2 place : pipLayout(count)) {
            // Columns lie 37 pixels either side of the middle. Rows run from y = 58 for 0 to H -
            // 58 for 1, so the layout is symmetric about the card's centre.
            Vec2 at{centre.x + place.x * 37.0f, 58.0f + place.y * (H - 116.0f)};
            // Pips below the middle stand on their heads; one exactly at row 0.5 stays upright.
            suitGlyph(painter, id.suit, at, half, place.y > 0.5f, color);
        }
    }
    return picture;
}

ArtPicture joker(bool red) {
    ArtPicture picture{red ? "card/joker_red" : "card/joker_black", cardBlank(), {}, {}};
    ArtPainter painter(picture.pixels);
    Color32 ink = red ? Art::redSuitColor() : Art::blackSuitColor();
    Color color = ink.toColor();
    // Stars take the corners in place of a rank and suit.
    starGlyph(painter, {24.0f, 30.0f}, 15.0f, color);
    starGlyph(painter, {W - 24.0f, H - 30.0f}, 15.0f, color);
    Vec2 centre{W / 2.0f, 118.0f};
    // The soft disc goes under the star. Its area reaches 80 pixels from the centre, 28 beyond the
    // circle's radius of 52, which leaves room for the 14 of softness.
    painter.fillSoft([=](Vec2 p) { return art::circle(p, centre, 52.0f); }, around(centre, {80.0f, 80.0f}),
                     Color{color.r, color.g, color.b, 0.12f}, 14.0f);
    starGlyph(painter, centre, 56.0f, color);
    picture.texts.push_back({"JOKER", {W / 2.0f, 214.0f}, 24.0f, ink, false});
    return picture;
}

// Builds the back from the outside in: a patterned field that leaves 11 pixels of white card
// around it, a thin frame line, then a medallion that covers the middle of the pattern.
ArtPicture cardBack(const std::string& name, Color base) {
    ArtPicture picture{name, cardBlank(), {}, {}};
    ArtPainter painter(picture.pixels);
    Vec2 c{W / 2.0f, H / 2.0f};
    Vec2 half{W / 2.0f - 11.0f, H / 2.0f - 11.0f};
    Color light = Color::lerp(base, Color::white(), 0.18f);
    Color dark = Color::lerp(base, Color::black(), 0.22f);
    painter.fill([=](Vec2 p) { return art::roundedBox(p, c, half, 9.0f); }, painter.whole(),
                 [=](Vec2 p) {
                     Color shade = Color::lerp(light, dark, p.y / H);
                     // A diamond lattice: distance in pixels to the nearest line of either diagonal family.
                     constexpr float step = 18.0f;
                     // u and v are whole numbers on the lines x + y = 18k and x - y = 18k.
                     float u = (p.x + p.y) / step;
                     float v = (p.x - p.y) / step;
                     // The distance to the nearest whole number, times the step, is measured along
                     // x; dividing by the square root of 2 makes it perpendicular to the slanted
                     // line. At (20, 7), u is 27 / 18 = 1.5, so du is 0.5 * 18 / 1.414, about 6.4
                     // pixels.
                     float du = std::abs(u - std::round(u)) * step / std::numbers::sqrt2_v<float>;
                     float dv = std::abs(v - std::round(v)) * step / std::numbers::sqrt2_v<float>;
                     // Full strength up to 0.2 pixels from a line, fading to nothing at 1.2, which
                     // smooths the edge.
                     float line = std::clamp(1.2f - std::min(du, dv), 0.0f, 1.0f);
                     // The two line families cross at right angles, so hypot gives the distance to
                     // the nearest crossing. Crossings become dots that fade out between 1.6 and
                     // 2.6 pixels.
                     float knot = std::clamp(2.6f - std::hypot(du, dv), 0.0f, 1.0f);
                     // Taking the larger of the two keeps the lightening from adding up where a
                     // dot lies on its lines.
                     return Color::lerp(shade, Color::white(), std::max(line * 0.16f, knot * 0.3f));
                 });
    Color frame{1.0f, 1.0f, 1.0f, 0.55f};
    painter.fill(
        [=](Vec2 p) {
            return std::abs(art::roundedBox(p, c, half - Vec2{7.0f, 7.0f}, 5.0f)) - 0.9f;
        },
        painter.whole(), frame);
    // The dark disc hides the lattice, so the ring and star that follow stand on a plain ground.
    painter.fill([=](Vec2 p) { return art::circle(p, c, 36.0f); }, around(c, {40.0f, 40.0f}), dark);
    painter.fill([=](Vec2 p) { return std::abs(art::circle(p, c, 32.0f)) - 1.6f; }, around(c, {40.0f, 40.0f}),
                 Color{1.0f, 1.0f, 1.0f, 0.8f});
    starGlyph(painter, c, 22.0f, Color{1.0f, 1.0f, 1.0f, 0.9f});
    return picture;
}

// Panels and buttons keep their shadow inside the picture; `margin` is that shadow room.
ArtPicture panel(const std::string& name, Color body, Color edge) {
    constexpr int size = 96;
    constexpr float margin = 8.0f;
    constexpr float radius = 20.0f;
    // The border of 32 exceeds the margin of 8 plus the radius of 20, so the rounded corners lie
    // wholly within it. The catalogue repeats the size and border for the sprite; change both
    // together.
    ArtPicture picture{name, PixelBuffer(size, size), {}, {32.0f, 32.0f, 32.0f, 32.0f}};
    ArtPainter painter(picture.pixels);
    Vec2 c{size / 2.0f, size / 2.0f};
    Vec2 half{size / 2.0f - margin, size / 2.0f - margin};
    // The shadow's drop of 2.5 and its softness of 5 add up to 7.5, just within the margin of 8. A
    // larger shadow needs a larger margin.
    painter.fillSoft(
        [=](Vec2 p) {
            return art::roundedBox(p, c + Vec2{0.0f, 2.5f}, half, radius);
        },
        painter.whole(), Color{0.0f, 0.0f, 0.0f, 0.28f}, 5.0f);
    // The edge colour is laid down first and the body, 1.5 pixels smaller on each side, leaves it
    // showing as a rim.
    painter.fill([=](Vec2 p) { return art::roundedBox(p, c, half, radius); }, painter.whole(), edge);
    painter.fill(
        [=](Vec2 p) {
            return art::roundedBox(p, c, half - Vec2{1.5f, 1.5f}, radius - 1.5f);
        },
        painter.whole(), body);
    return picture;
}

ArtPicture button(const std::string& name, bool pressed) {
    constexpr int width = 96;
    constexpr int height = 72;
    constexpr float radius = 18.0f;
    ArtPicture picture{name, PixelBuffer(width, height), {}, {26.0f, 26.0f, 26.0f, 26.0f}};
    ArtPainter painter(picture.pixels);
    // A pressed button sinks onto its lip: same outline, shifted down, no lip below.
    float lip = pressed ? 1.0f : 5.0f;
    // lip and top add up to 10 in both states, so the face keeps its height of 55 and the lip
    // stays in place. Raised, the face spans y 5 to 60; pressed, 9 to 64; the lip spans 10 to 65
    // either way. Changing one value without the other would make the button change size when
    // pressed.
    float top = pressed ? 9.0f : 5.0f;
    float bottom = static_cast<float>(height) - 7.0f;
    Vec2 faceHalf{width / 2.0f - 5.0f, (bottom - lip - top) / 2.0f};
    Vec2 faceCentre{width / 2.0f, top + faceHalf.y};
    Vec2 lipCentre = faceCentre + Vec2{0.0f, lip};
    // Drawn from the lip rather than the face, so the shadow does not move when the button is
    // pressed.
    painter.fillSoft(
        [=](Vec2 p) {
            return art::roundedBox(p, lipCentre + Vec2{0.0f, 2.0f}, faceHalf, radius);
        },
        painter.whole(), Color{0.0f, 0.0f, 0.0f, 0.25f}, 3.0f);
    painter.fill([=](Vec2 p) { return art::roundedBox(p, lipCentre, faceHalf, radius); }, painter.whole(),
                 rgb(0xA9AFBA));
    Color high = pressed ? rgb(0xE2E5EA) : Color::white();
    Color low = pressed ? rgb(0xD0D4DB) : rgb(0xE4E7EC);
    // The gradient is measured from the face's own top, so it travels down with a pressed face.
    painter.fill([=](Vec2 p) { return art::roundedBox(p, faceCentre, faceHalf, radius); }, painter.whole(),
                 [=](Vec2 p) { return Color::lerp(high, low, (p.y - top) / (faceHalf.y * 2.0f)); });
    // A highlight one pixel wide just inside the face. The max with p.y - faceCentre.y cuts it to
    // the upper half, and an alpha of 0 hides it on a pressed button.
    painter.fill(
        [=](Vec2 p) {
            return std::max(
                std::abs(art::roundedBox(p, faceCentre, faceHalf - Vec2{1.0f, 1.0f}, radius - 1.0f)) - 0.5f,
                p.y - faceCentre.y);
        },
        painter.whole(), Color{1.0f, 1.0f, 1.0f, pressed ? 0.0f : 0.7f});
    return picture;
}

// Makes a square picture without border or texts; `draw` receives the painter, the centre and the
// side length.
ArtPicture flat(const std::string& name, int size,
                const std::function<void(ArtPainter&, Vec2, float)>& draw) {
    ArtPicture picture{name, PixelBuffer(size, size), {}, {}};
    ArtPainter painter(picture.pixels);
    float s = static_cast<float>(size);
    draw(painter, Vec2{s / 2.0f, s / 2.0f}, s);
    return picture;
}

// A speaker cone, shared by both sound icons.
void speaker(ArtPainter& painter, Vec2 c) {
    std::array<Vec2, 6> cone{c + Vec2{-20, -7}, c + Vec2{-10, -7}, c + Vec2{2, -18},
                             c + Vec2{2, 18},   c + Vec2{-10, 7},  c + Vec2{-20, 7}};
    // Subtracting 1.5 grows the polygon by that many pixels and rounds its corners.
    painter.fill([=](Vec2 p) { return art::polygon(p, cone) - 1.5f; }, painter.whole(), Color::white());
}

using Builder = std::function<ArtPicture()>;

// The sprite is filled in at registration, so size and border can be asked for without painting
// anything.
struct Entry {
    Builder build;
    Sprite sprite;
};

// Width, height and border repeat what the builder's picture has and must agree with it. Names
// must be unique: emplace keeps the first entry of a repeated name, while `names` would list it
// twice.
void add(std::map<std::string, Entry, std::less<>>& table, std::vector<std::string>& names,
         const std::string& name, int w, int h, std::array<float, 4> border, Builder build) {
    Sprite sprite;
    sprite.texture = name;
    sprite.size = {static_cast<float>(w), static_cast<float>(h)};
    std::copy(border.begin(), border.end(), sprite.border);
    table.emplace(name, Entry{std::move(build), sprite});
    names.push_back(name);
}

// The table serves lookups, and std::less<> lets it search by string_view without making a
// std::string. `names` keeps the order of registration, which the sorted table loses.
struct Catalogue {
    std::map<std::string, Entry, std::less<>> table;
    std::vector<std::string> names;

    Catalogue() {
        const int cw = Art::cardWidth, ch = Art::cardHeight;
        const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
        const std::pair<char, Suit> suits[] = {
            {'C', Suit::Clubs}, {'D', Suit::Diamonds}, {'H', Suit::Hearts}, {'S', Suit::Spades}};
        for (auto [letter, suit] : suits)
            for (const char* rank : ranks)
                add(table, names, std::string("card/") + rank + letter, cw, ch, {},
                    [r = std::string(rank), s = suit] {
                        return cardFace({r, s});
                    });
        add(table, names, "card/joker_red", cw, ch, {}, [] { return joker(true); });
        add(table, names, "card/joker_black", cw, ch, {}, [] { return joker(false); });
        // Each name and colour is copied into its builder, which runs long after this array is
        // gone.
        const std::pair<const char*, int> backs[] = {{"back/blue", 0x1E5AA8},
                                                     {"back/red", 0xB3261E},
                                                     {"back/green", 0x1F7A4D},
                                                     {"back/purple", 0x5B3A9E}};
        for (auto [name, hex] : backs)
            add(table, names, name, cw, ch, {},
                [n = std::string(name), c = rgb(hex)] { return cardBack(n, c); });

        add(table, names, "ui/panel", 96, 96, {32, 32, 32, 32},
            [] { return panel("ui/panel", rgb(0xFAFAF7), rgb(0xD5D9DF)); });
        add(table, names, "ui/panel_dark", 96, 96, {32, 32, 32, 32},
            [] { return panel("ui/panel_dark", rgb(0x1F2A37, 0.94f), rgb(0x3C4A5C)); });
        add(table, names, "ui/button", 96, 72, {26, 26, 26, 26}, [] { return button("ui/button", false); });
        add(table, names, "ui/button_pressed", 96, 72, {26, 26, 26, 26},
            [] { return button("ui/button_pressed", true); });
        add(table, names, "ui/white", 4, 4, {}, [] {
            return ArtPicture{"ui/white", PixelBuffer(4, 4, Color32{255, 255, 255, 255}), {}, {}};
        });
        // The radius is 64 * 0.5 - 3 = 29, which leaves 3 pixels for the soft edge of 1.5.
        add(table, names, "ui/dot", 64, 64, {}, [] {
            return flat("ui/dot", 64, [](ArtPainter& p, Vec2 c, float s) {
                p.fillSoft([=](Vec2 q) { return art::circle(q, c, s * 0.5f - 3.0f); }, p.whole(),
                           Color::white(), 1.5f);
            });
        });
        add(table, names, "ui/glow", 128, 128, {}, [] {
            return flat("ui/glow", 128, [](ArtPainter& p, Vec2 c, float s) {
                float r = s * 0.5f;
                // A constant -1 counts every pixel as inside, so the colour function alone shapes
                // the glow. Its alpha is (1 - t * t) squared: 1 in the centre, 0.75 * 0.75 =
                // 0.5625 at half the radius and 0 from the radius outward, so the corners are
                // clear.
                p.fill([=](Vec2) { return -1.0f; }, p.whole(),
                       [=](Vec2 q) {
                           float t = std::clamp(Vec2::distance(q, c) / r, 0.0f, 1.0f);
                           float fall = (1.0f - t * t);
                           return Color{1.0f, 1.0f, 1.0f, fall * fall};
                       });
            });
        });

        // The builder outlives this constructor, so it holds `name` and `draw` by value. The inner
        // lambda may use references, since flat() calls it before returning.
        auto icon = [&](const std::string& name, std::function<void(ArtPainter&, Vec2)> draw) {
            add(table, names, name, 64, 64, {},
                [name, draw] { return flat(name, 64, [&](ArtPainter& p, Vec2 c, float) { draw(p, c); }); });
        };
        const Color white = Color::white();
        icon("icon/pause", [=](ArtPainter& p, Vec2 c) {
            for (float dx : {-9.0f, 9.0f})
                p.fill(
                    [=](Vec2 q) {
                        return art::roundedBox(q, c + Vec2{dx, 0}, {5.5f, 20.0f}, 3.0f);
                    },
                    p.whole(), white);
        });
        icon("icon/settings", [=](ArtPainter& p, Vec2 c) {
            p.fill(
                [=](Vec2 q) {
                    Vec2 d = q - c;
                    float angle = std::atan2(d.y, d.x);
                    // Eight teeth: the outline swells where the angle is near a tooth's middle.
                    float tooth = std::clamp(std::cos(angle * 8.0f) * 2.2f, -1.0f, 1.0f);
                    // The outline's radius swings between 15 and 23. The cosine is scaled by 2.2
                    // and clamped, which gives the teeth flat tops and steep sides instead of a
                    // wave.
                    float outer = d.magnitude() - (19.0f + 4.0f * tooth);
                    // Positive within 7.5 pixels of the centre, so the max cuts the axle hole out
                    // of the wheel.
                    float hole = 7.5f - d.magnitude();
                    return std::max(outer, hole);
                },
                p.whole(), white);
        });
        icon("icon/help", [=](ArtPainter& p, Vec2 c) {
            p.fill(
                [=](Vec2 q) {
                    return art::arc(q, c + Vec2{0, -8}, 11.0f, 3.6f, -200.0f, 90.0f);
                },
                p.whole(), white);
            // The stem starts at y = 3, where the hook ends: its centre is at -8 and its radius is
            // 11.
            p.fill(
                [=](Vec2 q) {
                    return art::capsule(q, c + Vec2{0, 3}, c + Vec2{0, 9}, 3.6f);
                },
                p.whole(), white);
            p.fill([=](Vec2 q) { return art::circle(q, c + Vec2{0, 20}, 4.2f); }, p.whole(), white);
        });
        icon("icon/close", [=](ArtPainter& p, Vec2 c) {
            // min joins the two crossing strokes into one shape, painted in a single fill.
            p.fill(
                [=](Vec2 q) {
                    return std::min(art::capsule(q, c + Vec2{-16, -16}, c + Vec2{16, 16}, 4.0f),
                                    art::capsule(q, c + Vec2{-16, 16}, c + Vec2{16, -16}, 4.0f));
                },
                p.whole(), white);
        });
        icon("icon/sound_on", [=](ArtPainter& p, Vec2 c) {
            // The cone sits 4 pixels to the left, which makes room for the waves on its right;
            // both waves share the icon's centre.
            speaker(p, c + Vec2{-4, 0});
            p.fill(
                [=](Vec2 q) {
                    return art::arc(q, c + Vec2{0, 0}, 10.0f, 2.5f, -45.0f, 45.0f);
                },
                p.whole(), white);
            p.fill(
                [=](Vec2 q) {
                    return art::arc(q, c + Vec2{0, 0}, 19.0f, 2.5f, -48.0f, 48.0f);
                },
                p.whole(), white);
        });
        icon("icon/sound_off", [=](ArtPainter& p, Vec2 c) {
            speaker(p, c + Vec2{-4, 0});
            // The cross reaches 7 pixels and half a stroke either side of x = 16, clear of the
            // cone, whose right edge is near -2.
            Vec2 x = c + Vec2{16, 0};
            p.fill(
                [=](Vec2 q) {
                    return std::min(art::capsule(q, x + Vec2{-7, -7}, x + Vec2{7, 7}, 2.6f),
                                    art::capsule(q, x + Vec2{-7, 7}, x + Vec2{7, -7}, 2.6f));
                },
                p.whole(), white);
        });
        icon("icon/star", [=](ArtPainter& p, Vec2 c) {
            // As in starGlyph(), the shape is scaled by 26 and back, then grown by one pixel.
            p.fill([=](Vec2 q) { return art::star((q - c) / 26.0f) * 26.0f - 1.0f; }, p.whole(), white);
        });
        icon("icon/back", [=](ArtPainter& p, Vec2 c) {
            p.fill(
                [=](Vec2 q) {
                    // The shaft and both strokes of the head start at the same point, 16 pixels
                    // left of the centre, and so form the arrow's tip.
                    return std::min({art::capsule(q, c + Vec2{-16, 0}, c + Vec2{16, 0}, 3.8f),
                                     art::capsule(q, c + Vec2{-16, 0}, c + Vec2{-3, -13}, 3.8f),
                                     art::capsule(q, c + Vec2{-16, 0}, c + Vec2{-3, 13}, 3.8f)});
                },
                p.whole(), white);
        });
    }
};

// Building it paints nothing; it only stores builders and sprite data. It stays unchanged until
// the program ends, so references into it remain valid.
const Catalogue& catalogue() {
    static const Catalogue instance;
    return instance;
}

// Throws std::invalid_argument for an unknown name, which reaches callers of draw() and sprite();
// has() tests a name without throwing.
const Entry& entry(std::string_view name) {
    const auto& table = catalogue().table;
    auto it = table.find(name);
    if (it == table.end())
        throw std::invalid_argument("no picture named '" + std::string(name) + "' in the art");
    return it->second;
}

}  // namespace

const std::vector<std::string>& Art::names() { return catalogue().names; }

bool Art::has(std::string_view name) { return catalogue().table.count(name) > 0; }

// Nothing is cached here, so a caller that needs a picture repeatedly should keep the result.
ArtPicture Art::draw(std::string_view name) { return entry(name).build(); }

Sprite Art::sprite(std::string_view name) { return entry(name).sprite; }

}  // namespace engine
