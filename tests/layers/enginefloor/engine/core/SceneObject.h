#pragma once

#include "engine/math/Vec2.h"
#include "engine/ui/Canvas.h"
