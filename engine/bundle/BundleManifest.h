#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/Hash128.h"

namespace engine {

class AssetBundle;

// The content hash of every bundle of a set, kept as the one record of a manifest bundle under
// assetName. Its JSON: {"bundles": {"<bundle name>": "<32 hex digits>", ...}}.
class BundleManifest {
public:
    static constexpr const char* assetName = "AssetBundleManifest";
    static constexpr const char* recordType = "AssetBundleManifest";

    void set(const std::string& bundleName, Hash128 hash);
    std::optional<Hash128> hashFor(std::string_view bundleName) const;
    // Sorted.
    std::vector<std::string> bundleNames() const;

    nlohmann::json toJson() const;
    // Throws AssetBundleError naming what is wrong.
    static BundleManifest fromJson(const nlohmann::json& json);
    // Throws AssetBundleError when the bundle holds no manifest or a malformed one.
    static BundleManifest fromBundle(const AssetBundle& bundle);
    // A manifest bundle holding this manifest.
    std::string bundleBytes() const;

private:
    std::map<std::string, Hash128, std::less<>> hashes_;
};

}  // namespace engine
