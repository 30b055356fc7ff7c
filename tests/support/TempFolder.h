/*
 * Gives tests scratch space on disk and whole-file byte access. The constructor claims a
 * directory, tests build paths in it with operator/ for writeBytes and readBytes, and names()
 * lists what ended up there. The destructor does the cleanup, so the object must outlive the use
 * of its files.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace engine::test {

// A fresh, empty folder per test, under CARDGAMES_TEST_TMP when the test runner sets it; removed
// afterwards unless the test failed, so the files are there to look at.
class TempFolder {
public:
    TempFolder() {
        const char* root = std::getenv("CARDGAMES_TEST_TMP");
        std::filesystem::path base =
            (root && *root) ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info ? info->test_suite_name() : "test") + "." +
                           (info ? info->name() : "none") + "-" + std::to_string(::getpid());
        // Separates folders made by one process, as the pid does between processes:
        // Suite.Case-4242-0, then Suite.Case-4242-1 within the same test.
        static int counter = 0;
        path_ = base / (name + "-" + std::to_string(counter++));
        // Pids get reused, so a folder kept by an earlier failed run may already have this name.
        std::filesystem::remove_all(path_);
        // Parameterised test names contain slashes, which makes the path several levels deep.
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        if (!::testing::Test::HasFailure()) {
            // With an error code, a failed removal is ignored instead of throwing from the
            // destructor, which would terminate the run.
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // File names directly in the folder, sorted.
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            out.insert(entry.path().filename());
        return out;
    }

private:
    std::filesystem::path path_;
};

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace engine::test
