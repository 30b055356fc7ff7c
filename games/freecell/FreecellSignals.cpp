/*
 * Forwards registration to the base class, adding no signals here.
 */
#include "games/freecell/FreecellSignals.h"

namespace Freecell {

void FreecellSignals::OnRegister() { foundation::SignalContextCommon::OnRegister(); }

}  // namespace Freecell
