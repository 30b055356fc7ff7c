/*
 * Maps bundle names to content hashes and carries that map in and out of a bundle. On the way out,
 * toJson builds the JSON and bundleBytes wraps it as a single record. On the way in, fromBundle
 * finds the record by name and fromJson checks and loads it.
 */
#include "engine/bundle/BundleManifest.h"

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/AssetBundleError.h"
#include "engine/bundle/AssetBundleWriter.h"
#include "engine/bundle/BundleFormat.h"

namespace engine {

// Setting a name again replaces its earlier hash.
void BundleManifest::set(const std::string& bundleName, Hash128 hash) {
    if (!BundleFormat::validName(bundleName))
        throw AssetBundleError("invalid bundle name '" + bundleName + "'");
    hashes_[bundleName] = hash;
}

std::optional<Hash128> BundleManifest::hashFor(std::string_view bundleName) const {
    // The map's std::less<> comparator allows this lookup by string_view without building a
    // std::string.
    auto it = hashes_.find(bundleName);
    if (it == hashes_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> BundleManifest::bundleNames() const {
    std::vector<std::string> out;
    for (const auto& [name, hash] : hashes_) out.push_back(name);
    return out;
}

nlohmann::json BundleManifest::toJson() const {
    // Starts as an explicit object, so an empty manifest is written as {} and not null, which
    // fromJson would refuse.
    nlohmann::json bundles = nlohmann::json::object();
    for (const auto& [name, hash] : hashes_) bundles[name] = hash.toHex();
    return {{"bundles", bundles}};
}

BundleManifest BundleManifest::fromJson(const nlohmann::json& json) {
    // The order matters: the constant json is indexed only once the key is known to exist.
    if (!json.is_object() || !json.contains("bundles") || !json["bundles"].is_object())
        throw AssetBundleError("manifest has no \"bundles\" object");
    BundleManifest manifest;
    for (const auto& [name, value] : json["bundles"].items()) {
        if (!BundleFormat::validName(name)) throw AssetBundleError("manifest lists an invalid bundle name");
        // A value that is not a string takes the same path as a malformed hash and ends in the
        // error below.
        std::optional<Hash128> hash =
            value.is_string() ? Hash128::fromHex(value.get<std::string>()) : std::nullopt;
        if (!hash) throw AssetBundleError("manifest hash of '" + name + "' is not 32 hexadecimal digits");
        manifest.hashes_[name] = *hash;
    }
    return manifest;
}

BundleManifest BundleManifest::fromBundle(const AssetBundle& bundle) {
    // Found by name alone; the record's type is not compared.
    const AssetBundle::Record* record = bundle.record(assetName);
    if (!record) throw AssetBundleError(std::string("no ") + assetName + " in the bundle");
    return fromJson(record->value);
}

std::string BundleManifest::bundleBytes() const {
    AssetBundleWriter writer;
    writer.addRecord(assetName, recordType, toJson());
    return writer.bytes();
}

}  // namespace engine
