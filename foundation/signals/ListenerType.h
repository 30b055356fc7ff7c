#pragma once

#include <cstdint>

namespace SimpleSignals {

enum class ListenerType : int32_t {
    Every = 0,  // stays listed and is called at every dispatch
    Once = 1,   // called at the next dispatch, then removed
};

}  // namespace SimpleSignals
