#pragma once

namespace foundation {

// The receiver of ShakeDetector's shake events.
class IShakeDelegate {
public:
    virtual ~IShakeDelegate() = default;
    virtual void shakeActivated() = 0;
};

}  // namespace foundation
