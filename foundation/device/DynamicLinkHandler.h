#pragma once

#include "engine/core/Component.h"

// A scene placeholder with no fields and no behaviour of its own.
class DynamicLinkHandler : public engine::Component {};
