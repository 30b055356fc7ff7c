#pragma once

#include "app/services/RemoteConfigStarter.h"

namespace app {

// The remote-configuration starter of the scenes of the poker solitaire.
class RemoteConfigPoker : public RemoteConfigStarter {};

}  // namespace app
