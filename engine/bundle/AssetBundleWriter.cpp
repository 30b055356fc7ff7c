/*
 * Collects checked entries and serializes them into one bundle container. addRecord goes through
 * addRecordText, and both it and addPicture check the content before add checks the rules common
 * to both kinds. bytes lays out header, table and contents in the order the entries were added,
 * and write stores that result in a file.
 */
#include "engine/bundle/AssetBundleWriter.h"

#include <stdexcept>

#include "engine/bundle/AssetBundleError.h"
#include "engine/bundle/BundleFormat.h"
#include "engine/bundle/PngHeader.h"
#include "engine/store/AtomicFile.h"

namespace engine {

namespace {

// Lowest byte first whatever the host's order: 0x124 is written as 24 01 00 00.
void putLittleEndian(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

// The name and type limits, 255 and 64, also guarantee that both lengths fit the single bytes
// bytes() gives them.
void AssetBundleWriter::add(Entry entry) {
    using F = BundleFormat;
    if (!F::validName(entry.name)) throw AssetBundleError("invalid entry name '" + entry.name + "'");
    if (!F::validType(entry.type))
        throw AssetBundleError("invalid type '" + entry.type + "' for '" + entry.name + "'");
    if (entry.data.size() > F::maxEntryBytes)
        throw AssetBundleError("'" + entry.name + "' is larger than " + std::to_string(F::maxEntryBytes) +
                               " bytes");
    if (entries_.size() == F::maxEntries)
        throw AssetBundleError("more than " + std::to_string(F::maxEntries) + " entries");
    for (const auto& e : entries_)
        if (e.name == entry.name) throw AssetBundleError("duplicate name '" + entry.name + "'");
    entries_.push_back(std::move(entry));
}

// Going through text puts a value built in memory under the same nesting limit as text from a
// file.
void AssetBundleWriter::addRecord(std::string name, std::string type, const nlohmann::json& value) {
    addRecordText(std::move(name), std::move(type), value.dump());
}

void AssetBundleWriter::addRecordText(std::string name, std::string type, std::string text) {
    try {
        // Parsed only to validate; the result is dropped and the original text is stored.
        BundleFormat::parseRecord(text);
    } catch (const std::invalid_argument& e) {
        throw AssetBundleError("record '" + name + "': " + e.what());
    }
    add({BundleFormat::kindRecord, std::move(name), std::move(type), std::move(text)});
}

void AssetBundleWriter::addPicture(std::string name, std::string png) {
    try {
        PngHeader::read(png);
    } catch (const std::invalid_argument& e) {
        throw AssetBundleError("picture '" + name + "': " + e.what());
    }
    add({BundleFormat::kindPicture, std::move(name), {}, std::move(png)});
}

std::string AssetBundleWriter::bytes() const {
    using F = BundleFormat;
    // The size is needed up front because the header holds it. Capping it at 64 MiB also keeps the
    // 32-bit casts of sizes and offsets below from losing bits.
    size_t total = F::headerSize + entries_.size() * F::entrySize;
    for (const auto& e : entries_) total += e.name.size() + e.type.size() + e.data.size();
    if (total > F::maxBundleBytes)
        throw AssetBundleError("bundle would be larger than " + std::to_string(F::maxBundleBytes) + " bytes");

    std::string out(F::magic, sizeof F::magic);
    putLittleEndian(out, F::version);
    putLittleEndian(out, static_cast<uint32_t>(total));
    putLittleEndian(out, static_cast<uint32_t>(entries_.size()));
    // Tracks where each entry's contents will land. With two entries it starts at 20 + 2 * 16 =
    // 52; a one-letter untyped name puts the first data at 53, and two bytes of data put the next
    // text at 55.
    size_t offset = F::headerSize + entries_.size() * F::entrySize;
    for (const auto& e : entries_) {
        out.push_back(static_cast<char>(e.kind));
        out.push_back(static_cast<char>(e.name.size()));
        out.push_back(static_cast<char>(e.type.size()));
        out.push_back('\0');
        putLittleEndian(out, static_cast<uint32_t>(offset));
        offset += e.name.size() + e.type.size();
        putLittleEndian(out, static_cast<uint32_t>(offset));
        putLittleEndian(out, static_cast<uint32_t>(e.data.size()));
        offset += e.data.size();
    }
    // Must append in the same order as the table loop advanced offset, or the stored offsets would
    // point at the wrong bytes.
    for (const auto& e : entries_) {
        out += e.name;
        out += e.type;
        out += e.data;
    }
    return out;
}

// The bytes are built before AtomicFile::write is called, so a bundle over the size limit throws
// without touching the file.
void AssetBundleWriter::write(const std::filesystem::path& file) const { AtomicFile::write(file, bytes()); }

}  // namespace engine
