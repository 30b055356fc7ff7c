#include "app/services/RemoteConfigManager.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "platform/backend/Backend.h"

namespace app {

namespace {

// The products with game code that have a weight, by catalogue name. The defaults are
// single-precision weights, handed to the back-end widened to its doubles.
const std::vector<std::pair<std::string_view, float>> builtInWeights = {
    {"Klondike", 0.01f}, {"Spider", 1.0f},          {"Pyramid", 1.0f},
    {"Freecell", 1.0f},  {"GolfSolitaire", 0.125f}, {"Flenz21", 0.01f},
    {"Poker", 1.0f},     {"Cribbage", 0.125f},      {"Tandrel", 0.125f},
};

// Titles of two words name their keys with an underscore.
std::string remoteKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c == ' ') c = '_';
    return key;
}

std::string localDateTime(const std::optional<engine::WallClock::TimePoint>& time) {
    // Before the first successful fetch there is no time to show.
    if (!time) return "never";
    std::time_t t = std::chrono::system_clock::to_time_t(*time);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

void RemoteConfigManager::setTitleOf(TitleOf titleOf) { titleOf_ = std::move(titleOf); }

void RemoteConfigManager::InitRemoteConfig(const platform::ConfigValues& projectDefaults) {
    if (initialized_ || fetcher) return;
    defaults.clear();
    for (const auto& [product, weight] : builtInWeights) {
        std::string title = titleOf_ ? titleOf_(product) : std::string(product);
        defaults[remoteKey("xpromo_" + title)] = static_cast<double>(weight);
    }
    for (const auto& [key, value] : projectDefaults) defaults[key] = value;

    auto& config = platform::Backend::current().remoteConfig();
    config.setDefaults(defaults);
    // A cache age of zero: the server is always asked. The answer cannot outlive `config`, which
    // drops it when it goes.
    config.fetch(std::chrono::seconds(0),
                 [&config](const platform::RemoteConfig::FetchResult&) { fetchDone(config); });
    fetcher = true;
}

void RemoteConfigManager::fetchDone(platform::RemoteConfig& config) {
    // Whatever the outcome: after a failed fetch the defaults, and values activated before, answer.
    config.activate();
    initialized_ = true;
    engine::Log::info("Backend.RemoteConfig fetch completed.  LastFetchTime=" +
                      localDateTime(config.lastFetchTime()));
    fetcher = false;
}

platform::RemoteValue RemoteConfigManager::GetValueAndReport(std::string_view name) {
    std::string key = remoteKey(name);
    auto& backend = platform::Backend::current();
    platform::RemoteValue value = backend.remoteConfig().getValue(key);
    if (value.source() == platform::ValueSource::Static)
        backend.logEvent("RemoteConfig requested unknown parameter.",
                         {platform::BackendParameter::text("variable", key)});
    return value;
}

namespace {
template <class T, class Convert>
void read(std::string_view name, T& v, Convert convert) {
    if (!RemoteConfigManager::initialized()) {
        engine::Log::error("Accessing RemoteConfigManager before initialization.");
        v = T{};
        return;
    }
    v = convert(RemoteConfigManager::GetValueAndReport(name));
}
}  // namespace

void RemoteConfigManager::GetValue(std::string_view name, double& v) {
    read(name, v, [](const platform::RemoteValue& r) { return r.asDouble(); });
}
void RemoteConfigManager::GetValue(std::string_view name, bool& v) {
    read(name, v, [](const platform::RemoteValue& r) { return r.asBool(); });
}
void RemoteConfigManager::GetValue(std::string_view name, int64_t& v) {
    read(name, v, [](const platform::RemoteValue& r) { return r.asInt64(); });
}
void RemoteConfigManager::GetValue(std::string_view name, std::string& v) {
    read(name, v, [](const platform::RemoteValue& r) { return r.asText(); });
}

void RemoteConfigManager::resetClassState() {
    defaults.clear();
    initialized_ = false;
    fetcher = false;
    titleOf_ = nullptr;
}

}  // namespace app
