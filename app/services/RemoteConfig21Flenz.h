#pragma once

#include "app/services/RemoteConfigStarter.h"

namespace app {

// The remote-configuration starter of the scenes of 21 Flenz.
class RemoteConfig21Flenz : public RemoteConfigStarter {};

}  // namespace app
