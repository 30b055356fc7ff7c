#include "platform/tourney/TourneyLobby.h"

#include <cmath>

#include "engine/base/Culture.h"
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

constexpr Vec2 referenceSize{540.0f, 960.0f};
constexpr float rowWidth = 480.0f;
constexpr float rowHeight = 128.0f;
constexpr float rowSpacing = 12.0f;
constexpr float listPadding = 10.0f;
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

std::string rulesText(const MatchRules& rules) {
    if (rules.empty()) return "Standard rules";
    std::string text;
    size_t shown = 0;
    for (const auto& [name, value] : rules) {
        if (shown == rulesShown) return text + ", ...";
        text += (shown++ ? ", " : "") + name + " " + value.toText();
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
    auto& root = scene.createRect("TourneyLobby");
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.setReferenceResolution(referenceSize);
    canvas.setMatchWidthOrHeight(0.5f);
    auto& lobby = root.addComponent<TourneyLobby>();
    lobby.tourney_ = tourney;

    auto& background = placed(scene, root, "Background", stretch()).addComponent<engine::Image>();
    background.setColor(hex("173F2A"));
    background.setRaycastTarget(false);

    label(placed(scene, root, "Title", topBand(24, 56)), "Tournaments", 40.0f,
          engine::Alignment::MiddleCenter, engine::Color::white());
    lobby.lastResult_ = &label(placed(scene, root, "LastResult", topBand(86, 56)), "", 20.0f,
                               engine::Alignment::MiddleCenter, hex("FFD166"));
    lobby.status_ = &label(placed(scene, root, "Status", topBand(142, 30)), "", 18.0f,
                           engine::Alignment::MiddleCenter, hex("C9D3DD"));

    auto& list = placed(scene, root, "List", stretch());
    list.rectTransform()->setOffsetMin({20, 110});
    list.rectTransform()->setOffsetMax({-20, -180});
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
            2 * listPadding + static_cast<float>(matches.size()) * (rowHeight + rowSpacing) - rowSpacing;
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
                               {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, {rowWidth, rowHeight}});
            top += rowHeight + rowSpacing;
            auto& rowImage = row.addComponent<engine::Image>();
            rowImage.setSprite(engine::Art::sprite("ui/panel"));
            rowImage.setColor(hex("24553A"));
            // The name and entry lines leave room for the Play button; the rules line has the row.
            auto text = [&](const char* name, float top, float size, float width, std::string value,
                            engine::Color color) {
                label(placed(scene, row, name, {{0, 1}, {1, 1}, {0, 1}, {16, -top}, {-width, size + 8}}),
                      std::move(value), size, engine::Alignment::MiddleLeft, color);
            };
            text("Name", 12, 24, 150, match.name, engine::Color::white());
            text("Entry", 50, 18, 150, entryText(match), hex("9FE0B4"));
            text("Rules", 86, 14, 32, rulesText(match.rules), hex("C9D3DD"));
            auto& play = button(
                scene, placed(scene, row, "Play", {{1, 1}, {1, 1}, {1, 1}, {-16, -14}, {110, 60}}), "Play");
            play.onClick().add([self = engine::Ref<TourneyLobby>(lobby), id = match.id] {
                if (self) self->play(id);
            });
            lobby.playButtons_.emplace_back(match.id, &play);
        }
    }

    auto& exit = button(
        scene, placed(scene, root, "Exit", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 55}, {200, 70}}), "Exit");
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
