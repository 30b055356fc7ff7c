#include "engine/core/Log.h"
