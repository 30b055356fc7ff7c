/*
 * Sets up FreecellSignals on the first frame when the active configuration is FreeCell; an
 * existing registration ends the step before the configuration is even read.
 */
#include "games/freecell/SharedSignalsInitializer.h"

#include <memory>

#include "app/config/AppModel.h"
#include "foundation/signals/GlobalContext.h"
#include "games/freecell/FreecellSignals.h"

namespace Freecell {

void SharedSignalsInitializer::onFirstFrame() {
    if (foundation::GlobalContext::IsSignalsRegistered()) return;
    if (app::AppModel::ActiveConfig() != app::AppModel::GameConfig::Freecell) return;
    foundation::GlobalContext::RegisterSignals(std::make_unique<FreecellSignals>());
}

}  // namespace Freecell
