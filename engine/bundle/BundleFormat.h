#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

// Our bundle container, version 1. All numbers little-endian.
//
//   header   magic[8] = 89 'C' 'G' 'B' 0D 0A 1A 0A, u32 version, u32 total file size, u32 entry count
//   table    per entry: u8 kind (1 record, 2 picture), u8 name length, u8 type length, u8 zero,
//            u32 text offset (name then type), u32 data offset, u32 data length
//   regions  each entry's text and data; together they fill the rest of the file exactly, with no
//            gap and no overlap, so every byte of a bundle that reads is accounted for.
//
// A record's data is JSON text (UTF-8, nesting at most maxJsonDepth); a picture's is a PNG file,
// checked as far as its signature and header chunk. The magic's high byte and line endings catch a
// file mangled as text, as PNG's do.
struct BundleFormat {
    static constexpr char magic[8] = {'\x89', 'C', 'G', 'B', '\r', '\n', '\x1a', '\n'};
    static constexpr uint32_t version = 1;
    static constexpr size_t headerSize = 20;
    static constexpr size_t entrySize = 16;
    static constexpr uint8_t kindRecord = 1;
    static constexpr uint8_t kindPicture = 2;

    static constexpr size_t maxBundleBytes = 64u << 20;
    static constexpr size_t maxEntryBytes = 16u << 20;
    static constexpr size_t maxEntries = 4096;
    static constexpr size_t maxNameLength = 255;
    static constexpr size_t maxTypeLength = 64;
    static constexpr int maxJsonDepth = 64;

    // 1 to 255 printable ASCII characters, no '=' or ':', no space at either end.
    static bool validName(std::string_view name);
    // Empty, or a letter or '_' followed by letters, digits and '_', at most maxTypeLength long.
    static bool validType(std::string_view type);
    // Throws std::invalid_argument naming the problem.
    static nlohmann::json parseRecord(std::string_view text);
};

}  // namespace engine
