#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace engine {

// The bundle packer's command line (the `bundlepack` tool), kept here so it is tested with the
// engine:
//   bundlepack OUT.bundle NAME[:TYPE]=FILE ...       records (.json) and pictures (.png)
//   bundlepack --manifest OUT.bundle NAME=BUNDLE ...  a manifest of the bundles' content hashes
// Exit codes: 0 done, 1 an input or the output failed, 2 bad arguments (with the usage).
class BundlePackCommand {
public:
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static const char* usage();
};

}  // namespace engine
