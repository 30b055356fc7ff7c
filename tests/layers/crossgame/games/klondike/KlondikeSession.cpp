#include "games/spider/SpiderSession.h"
