#include "foundation/device/ProfileModel.h"

#include "engine/base/Log.h"
#include "engine/loop/Time.h"
#include "foundation/util/Formatter.h"

ProfileModel::ProfileModel() : timeLast(now()) {}

ProfileModel& ProfileModel::Instance() {
    static ProfileModel instance;
    return instance;
}

float ProfileModel::now() { return engine::Time::unscaledTime(); }

void ProfileModel::start(bool reset) {
    if (reset) records.clear();
    timeStart = timeLast = now();
}

void ProfileModel::snap(const std::string& label) {
    const float t = now();
    auto it = records.begin();
    while (it != records.end() && it->first != label) ++it;
    if (it == records.end()) it = records.insert(records.end(), {label, 0.0f});
    it->second += t - timeLast;
    timeLast = t;
}

void ProfileModel::stop(const std::string& label, bool output) {
    if (!label.empty()) snap(label);
    timeStop = now();
    if (output) print(false, 4);
}

void ProfileModel::stop() { timeStop = now(); }

std::string ProfileModel::ToString(bool ms, int places) {
    const float factor = ms ? 1000.0f : 1.0f;
    stringBuilder.clear();
    stringBuilder += "Total Time: ";
    if (ms) stringBuilder += "(ms) ";
    stringBuilder += Formatter::commaSep((timeStop - timeStart) * factor, places);
    for (const auto& [label, seconds] : records) {
        stringBuilder += "\n\t";
        stringBuilder += label;
        stringBuilder += ": ";
        stringBuilder += Formatter::commaSep(seconds * factor, places);
    }
    return stringBuilder;
}

void ProfileModel::print(bool ms, int places) { engine::Log::info(ToString(ms, places)); }

void ProfileModel::Start() { Instance().start(true); }
void ProfileModel::Snap(const std::string& label) { Instance().snap(label); }
void ProfileModel::Stop(const std::string& label, bool output) { Instance().stop(label, output); }
void ProfileModel::Stop() { Instance().stop(); }
void ProfileModel::Print(bool ms, int places) { Instance().print(ms, places); }
