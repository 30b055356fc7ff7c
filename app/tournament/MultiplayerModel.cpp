#include "app/tournament/MultiplayerModel.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/tourney/TourneyPlatform.h"

namespace app {

namespace {

MultiplayerModel::Links& links() {
    static MultiplayerModel::Links current;
    return current;
}

platform::TourneyPlatform& tourney() { return platform::TourneyPlatform::current(); }

engine::Random& generator() { return engine::Random::shared(); }

// min + the integer part of value * (max - min), the product in single precision as the games
// have always drawn it. With value below 1 the result stays below max: the float product of a
// value below 1 and a span rounds to at most the float just under the span, and rounding the
// span to a float cannot lift that past the integer span. A value of exactly 1 would give max,
// and a shuffle would index one past the end of its list.
int scaledRange(float value, int min, int max) {
    // The span of two ints can pass an int's range.
    const auto span = static_cast<float>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(value * span));
}

constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;

}  // namespace

void MultiplayerModel::link(Links newLinks) { links() = std::move(newLinks); }

bool MultiplayerModel::tourneyEnabled() { return links().tourneyEnabled && links().tourneyEnabled(); }

void MultiplayerModel::Launch() {
    if (!tourneyEnabled()) return;
    tourney().launch(links().matchDelegate ? links().matchDelegate() : nullptr);
}

bool MultiplayerModel::IsMatchInProgress() { return tourneyEnabled() && tourney().isMatchInProgress(); }

MultiplayerModel::MatchRules MultiplayerModel::GetMatchRules() {
    MatchRules rules;
    if (!tourneyEnabled()) return rules;
    for (const auto& [name, value] : tourney().matchRules()) rules.insert_or_assign(name, ruleText(value));
    return rules;
}

void MultiplayerModel::ReportScore(int score) {
    if (tourneyEnabled()) tourney().reportScore(score);
}

void MultiplayerModel::ReportScore(float score) {
    if (tourneyEnabled()) tourney().reportScore(score);
}

void MultiplayerModel::UpdatePlayersCurrentScore(int score) {
    if (tourneyEnabled()) tourney().updateCurrentScore(score);
}

void MultiplayerModel::UpdatePlayersCurrentScore(float score) {
    if (tourneyEnabled()) tourney().updateCurrentScore(score);
}

void MultiplayerModel::AbortMatch() {
    if (tourneyEnabled()) tourney().abortMatch();
}

platform::PlayerInfo MultiplayerModel::GetPlayer() { return tourney().player(); }

std::string MultiplayerModel::ruleText(const platform::RuleValue& value) {
    if (value.isText()) return value.asText();
    const double number = value.asNumber();
    // The largest double written out in full has 309 digits.
    char buffer[400];
    auto [end, ec] = std::isfinite(number) && number == std::trunc(number)
                         ? std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed)
                         : std::to_chars(buffer, buffer + sizeof buffer, number);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

float MultiplayerModel::Random::Value() {
    return tourneyEnabled() ? tourney().randomValue() : generator().value();
}

bool MultiplayerModel::Random::Bool() { return Value() >= 0.5f; }

int32_t MultiplayerModel::Random::ValueInt() {
    if (!tourneyEnabled()) return generator().range(0, 2147483647);
    return static_cast<int32_t>(static_cast<double>(Value()) * 2147483647.0);
}

float MultiplayerModel::Random::Range(float min, float max) {
    if (tourneyEnabled()) return tourney().randomRange(min, max);
    return (max - min) * Value() + min;
}

int MultiplayerModel::Random::Range(int min, int max) {
    if (!tourneyEnabled()) return scaledRange(Value(), min, max);
    const int answer = tourney().randomRange(min, max);
    // The answer indexes a list in every shuffle: one past its end would write outside it.
    if (max > min && (answer < min || answer >= max))
        throw std::out_of_range("The tournament platform's shared range from " + std::to_string(min) +
                                " below " + std::to_string(max) + " answered " + std::to_string(answer));
    return answer;
}

engine::Vec3 MultiplayerModel::Random::InsideUnitSphere() {
    const float r = Value();
    const float theta = std::numbers::pi_v<float> * Value();
    const float phi = twoPi * Value();
    return {r * std::cos(phi) * std::sin(theta), r * std::sin(phi) * std::sin(theta), r * std::cos(theta)};
}

engine::Vec2 MultiplayerModel::Random::InsideUnitCircle() {
    const float a = twoPi * Value();
    return {std::cos(a), std::sin(a)};
}

engine::Vec3 MultiplayerModel::Random::OnUnitSphere() {
    float x = 0.0f;
    float y = 0.0f;
    float s = 0.0f;
    do {
        x = 2.0f * Value() - 1.0f;
        y = 2.0f * Value() - 1.0f;
        s = x * x + y * y;
    } while (s > 1.0f);
    const float root = std::sqrt(1.0f - s);
    return {2.0f * x * root, 2.0f * y * root, 2.0f * s - 1.0f};
}

engine::Quat MultiplayerModel::Random::RotationUniform() {
    const float u1 = Value();
    const float u2 = Value();
    const float u3 = Value();
    const float a = std::sqrt(u1);
    const float b = std::sqrt(1.0f - u1);
    return {b * std::sin(twoPi * u2), b * std::cos(twoPi * u2), a * std::sin(twoPi * u3),
            a * std::cos(twoPi * u3)};
}

engine::Quat MultiplayerModel::Random::Rotation() { return RotationUniform(); }

void MultiplayerModel::Random::SetSeed(int seed) {
    generator().setSeed(static_cast<uint64_t>(static_cast<int64_t>(seed)));
}

engine::Random::State MultiplayerModel::Random::GetState() { return generator().state(); }

void MultiplayerModel::Random::SetState(const engine::Random::State& state) { generator().setState(state); }

bool MultiplayerModel::Random::SeededBool() { return generator().value() >= 0.5f; }

float MultiplayerModel::Random::SeededValue() { return generator().value(); }

int32_t MultiplayerModel::Random::SeededValueInt() { return generator().range(0, 2147483647); }

float MultiplayerModel::Random::SeededRange(float min, float max) {
    return (max - min) * generator().value() + min;
}

int MultiplayerModel::Random::SeededRange(int min, int max) {
    return scaledRange(generator().value(), min, max);
}

}  // namespace app
