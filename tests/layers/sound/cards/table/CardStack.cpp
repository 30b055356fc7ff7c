#include <vector>
#include "engine/core/Scene.h"
