#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// The player's int, float and text values by key, kept in one JSON file:
//   {"version": 1, "ints": {"k": 3}, "floats": {"k": 0.5}, "texts": {"k": "..."}}
// Each value sits under its type, so a float 3.0 never comes back as an int, and floats are
// written so that reading them back gives the identical float (the sign of -0.0 included).
//
// Non-finite floats (NaN, infinities) are refused: setFloat logs an error and leaves the key as it
// was. Keys and texts must be valid UTF-8 (JSON cannot hold anything else); others are refused the
// same way.
//
// A file that cannot be read or is not a store of this version (not JSON, truncated, anything but
// whitespace after the document, nested deeper than a store, a value of the wrong type or range,
// an unknown member) is renamed aside to `<name>.damaged-<UTC time>` (with `-<n>` added when that
// name is taken), one error is logged and the store starts empty. The error names keys and JSON
// types, shortened, never the values. Something other than a regular file at the path (a folder,
// a FIFO, a device) is set aside the same way without being opened. If the file cannot even be
// set aside, the store starts empty and never writes the file, so nothing is lost.
// Loading also removes the temporary files of saves that were killed mid-write.
//
// Main thread only.
class KeyValueStore {
public:
    // An empty path keeps the values in memory only (headless runs that store nothing).
    explicit KeyValueStore(std::filesystem::path file);

    // A key that is missing or holds another type answers the default.
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;

    // A set replaces a value of any type. Setting the value already held changes nothing.
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // True while some change is not yet on disk.
    bool dirty() const { return dirty_; }
    // Writes now, atomically. Throws std::runtime_error on failure and stays dirty.
    // Does nothing when the store is read-only to disk.
    void save();
    // Called at the end of every frame and on app pause and quit: no I/O unless something changed.
    // A failure is logged (once until a save succeeds again) and retried on the next call; never throws.
    void flushIfDirty();

    // True when the file on disk could neither be loaded nor set aside: it is then left alone.
    bool readOnlyToDisk() const { return readOnlyToDisk_; }
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;

    void load();
    void setAside(const std::string& reason);
    void set(const std::string& key, Value value);
    std::string serialize() const;

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool readOnlyToDisk_ = false;
    bool failing_ = false;
};

}  // namespace engine
