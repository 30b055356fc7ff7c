#pragma once

#include "app/services/RemoteConfigStarter.h"

namespace app {

// The remote-configuration starter of the scenes of the products without a family of their own.
class RemoteConfigCommon : public RemoteConfigStarter {};

}  // namespace app
