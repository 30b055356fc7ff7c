#pragma once

#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace poker {

class PokerGameController;

inline constexpr const char* pokerSceneName = "pokerGameScene";

// Adds the poker game scene to the engine's scene manager.
void registerScenes(engine::Engine& engine);

// The poker table for a 540 x 960 portrait screen: the clock, score and stage pips, the five
// shared cards, the four hands with their tap targets, the two play cards with the stock, the
// undo, help and end controls, the tip and the pop-ups (help, pause, end dialog, summary).
void buildPokerScene(engine::Engine& engine, engine::Scene& scene);

// What the built table lacks of what the game relies on (tip places in pairs, ten hand rows in
// the summary, a pip per stage); empty when nothing.
std::string pokerSceneFault(const PokerGameController& game);

}  // namespace poker
