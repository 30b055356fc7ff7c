/*
 * Builds the intro's objects in code and wires them to three animators, one each for title, cards
 * and pegs. The builders only create objects and fill in fields; the movement starts later, in
 * each animator's first frame, so all fields must be set by then. The cards and the pegs share one
 * area but not their fate: a refused hand list ends buildCards alone, and the pegs are still
 * built.
 */
#include "games/cribbage/CribbageHomeIntro.h"

#include <string>

#include "app/home/HomeCard.h"
#include "app/ui/TemplateParts.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/PictureRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "games/cribbage/CribbageHomeAnimator.h"
#include "games/cribbage/CribbageHomeCardAnimator.h"
#include "games/cribbage/CribbageHomePegAnimator.h"

namespace cribbage {

namespace layout = app::layout;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Color titleInk = layout::rgb(0xFFF3D6);
constexpr Color gold = layout::rgb(0xF7C948);
constexpr Color pegRed = layout::rgb(0xE8503A);
constexpr Color pegBlue = layout::rgb(0x4A90E8);
constexpr Vec2 homeCardSize{100.0f, 140.0f};
constexpr int trackHoles = 40;

// Places a rectangle by its offset from the middle of its parent, so x = 0 is the centre line in
// all the layouts below.
SceneObject& centred(engine::Scene& scene, SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
    return layout::rect(scene, &parent, name, {0.5f, 0.5f}, at, size);
}

// One letter a rectangle, so each can pop in on its own, the row centred on `y`; a narrow
// letter takes half a step.
std::vector<engine::Ref<SceneObject>> letters(engine::Scene& scene, SceneObject& parent,
                                              const std::string& name, const std::string& text, float y,
                                              float step, float size, Color ink) {
    std::vector<engine::Ref<SceneObject>> made;
    // The same widths serve for the total and for the placing, which is what keeps the row
    // centred. "CRIBBAGE" at step 56 has seven full letters and one of 30.8, 422.8 in all, so x
    // starts at -211.4 and the first letter's centre lies at -183.4.
    auto width = [step](char c) { return c == 'I' || c == '1' ? step * 0.55f : step; };
    float total = 0.0f;
    for (char c : text) total += width(c);
    float x = -total / 2.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const float w = width(text[i]);
        x += w / 2.0f;
        const float at = x;
        x += w / 2.0f;
        // A space has already moved x on, so it leaves its gap but makes no object. Names keep the
        // index in the text, so a space also leaves a gap in the numbering.
        if (text[i] == ' ') continue;
        auto& letter = centred(scene, parent, name + std::to_string(i), {at, y}, {w + 8.0f, size * 1.3f});
        layout::label(letter, std::string(1, text[i]), size, ink).setFontStyle(engine::FontStyle::Bold);
        made.emplace_back(&letter);
    }
    return made;
}

