/*
 * Each frame's onFrame hands finished requests over through WebRequests::deliverCompleted.
 */
#include "engine/net/WebRequestPump.h"

#include "engine/net/WebRequests.h"

namespace engine {

void WebRequestPump::onFrame() { WebRequests::deliverCompleted(); }

}  // namespace engine
