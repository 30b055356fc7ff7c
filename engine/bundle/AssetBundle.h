#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A bundle read from our container (BundleFormat): named JSON records and PNG pictures, in the
// order the bundle lists them. Reading checks the whole file first; a bundle either reads
// completely or not at all (AssetBundleError).
class AssetBundle {
public:
    struct Record {
        std::string name;
        // What the record holds, for records().ofType; empty when untyped.
        std::string type;
        nlohmann::json value;
    };
    struct Picture {
        std::string name;
        std::string png;
        uint32_t width = 0;
        uint32_t height = 0;
    };

    AssetBundle() = default;

    // Throws AssetBundleError naming the problem and its offset.
    static AssetBundle parse(std::string_view bytes, std::string name = {});
    // Also throws AssetBundleError when the file is missing or unreadable.
    static AssetBundle load(const std::filesystem::path& file, std::string name = {});

    // The name it was opened under (the manifest bundle's is empty).
    const std::string& name() const { return name_; }
    const std::vector<Record>& records() const { return records_; }
    const std::vector<Picture>& pictures() const { return pictures_; }

    // Null when absent.
    const Record* record(std::string_view name) const;
    const Picture* picture(std::string_view name) const;
    // Every record of a type, in bundle order.
    std::vector<const Record*> recordsOfType(std::string_view type) const;

private:
    std::string name_;
    std::vector<Record> records_;
    std::vector<Picture> pictures_;
};

}  // namespace engine
