#pragma once

#include "app/services/RemoteConfigStarter.h"

namespace app {

// The remote-configuration starter of the scenes of Quintan.
class RemoteConfigQuintan : public RemoteConfigStarter {};

}  // namespace app
