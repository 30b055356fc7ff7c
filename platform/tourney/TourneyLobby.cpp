#include "platform/tourney/TourneyLobby.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/Culture.h"
#include "engine/base/Device.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Art.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "platform/tourney/LocalTourney.h"

namespace platform {

namespace {

using engine::Vec2;

constexpr float rowSpacing = 12.0f;
constexpr float listPadding = 10.0f;

// Where the pieces go on one screen shape. Tops are measured down from the screen's top edge.
struct LobbyLayout {
    Vec2 reference;
    float titleTop;
    float titleHeight;
    float titleSize;
    float lastResultTop;
    float statusTop;
    // The room the list may take, from the top edge and from the bottom edge.
    float listTop;
    float listBottom;
    float rowWidth;
    float rowHeight;
    // The row's three lines (name, entry, rules), from the row's top.
    float nameTop;
    float entryTop;
    float rulesTop;
    // The Exit button's centre, from the anchor at the bottom middle (portrait) or the top left.
    Vec2 exitAnchor;
    Vec2 exitAt;
    Vec2 exitSize;
};

constexpr LobbyLayout portrait{
    .reference = {540.0f, 960.0f},
    .titleTop = 24.0f,
    .titleHeight = 56.0f,
    .titleSize = 40.0f,
    .lastResultTop = 86.0f,
    .statusTop = 142.0f,
    .listTop = 180.0f,
    .listBottom = 110.0f,
    .rowWidth = 480.0f,
    .rowHeight = 128.0f,
    .nameTop = 12.0f,
    .entryTop = 50.0f,
    .rulesTop = 86.0f,
    .exitAnchor = {0.5f, 0.0f},
    .exitAt = {0.0f, 55.0f},
    .exitSize = {200.0f, 70.0f},
};

// The height is short: Exit moves up beside the title and the rows are lower, so the list
// still shows three whole rows.
constexpr LobbyLayout landscape{
    .reference = {960.0f, 540.0f},
    .titleTop = 14.0f,
    .titleHeight = 50.0f,
    .titleSize = 36.0f,
    .lastResultTop = 64.0f,
    .statusTop = 110.0f,
    .listTop = 140.0f,
    .listBottom = 16.0f,
    .rowWidth = 640.0f,
    .rowHeight = 104.0f,
    .nameTop = 8.0f,
    .entryTop = 42.0f,
    .rulesTop = 72.0f,
    .exitAnchor = {0.0f, 1.0f},
    .exitAt = {110.0f, -44.0f},
    .exitSize = {170.0f, 60.0f},
};

// The list's height: as many whole rows as its room holds, so no row is cut mid-line at either
// end of the scroll.
float listHeight(const LobbyLayout& at) {
    const float room = at.reference.y - at.listTop - at.listBottom;
    const float rows = std::max(1.0f, std::floor((room - 2 * listPadding + rowSpacing) / (at.rowHeight + rowSpacing)));
    return 2 * listPadding + rows * (at.rowHeight + rowSpacing) - rowSpacing;
}
// How many rules a row lists before it says there are more.
constexpr size_t rulesShown = 3;

engine::Color hex(const char* text) { return *engine::Color::fromHex(text); }

struct Place {
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 position;
    Vec2 size;
};

engine::SceneObject& placed(engine::Scene& scene, engine::SceneObject& parent, std::string name, Place p) {
    auto& object = scene.createRect(std::move(name), &parent);
    auto* rt = object.rectTransform();
    rt->setAnchors(p.anchorMin, p.anchorMax);
    rt->setPivot(p.pivot);
    rt->setAnchoredPosition(p.position);
    rt->setSizeDelta(p.size);
    return object;
}

Place stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
// A band across the top of the parent, `top` below its top edge.
Place topBand(float top, float height) { return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-40, height}}; }

// Texts from the match file are shown as written, never read as markup.
engine::TextLabel& label(engine::SceneObject& object, std::string text, float size,
                         engine::Alignment alignment, engine::Color color) {
    auto& l = object.addComponent<engine::TextLabel>();
    l.setRichText(false);
    l.setText(std::move(text));
    l.setFontSize(size);
    l.setAlignment(alignment);
    l.setColor(color);
    l.setRaycastTarget(false);
    return l;
}

