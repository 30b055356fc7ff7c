/*
 * Keeps the installed service in a function-local static shared by the three static functions;
 * current() throws until install() has supplied a service.
 */
#include "platform/os/OsService.h"

#include <stdexcept>

namespace platform {

namespace {
std::shared_ptr<OsService>& slot() {
    static std::shared_ptr<OsService> service;
    return service;
}
}  // namespace

void OsService::install(std::shared_ptr<OsService> service) { slot() = std::move(service); }

OsService& OsService::current() {
    if (!slot()) throw std::logic_error("No OS service is installed");
    return *slot();
}

bool OsService::installed() { return static_cast<bool>(slot()); }

}  // namespace platform
