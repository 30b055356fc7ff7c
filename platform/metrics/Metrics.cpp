/*
 * Holds the one shared client in a function-local static; install() swaps it, and current() throws
 * while the slot is empty, so installation comes first.
 */
#include "platform/metrics/Metrics.h"

#include <stdexcept>

namespace platform {

namespace {
std::shared_ptr<Metrics>& slot() {
    static std::shared_ptr<Metrics> metrics;
    return metrics;
}
}  // namespace

void Metrics::install(std::shared_ptr<Metrics> metrics) { slot() = std::move(metrics); }

Metrics& Metrics::current() {
    if (!slot()) throw std::logic_error("No product-analytics client is installed");
    return *slot();
}

bool Metrics::installed() { return static_cast<bool>(slot()); }

}  // namespace platform