engine::Button& button(engine::Scene& scene, engine::SceneObject& object, const char* text) {
    auto& image = object.addComponent<engine::Image>();
    image.setSprite(engine::Art::sprite("ui/button"));
    image.setColor(hex("5CCB7A"));
    auto& b = object.addComponent<engine::Button>();
    label(placed(scene, object, "Label", stretch()), text, 24.0f, engine::Alignment::MiddleCenter,
          hex("123A22"));
    return b;
}

std::string scoreText(double score) {
    if (score == std::trunc(score) && std::fabs(score) < 1e15)
        return engine::Culture::formatInt(static_cast<long long>(score));
    return engine::Culture::formatFixed(score, 2);
}

std::string entryText(const MatchInfo& match) {
    std::string kind = match.isCash ? "Cash match" : "Points match";
    if (match.isCash && match.entryCash) return kind + ", entry " + *match.entryCash + " cash";
    if (!match.isCash && match.entryPoints)
        return kind + ", entry " + engine::Culture::formatInt(*match.entryPoints) + " points";
    return kind + ", free entry";
}

// A number as a player reads it: in full ("100000", "0.5"), where the shortest form would say
// "1e+05"; one too large or too small for that keeps the shortest form.
std::string ruleText(const RuleValue& value) {
    if (!value.isNumber()) return value.asText();
    const double n = std::fabs(value.asNumber());
    if (n != 0.0 && (n >= 1e15 || n < 1e-6)) return value.toText();
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.asNumber(), std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : value.toText();
}

std::string rulesText(const MatchRules& rules) {
    if (rules.empty()) return "Standard rules";
    std::string text;
    size_t shown = 0;
    for (const auto& [name, value] : rules) {
        if (shown == rulesShown) return text + ", ...";
        text += (shown++ ? ", " : "") + name + " " + ruleText(value);
    }
    return text;
}

// The label has no word wrap; a file error breaks after each of its parts.
std::string brokenAtColons(std::string text) {
    for (size_t at = text.find(": "); at != std::string::npos; at = text.find(": ", at + 2))
        text[at + 1] = '\n';
    return text;
}

}  // namespace

void TourneyLobby::registerScene(engine::SceneManager& scenes, std::shared_ptr<LocalTourney> tourney) {
    std::weak_ptr<LocalTourney> weak = tourney;
    scenes.add(LocalTourney::lobbySceneName, [weak](engine::Scene& scene) { build(scene, weak.lock()); });
}

