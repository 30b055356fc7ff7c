#pragma once

#include <cstdint>
#include <string>

#include "engine/bundle/AssetBundleWriter.h"
#include "engine/bundle/PngHeader.h"
#include "tests/support/PngSamples.h"

namespace engine::test {

// A real 1x1 RGBA PNG (header, one stored zlib block of pixel data, end chunk).
inline std::string tinyPng(uint32_t width = 1, uint32_t height = 1) {
    std::string ihdr;
    putBigEndian(ihdr, width);
    putBigEndian(ihdr, height);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    const std::string idat("\x78\x01\x01\x05\x00\xfa\xff\x00\x00\x00\x00\x00\x00\x05\x00\x01", 16);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", idat) +
           pngChunk("IEND", "");
}

// Two typed records, an untyped one and a picture.
inline std::string sampleBundle() {
    AssetBundleWriter w;
    w.addRecord("solitaire", "PromoUnitData",
                {{"appTitle", "Solitaire"},
                 {"title", "Play Solitaire"},
                 {"weight", 1.5},
                 {"sprite", "solitaire.png"}});
    w.addRecord("spider", "PromoUnitData",
                {{"appTitle", "Spider"}, {"title", "Spider – 蜘蛛"}, {"weight", 2}});
    w.addRecord("strip", "PromoData", {{"appTitle", "Klondike"}, {"promoUnits", {"solitaire", nullptr}}});
    w.addPicture("solitaire.png", tinyPng());
    w.addRecordText("notes", "", "[1, 2, 3]");
    return w.bytes();
}

}  // namespace engine::test
