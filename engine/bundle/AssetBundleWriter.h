#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Builds a bundle in our container format (BundleFormat). Entries keep the order they are added
// in. Everything a reader would reject is rejected here first, with AssetBundleError: bad or
// duplicate names, bad types, malformed JSON, a picture that is not a PNG, sizes over the limits.
class AssetBundleWriter {
public:
    void addRecord(std::string name, std::string type, const nlohmann::json& value);
    // The text must be JSON; it is stored as given.
    void addRecordText(std::string name, std::string type, std::string text);
    void addPicture(std::string name, std::string png);

    size_t size() const { return entries_.size(); }
    std::string bytes() const;
    // Atomically (AtomicFile); the folder must exist.
    void write(const std::filesystem::path& file) const;

private:
    struct Entry {
        uint8_t kind;
        std::string name;
        std::string type;
        std::string data;
    };
    void add(Entry entry);
    std::vector<Entry> entries_;
};

}  // namespace engine
