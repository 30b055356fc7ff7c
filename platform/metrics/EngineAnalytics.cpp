/*
 * Holds one process-wide analytics object in a function-local static that install() replaces and
 * current() dereferences; install() has to come first, as an empty slot makes current() throw.
 */
#include "platform/metrics/EngineAnalytics.h"

#include <stdexcept>

namespace platform {

namespace {
std::shared_ptr<EngineAnalytics>& slot() {
    static std::shared_ptr<EngineAnalytics> analytics;
    return analytics;
}
}  // namespace

void EngineAnalytics::install(std::shared_ptr<EngineAnalytics> analytics) { slot() = std::move(analytics); }

EngineAnalytics& EngineAnalytics::current() {
    if (!slot()) throw std::logic_error("No engine analytics is installed");
    return *slot();
}

bool EngineAnalytics::installed() { return static_cast<bool>(slot()); }

}  // namespace platform