// The animator takes the letters in list order, which is reading order here. The glow is handed
// over as parentFX, so it stays off until the intro has finished with the subtitle.
void buildTitle(const app::HomeIntroSite& site) {
    engine::Scene& scene = site.scene;
    SceneObject& title = site.title;
    auto& animator = title.addComponent<CribbageHomeAnimator>();
    auto& fx = centred(scene, title, "TitleGlow", {0.0f, 20.0f}, {520.0f, 200.0f});
    layout::image(fx, "ui/glow", Color{1.0f, 0.9f, 0.6f, 0.25f}).setRaycastTarget(false);
    animator.parentFX = &fx;
    animator.letterTitle = letters(scene, title, "TitleLetter", "CRIBBAGE", 40.0f, 56.0f, 76.0f, titleInk);
    animator.letterSubtitle =
        letters(scene, title, "SubtitleLetter", "RACE TO 71", -40.0f, 24.0f, 30.0f, gold);
    auto& byline = centred(scene, title, "Byline", {0.0f, -80.0f}, {460.0f, 30.0f});
    layout::label(byline, "Solo cribbage against the clock", 20.0f, titleInk);
    animator.parentByline = &byline;
    auto& studios = centred(scene, title, "Studios", {0.0f, -106.0f}, {460.0f, 24.0f});
    layout::label(studios, "VARNEX", 16.0f, Color{1.0f, 1.0f, 1.0f, 0.6f});
    animator.parentStudios = &studios;
    // Each entry carries a pointer to the animator's field, so one loop fills both. At 165 from
    // the centre and 28 wide, an ornament's inner edge lies at 151, clear of the subtitle row,
    // which ends at about 115.
    for (auto [field, x, name] : {std::tuple{&animator.bulletR, 165.0f, "BulletR"},
                                  std::tuple{&animator.bulletL, -165.0f, "BulletL"}}) {
        auto& bullet = centred(scene, title, name, {x, -40.0f}, {28.0f, 28.0f});
        *field = &layout::image(bullet, "icon/star", gold);
    }
    // Pictures and tints go together by position: the star is gold, the dot red.
    animator.bullets.bulletImages = {site.pictures.sprite("icon/star"), site.pictures.sprite("ui/dot")};
    animator.bullets.bulletColors = {gold, pegRed};
    animator.bullets.bulletOffset = 1;
}

// The texts are checked before anything is added, so a refused list leaves neither an animator nor
// cards in the area.
void buildCards(const app::HomeIntroSite& site, const CribbageHomeHands& hands) {
    engine::Scene& scene = site.scene;
    SceneObject& area = site.cards;
    if (const std::string error = CribbageHomeCardAnimator::handsError(hands.handStrings, hands.hasJokers);
        !error.empty()) {
        engine::Log::error(error);
        return;
    }
    auto& animator = area.addComponent<CribbageHomeCardAnimator>();
    animator.handStrings = hands.handStrings;
    animator.hasJokers = hands.hasJokers;
    // Must follow the two assignments above, since it parses handStrings and hasJokers decides the
    // face indices.
    animator.loadHands();
    // The order gives the face index, ace 0 to king 12. Picture names spell the ten "10", while
    // hand texts write it "T".
    static constexpr const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    const std::pair<std::vector<engine::Sprite>*, char> suits[] = {{&animator.spriteC, 'C'},
                                                                   {&animator.spriteD, 'D'},
                                                                   {&animator.spriteH, 'H'},
                                                                   {&animator.spriteS, 'S'}};
    for (auto [list, letter] : suits) {
        // The joker goes in first and moves each other face up by one, ace 1 to king 13, just as
        // parseHand counts them when hasJokers is set.
        if (hands.hasJokers) list->push_back(site.pictures.sprite("card/joker_red"));
        for (const char* rank : ranks)
            list->push_back(site.pictures.sprite(std::string("card/") + rank + letter));
    }
    auto marker = [&](const std::string& name, Vec2 at, float angle) {
        auto& m = centred(scene, area, name, at, {1.0f, 1.0f});
        m.transform().setLocalEulerAngles({0.0f, 0.0f, angle});
        return &m.transform();
    };
    animator.referencePosStart = marker("CardsStart", {-420.0f, 10.0f}, 30.0f);
    animator.referencePosEnd = marker("CardsEnd", {420.0f, 10.0f}, -30.0f);
    for (int i = 0; i < CribbageHomeCardAnimator::handCards; ++i) {
        // Runs from -2 to 2 and spreads the places into a shallow arch. The first lies at x -168,
        // y 6, turned 12 degrees; the middle one at 0, 22, upright; the last mirrors the first. At
        // 84 apart, cards 100 wide overlap by 16.
        const float offset = static_cast<float>(i) - 2.0f;
        animator.referencePosUp.push_back(marker(
            "CardsUp" + std::to_string(i), {offset * 84.0f, 22.0f - offset * offset * 4.0f}, -offset * 6.0f));
    }
    for (int i = 0; i < CribbageHomeCardAnimator::handCards; ++i) {
        // The spin object holds the flip object, which holds both faces, so a turn of either outer
        // one carries back and front along. HomeCard gets each of these parts by pointer and must
        // be given them all here.
        auto& cardObject = centred(scene, area, "HomeCard" + std::to_string(i), {0.0f, 0.0f}, homeCardSize);
        auto& spin = layout::stretched(scene, &cardObject, "spin");
        auto& flip = layout::stretched(scene, &spin, "flip");
        auto& back = layout::image(layout::stretched(scene, &flip, "back"), "back/blue", Color::white());
        auto& front = layout::image(layout::stretched(scene, &flip, "front"), "card/AS", Color::white());
        back.setRaycastTarget(false);
        front.setRaycastTarget(false);
        auto& card = cardObject.addComponent<app::HomeCard>();
        card.front = &front;
        card.back = &back;
        card.spinTransform = &spin.transform();
        card.flipTransform = &flip.transform();
        card.camTransform = &site.camera;
        animator.cards.emplace_back(&card);
    }
}

