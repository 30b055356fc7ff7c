#include "cards/table/CardStack.h"
