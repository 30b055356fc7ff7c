/*
 * Static shortcuts that forward each call to the clock of the current engine. Nothing is cached,
 * so they follow whichever engine exists at that moment, and Engine::current() throws
 * std::logic_error when there is none. The setters change the same clock that the engine advances.
 */
#include "engine/loop/Time.h"

#include "engine/loop/Engine.h"

namespace engine {

float Time::deltaTime() { return Engine::current().clock().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::current().clock().unscaledDeltaTime(); }
float Time::time() { return Engine::current().clock().time(); }
float Time::timeSinceSceneLoad() { return Engine::current().clock().timeSinceSceneLoad(); }
float Time::unscaledTime() { return Engine::current().clock().unscaledTime(); }
int64_t Time::frameCount() { return Engine::current().clock().frameCount(); }
float Time::timeScale() { return Engine::current().clock().timeScale(); }
void Time::setTimeScale(float scale) { Engine::current().clock().setTimeScale(scale); }
int Time::targetFrameRate() { return Engine::current().clock().targetFrameRate(); }
void Time::setTargetFrameRate(int fps) { Engine::current().clock().setTargetFrameRate(fps); }

}  // namespace engine
