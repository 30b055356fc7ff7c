#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::test {

// Every line of a JSON-lines file, parsed; a line that is not JSON fails the parse loudly.
inline std::vector<nlohmann::ordered_json> readJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

inline size_t countLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    size_t n = 0;
    while (std::getline(in, line)) ++n;
    return n;
}

}  // namespace platform::test