void buildPegs(const app::HomeIntroSite& site) {
    engine::Scene& scene = site.scene;
    SceneObject& area = site.cards;
    auto& board = centred(scene, area, "PegTracks", {0.0f, -112.0f}, {500.0f, 40.0f});
    layout::image(board, "ui/panel", layout::rgb(0x6B4423)).setRaycastTarget(false);
    auto& pegs = board.addComponent<CribbageHomePegAnimator>();
    // 40 holes have 39 gaps, so the step is about 12.05 and the row runs from -235 to exactly 235.
    const float step = 470.0f / static_cast<float>(trackHoles - 1);
    for (auto [path, y, name] :
         {std::tuple{&pegs.pathR, 8.0f, "HoleR"}, std::tuple{&pegs.pathB, -8.0f, "HoleB"}}) {
        // Both tracks get the same number of holes, which the peg animator relies on: it takes its
        // hole count from the red track alone. Holes are added from left to right, and that order
        // is the direction of the race.
        for (int i = 0; i < trackHoles; ++i) {
            auto& hole = centred(scene, board, name + std::to_string(i),
                                 {-235.0f + step * static_cast<float>(i), y}, {5.0f, 5.0f});
            layout::image(hole, "ui/dot", Color{0.1f, 0.06f, 0.03f, 0.8f}).setRaycastTarget(false);
            path->push_back(&hole.transform());
        }
    }
    for (auto [set, color, name] :
         {std::tuple{&pegs.pegsR, pegRed, "PegR"}, std::tuple{&pegs.pegsB, pegBlue, "PegB"}}) {
        for (std::size_t i = 0; i < set->size(); ++i) {
            // The pegs start at the board's centre and are put on their first holes by resetPegs.
            auto& peg = centred(scene, board, name + std::to_string(i), {0.0f, 0.0f}, {10.0f, 10.0f});
            layout::image(peg, "ui/dot", color).setRaycastTarget(false);
            (*set)[i] = &peg.transform();
        }
    }
}

}  // namespace

// The list is a function-local static, built on the first call and kept to the end of the program,
// so the returned reference stays valid and can serve as a default argument.
const CribbageHomeHands& defaultHomeHands() {
    // Hands worth counting: the best hand of all, double runs, a flush with nobs.
    static const CribbageHomeHands hands{
        {"5H,5C,5S,JD,5D", "4C,5D,6H,6S,4S", "7H,8H,8C,9D,7S", "2D,3D,4D,JD,9D", "TS,JC,QH,KD,5S"}, false};
    return hands;
}

void buildHomeIntro(const app::HomeIntroSite& site, const CribbageHomeHands& hands) {
    buildTitle(site);
    buildCards(site, hands);
    buildPegs(site);
}

// The lambda is needed because a registered intro gets the site alone; calling buildHomeIntro
// inside it lets the default hands apply.
void addHomeIntro(app::HomeIntros& intros) {
    intros[app::AppModel::GameConfig::Cribbage] = [](const app::HomeIntroSite& site) {
        buildHomeIntro(site);
    };
}

}  // namespace cribbage
