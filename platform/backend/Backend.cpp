/*
 * Keeps the one process-wide back-end in a function-local static, built empty on first use, so
 * install() works even while other globals are still being constructed.
 */
#include "platform/backend/Backend.h"

#include <stdexcept>

namespace platform {

namespace {
std::shared_ptr<Backend>& slot() {
    static std::shared_ptr<Backend> backend;
    return backend;
}
}  // namespace

void Backend::install(std::shared_ptr<Backend> backend) { slot() = std::move(backend); }

Backend& Backend::current() {
    if (!slot()) throw std::logic_error("No back-end is installed");
    return *slot();
}

bool Backend::installed() { return static_cast<bool>(slot()); }

}  // namespace platform
