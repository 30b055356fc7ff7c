#include "engine/core/Scene.h"
#include <vector>
