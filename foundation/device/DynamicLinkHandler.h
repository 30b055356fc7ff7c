#pragma once

#include "engine/core/Component.h"

namespace foundation {

// A scene placeholder with no fields and no behaviour of its own.
class DynamicLinkHandler : public engine::Component {};

}  // namespace foundation
