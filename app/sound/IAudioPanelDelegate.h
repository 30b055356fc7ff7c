#pragma once

namespace app {

// Told when a settings panel's window opens and when it starts to close.
class IAudioPanelDelegate {
public:
    virtual ~IAudioPanelDelegate() = default;
    virtual void audioPanelShown() = 0;
    virtual void audioPanelHidden() = 0;
};

}  // namespace app
