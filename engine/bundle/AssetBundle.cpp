/*
 * Turns the bytes of a bundle container into records and pictures, refusing anything that does not
 * match the format. load bounds the file size, reads the file and hands the bytes to parse. parse
 * checks the header, then walks the entry table, collecting the byte spans each entry claims while
 * it decodes the contents, and finally checks that those spans tile the rest of the file. The
 * lookups then search the finished vectors and return pointers into them.
 */
#include "engine/bundle/AssetBundle.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/bundle/AssetBundleError.h"
#include "engine/bundle/BundleFormat.h"
#include "engine/bundle/PngHeader.h"
#include "engine/store/AtomicFile.h"

namespace engine {

namespace {

// Assembled byte by byte, so the host's byte order and alignment do not matter. The unsigned char
// cast keeps bytes from 0x80 up from sign-extending. The caller makes sure that four bytes exist
// from at.
uint32_t littleEndian(std::string_view bytes, size_t at) {
    auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
}

// A span of file bytes claimed by a table entry, kept so the layout can be checked as a whole once
// the table has been read.
struct Region {
    size_t offset;
    size_t length;
    size_t entry;
};

}  // namespace

AssetBundle AssetBundle::parse(std::string_view bytes, std::string name) {
    using F = BundleFormat;
    if (bytes.size() > F::maxBundleBytes)
        throw AssetBundleError("larger than " + std::to_string(F::maxBundleBytes) + " bytes", 0);
    // Must come before the magic comparison and the fixed-offset reads below, which rely on these
    // 20 bytes being there.
    if (bytes.size() < F::headerSize) throw AssetBundleError("too short for a header", bytes.size());
    if (std::memcmp(bytes.data(), F::magic, sizeof F::magic) != 0)
        throw AssetBundleError("not a bundle (bad magic)", 0);
    const uint32_t version = littleEndian(bytes, 8);
    if (version != F::version) throw AssetBundleError("unsupported version " + std::to_string(version), 8);
    const uint32_t totalSize = littleEndian(bytes, 12);
    if (totalSize != bytes.size())
        throw AssetBundleError("size field says " + std::to_string(totalSize) + " bytes, file has " +
                                   std::to_string(bytes.size()),
                               12);
    const uint32_t count = littleEndian(bytes, 16);
    if (count > F::maxEntries) throw AssetBundleError("too many entries (" + std::to_string(count) + ")", 16);
    // The count is capped first, so this is at most 20 + 4096 * 16 = 65556 and cannot overflow.
    // The check that follows is what lets the loop read table fields without testing bounds again.
    const size_t tableEnd = F::headerSize + size_t(count) * F::entrySize;
    if (tableEnd > bytes.size()) throw AssetBundleError("entry table runs past the end", F::headerSize);

    AssetBundle bundle;
    bundle.name_ = std::move(name);
    std::vector<Region> regions;
    regions.reserve(size_t(count) * 2);
    // Holds views into bytes, which outlives the set. Records and pictures share it, so a name is
    // unique across both kinds.
    std::set<std::string_view> names;

    // Every length is checked against the file before anything is read through it.
    auto region = [&](uint32_t offset, size_t length, size_t entry, size_t at, const char* what) {
        // The offset is compared before the subtraction, so the subtraction cannot wrap around.
        if (offset < tableEnd || offset > bytes.size() || length > bytes.size() - offset)
            throw AssetBundleError(
                std::string(what) + " of entry " + std::to_string(entry) + " lies outside the data", at);
        // An empty span covers no bytes, so it takes no part in the layout check.
        if (length > 0) regions.push_back({offset, length, entry});
        return bytes.substr(offset, length);
    };

    for (size_t i = 0; i < count; ++i) {
        const size_t at = F::headerSize + i * F::entrySize;
        const uint8_t kind = static_cast<uint8_t>(bytes[at]);
        const uint8_t nameLength = static_cast<uint8_t>(bytes[at + 1]);
        const uint8_t typeLength = static_cast<uint8_t>(bytes[at + 2]);
        if (kind != F::kindRecord && kind != F::kindPicture)
            throw AssetBundleError("entry " + std::to_string(i) + " has unknown kind " + std::to_string(kind),
                                   at);
        if (bytes[at + 3] != 0)
            throw AssetBundleError("entry " + std::to_string(i) + " has a nonzero reserved byte", at + 3);
        if (kind == F::kindPicture && typeLength != 0)
            throw AssetBundleError("picture entry " + std::to_string(i) + " has a type", at + 2);
        const uint32_t dataLength = littleEndian(bytes, at + 12);
        if (dataLength > F::maxEntryBytes)
            throw AssetBundleError("entry " + std::to_string(i) + " is larger than " +
                                       std::to_string(F::maxEntryBytes) + " bytes",
                                   at + 12);
        // Name and type are stored back to back and count as one region, split at nameLength
        // below.
        std::string_view text =
            region(littleEndian(bytes, at + 4), size_t(nameLength) + typeLength, i, at + 4, "name");
        std::string_view data = region(littleEndian(bytes, at + 8), dataLength, i, at + 8, "data");
        std::string_view entryName = text.substr(0, nameLength);
        std::string_view type = text.substr(nameLength);
        const size_t textAt = littleEndian(bytes, at + 4);
        if (!F::validName(entryName))
            throw AssetBundleError("entry " + std::to_string(i) + " has an invalid name", textAt);
        if (!F::validType(type))
            throw AssetBundleError("entry " + std::to_string(i) + " has an invalid type",
                                   textAt + nameLength);
        if (!names.insert(entryName).second)
            throw AssetBundleError("duplicate name '" + std::string(entryName) + "'", textAt);

        const size_t dataAt = littleEndian(bytes, at + 8);
        if (kind == F::kindRecord) {
            // parseRecord knows nothing of the file position, so its std::invalid_argument is
            // rethrown with the entry's name and data offset.
            try {
                bundle.records_.push_back({std::string(entryName), std::string(type), F::parseRecord(data)});
            } catch (const std::invalid_argument& e) {
                throw AssetBundleError("record '" + std::string(entryName) + "': " + e.what(), dataAt);
            }
        } else {
            try {
                PngHeader header = PngHeader::read(data);
                // The PNG bytes are copied, so the bundle does not depend on the caller's buffer
                // after parse returns.
                bundle.pictures_.push_back(
                    {std::string(entryName), std::string(data), header.width, header.height});
            } catch (const std::invalid_argument& e) {
                throw AssetBundleError("picture '" + std::string(entryName) + "': " + e.what(), dataAt);
            }
        }
    }

    std::sort(regions.begin(), regions.end(),
              [](const Region& a, const Region& b) { return a.offset < b.offset; });
    // Sorted regions must follow one another from the table to the end. With one entry the table
    // ends at 36: text at 36 of length 5 moves expected to 41, data at 41 of length 2 moves it to
    // 43, and the file must then be 43 bytes long. A lower offset is an overlap, a higher one a
    // gap.
    size_t expected = tableEnd;
    for (const Region& r : regions) {
        if (r.offset < expected)
            throw AssetBundleError("entry " + std::to_string(r.entry) + " overlaps another", r.offset);
        if (r.offset > expected)
            throw AssetBundleError("unaccounted bytes before entry " + std::to_string(r.entry), expected);
        expected = r.offset + r.length;
    }
    if (expected != bytes.size()) throw AssetBundleError("unaccounted bytes at the end", expected);
    return bundle;
}

AssetBundle AssetBundle::load(const std::filesystem::path& file, std::string name) {
    std::optional<std::string> bytes;
    try {
        std::error_code ec;
        // Checked before reading, so a file known to be too large is not loaded into memory. If
        // the size cannot be had, the read below goes ahead and parse applies the same limit.
        const auto size = std::filesystem::file_size(file, ec);
        if (!ec && size > BundleFormat::maxBundleBytes)
            throw AssetBundleError(file.string() + " is larger than " +
                                   std::to_string(BundleFormat::maxBundleBytes) + " bytes");
        bytes = AtomicFile::read(file);
    } catch (const AssetBundleError&) {
        // AssetBundleError is itself a std::exception, so without this handler the next one would
        // wrap it and repeat the message prefix.
        throw;
    } catch (const std::exception& e) {
        throw AssetBundleError(e.what());
    }
    if (!bytes) throw AssetBundleError("no file " + file.string());
    return parse(*bytes, std::move(name));
}

// A linear scan; parse keeps names unique, so the first match is the only one. The pointer refers
// into records_ and must not outlive the bundle.
const AssetBundle::Record* AssetBundle::record(std::string_view name) const {
    for (const auto& r : records_)
        if (r.name == name) return &r;
    return nullptr;
}

const AssetBundle::Picture* AssetBundle::picture(std::string_view name) const {
    for (const auto& p : pictures_)
        if (p.name == name) return &p;
    return nullptr;
}

// An empty type selects the untyped records, and a type nobody uses gives an empty list. The
// pointers have the same lifetime as those from record.
std::vector<const AssetBundle::Record*> AssetBundle::recordsOfType(std::string_view type) const {
    std::vector<const Record*> out;
    for (const auto& r : records_)
        if (r.type == type) out.push_back(&r);
    return out;
}

}  // namespace engine
