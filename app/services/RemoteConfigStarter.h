#pragma once

#include "engine/core/Component.h"

namespace app {

// What the five remote-configuration starters share: on its first frame a starter registers the
// remote-configuration start with BackendInit, to run once the back-end is ready.
class RemoteConfigStarter : public engine::Component {
public:
    // RemoteConfigManager::InitRemoteConfig with no project defaults. Class-wide, so a callback
    // registered by a starter whose scene has gone still runs safely in the next BackendInit.
    static void InitRemoteConfig();

protected:
    void onFirstFrame() override;
};

}  // namespace app