void TourneyLobby::build(engine::Scene& scene, const std::shared_ptr<LocalTourney>& tourney) {
    const engine::Device& device = scene.device();
    const LobbyLayout& at = device.screenWidth > device.screenHeight ? landscape : portrait;
    auto& root = scene.createRect("TourneyLobby");
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.setReferenceResolution(at.reference);
    canvas.setMatchWidthOrHeight(0.5f);
    auto& lobby = root.addComponent<TourneyLobby>();
    lobby.tourney_ = tourney;

    auto& background = placed(scene, root, "Background", stretch()).addComponent<engine::Image>();
    background.setColor(hex("173F2A"));
    background.setRaycastTarget(false);

    label(placed(scene, root, "Title", topBand(at.titleTop, at.titleHeight)), "Tournaments", at.titleSize,
          engine::Alignment::MiddleCenter, engine::Color::white());
    lobby.lastResult_ = &label(placed(scene, root, "LastResult", topBand(at.lastResultTop, 56)), "", 20.0f,
                               engine::Alignment::MiddleCenter, hex("FFD166"));
    lobby.status_ = &label(placed(scene, root, "Status", topBand(at.statusTop, 30)), "", 18.0f,
                           engine::Alignment::MiddleCenter, hex("C9D3DD"));

    auto& list = placed(scene, root, "List", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -at.listTop}, {-40, listHeight(at)}});
    auto& listImage = list.addComponent<engine::Image>();
    listImage.setSprite(engine::Art::sprite("ui/panel_dark"));

    if (!tourney) {
        lobby.error_ = "The tournament platform is not running";
    } else if (!tourney->matchFileError().empty()) {
        lobby.error_ = tourney->matchFileError();
    } else if (tourney->matches().empty()) {
        lobby.setStatus("No matches to play");
    }
    if (!lobby.error_.empty()) {
        label(placed(scene, list, "Error", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-30, -30}}),
              brokenAtColons(lobby.error_), 20.0f, engine::Alignment::MiddleCenter, hex("FF8A80"));
    } else {
        const auto& matches = tourney->matches();
        float height =
            2 * listPadding + static_cast<float>(matches.size()) * (at.rowHeight + rowSpacing) - rowSpacing;
        auto& content = placed(scene, list, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height}});
        auto& scroll = list.addComponent<engine::ScrollRect>();
        scroll.setContent(&content);
        // Rows scrolled out of the list would otherwise draw, and take presses, over the title
        // and the Exit button.
        list.addComponent<engine::Mask>();
        scroll.setHorizontal(false);
        scroll.setMovementType(engine::ScrollRect::MovementType::Clamped);

        // Rows are placed here rather than by a layout group, so the first frame drawn shows them
        // where they belong.
        float top = listPadding;
        for (const auto& match : matches) {
            auto& row = placed(scene, content, "Match " + match.id,
                               {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, {at.rowWidth, at.rowHeight}});
            top += at.rowHeight + rowSpacing;
            auto& rowImage = row.addComponent<engine::Image>();
            rowImage.setSprite(engine::Art::sprite("ui/panel"));
            rowImage.setColor(hex("24553A"));
            // The name and entry lines leave room for the Play button; the rules line has the row.
            auto text = [&](const char* name, float top, float size, float width, std::string value,
                            engine::Color color) {
                label(placed(scene, row, name, {{0, 1}, {1, 1}, {0, 1}, {16, -top}, {-width, size + 8}}),
                      std::move(value), size, engine::Alignment::MiddleLeft, color);
            };
            text("Name", at.nameTop, 24, 150, match.name, engine::Color::white());
            text("Entry", at.entryTop, 18, 150, entryText(match), hex("9FE0B4"));
            text("Rules", at.rulesTop, 14, 32, rulesText(match.rules), hex("C9D3DD"));
            auto& play = button(
                scene, placed(scene, row, "Play", {{1, 1}, {1, 1}, {1, 1}, {-16, -14}, {110, 60}}), "Play");
            play.onClick().add([self = engine::Ref<TourneyLobby>(lobby), id = match.id] {
                if (self) self->play(id);
            });
            lobby.playButtons_.emplace_back(match.id, &play);
        }
    }

    auto& exit = button(
        scene, placed(scene, root, "Exit", {at.exitAnchor, at.exitAnchor, {0.5f, 0.5f}, at.exitAt, at.exitSize}),
        "Exit");
    exit.onClick().add([self = engine::Ref<TourneyLobby>(lobby)] {
        if (self) self->exit();
    });
    lobby.exit_ = &exit;

    if (tourney && tourney->lastResult()) {
        const auto& last = *tourney->lastResult();
        std::string text =
            "Last result: " + last.matchName + ": " + (last.score ? scoreText(*last.score) : "aborted");
        if (!last.saveError.empty()) text += "\nNot saved: " + last.saveError;
        lobby.lastResult_->setText(std::move(text));
    }
}

void TourneyLobby::play(const std::string& matchId) {
    if (beginPending_) return;
    auto tourney = tourney_.lock();
    if (!tourney) return;
    const MatchInfo* match = tourney->findMatch(matchId);
    if (!match) return;
    beginPending_ = true;
    setStatus("Starting " + match->name + "...");
    startSequence(beginOnNextFrame(matchId));
}

engine::Sequence TourneyLobby::beginOnNextFrame(std::string matchId) {
    co_await engine::nextFrame();
    auto tourney = tourney_.lock();
    std::string error = tourney ? tourney->beginMatch(matchId) : "The tournament platform is not running";
    if (!error.empty()) {
        beginPending_ = false;
        setStatus("Cannot start: " + error);
    }
}

void TourneyLobby::exit() {
    if (auto tourney = tourney_.lock()) tourney->exitPlatform();
}

engine::Button* TourneyLobby::playButton(std::string_view matchId) const {
    for (const auto& [id, b] : playButtons_)
        if (id == matchId) return b.get();
    return nullptr;
}

std::vector<std::string> TourneyLobby::listedMatchIds() const {
    std::vector<std::string> ids;
    for (const auto& entry : playButtons_) ids.push_back(entry.first);
    return ids;
}

std::string TourneyLobby::lastResultText() const { return lastResult_ ? lastResult_->text() : std::string(); }

std::string TourneyLobby::statusText() const { return status_ ? status_->text() : std::string(); }

void TourneyLobby::setStatus(std::string text) {
    if (status_) status_->setText(std::move(text));
}

}  // namespace platform
