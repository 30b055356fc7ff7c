#include "engine/store/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "support/TempFolder.h"

using engine::AtomicFile;
using engine::test::TempFolder;

namespace {

std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no exception)";
}

}  // namespace

TEST(AtomicFileTest, WriteReplacesWholeContentAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const auto target = dir / "prefs.json";
    const std::string binary("a\0b\nc\xff", 6);

    AtomicFile::write(target, "a much longer first content");
    AtomicFile::write(target, binary);

    EXPECT_EQ(AtomicFile::read(target), binary);
    EXPECT_EQ(dir.names(), std::set<std::string>{"prefs.json"});

    AtomicFile::write(target, "");
    EXPECT_EQ(AtomicFile::read(target), std::string());
}

TEST(AtomicFileTest, ReadOfMissingFileIsNulloptButOtherFailuresThrow) {
    TempFolder dir;
    EXPECT_EQ(AtomicFile::read(dir / "absent.json"), std::nullopt);

    std::filesystem::create_directory(dir / "folder.json");
    std::string message = messageOf([&] { AtomicFile::read(dir / "folder.json"); });
    EXPECT_NE(message.find((dir / "folder.json").string()), std::string::npos) << message;
    EXPECT_NE(message.find("Is a directory"), std::string::npos) << message;
}

TEST(AtomicFileTest, FailureNamesTheFileAndReasonAndLeavesNoTemporaryFile) {
    TempFolder dir;

    // Fails before the temporary file exists.
    const auto inMissingFolder = dir / "missing" / "prefs.json";
    std::string message = messageOf([&] { AtomicFile::write(inMissingFolder, "x"); });
    EXPECT_NE(message.find(inMissingFolder.string()), std::string::npos) << message;
    EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;

    // Fails after it was written: the rename cannot replace a folder.
    std::filesystem::create_directories(dir / "taken.json" / "inside");
    message = messageOf([&] { AtomicFile::write(dir / "taken.json", "x"); });
    EXPECT_NE(message.find((dir / "taken.json").string()), std::string::npos) << message;
    EXPECT_NE(message.find("Is a directory"), std::string::npos) << message;

    EXPECT_EQ(dir.names(), std::set<std::string>{"taken.json"});
}

TEST(AtomicFileTest, ABoundedReadTakesFilesAndPipesUpToTheLimitAndRefusesDevices) {
    TempFolder dir;
    const auto file = dir / "input.json";
    AtomicFile::write(file, "0123456789");
    EXPECT_EQ(AtomicFile::read(file, 10), "0123456789");
    EXPECT_EQ(messageOf([&] { AtomicFile::read(file, 9); }),
              "AtomicFile: cannot read " + file.string() + ": larger than 9 bytes");
    EXPECT_EQ(AtomicFile::read(dir / "absent.json", 10), std::nullopt);

    std::filesystem::create_directory(dir / "folder.json");
    EXPECT_EQ(messageOf([&] { AtomicFile::read(dir / "folder.json", 10); }),
              "AtomicFile: cannot read " + (dir / "folder.json").string() + ": Is a directory");
    // A device may never end.
    EXPECT_EQ(messageOf([&] { AtomicFile::read("/dev/zero", 10); }),
              "AtomicFile: cannot read /dev/zero: not a file or a pipe");

    // A shell's <(...) hands the program the name of a pipe.
    for (const std::string piped : {"0123456789", "0123456789a"}) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ASSERT_EQ(::write(ends[1], piped.data(), piped.size()), static_cast<ssize_t>(piped.size()));
        ::close(ends[1]);
        const std::string name = "/dev/fd/" + std::to_string(ends[0]);
        if (piped.size() <= 10)
            EXPECT_EQ(AtomicFile::read(name, 10), piped);
        else
            EXPECT_EQ(messageOf([&] { AtomicFile::read(name, 10); }),
                      "AtomicFile: cannot read " + name + ": larger than 10 bytes");
        ::close(ends[0]);
    }
}
