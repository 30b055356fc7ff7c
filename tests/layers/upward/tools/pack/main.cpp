#include "foundation/util/Tools.h"
