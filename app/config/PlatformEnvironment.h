#pragma once

namespace app {

// The tournament platform's environment a build talks to; the values are the platform's own codes.
enum class PlatformEnvironment { Sandbox = 0, Production = 1 };

}  // namespace app
