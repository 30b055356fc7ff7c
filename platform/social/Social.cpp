/*
 * Keeps the one shared SDK object in a function-local static, created on first use; current()
 * throws while it is empty, so callers check installed() or install first.
 */
#include "platform/social/Social.h"

#include <stdexcept>

namespace platform {

namespace {
std::shared_ptr<Social>& slot() {
    static std::shared_ptr<Social> social;
    return social;
}
}  // namespace

void Social::install(std::shared_ptr<Social> social) { slot() = std::move(social); }

Social& Social::current() {
    if (!slot()) throw std::logic_error("No social SDK is installed");
    return *slot();
}

bool Social::installed() { return static_cast<bool>(slot()); }

}  // namespace platform
