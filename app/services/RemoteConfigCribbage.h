#pragma once

#include "app/services/RemoteConfigStarter.h"

namespace app {

// The remote-configuration starter of the scenes of Cribbage.
class RemoteConfigCribbage : public RemoteConfigStarter {};

}  // namespace app
