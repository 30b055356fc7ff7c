/*
 * Checks whole-file replacement, reading and the clearing of leftover temporaries against real
 * files in a temporary folder. Tests compare the folder's full list of names as well as file
 * contents, so a stray temporary fails them. Failures are checked through the exception text,
 * which has to name the path and the reason, while a missing file is reported as an empty
 * optional. The code relies on POSIX processes, pipes and device paths.
 */
#include "engine/store/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "support/TempFolder.h"

using engine::AtomicFile;
using engine::test::TempFolder;

namespace {

// Turns an expected failure into text that can be compared. Only std::runtime_error and its
// subclasses are caught; any other exception passes through and fails the test, and a call that
// does not throw yields a marker that matches no expected message.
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
    // The length is given explicitly because the literal holds a NUL: a, NUL, b, newline, c and
    // 0xff make 6 bytes. Without it the string would end after "a".
    const std::string binary("a\0b\nc\xff", 6);

    AtomicFile::write(target, "a much longer first content");
    // Shorter than the first content, so any tail of the old file left behind would show up in the
    // read.
    AtomicFile::write(target, binary);

    EXPECT_EQ(AtomicFile::read(target), binary);
    EXPECT_EQ(dir.names(), std::set<std::string>{"prefs.json"});

    AtomicFile::write(target, "");
    // An empty file gives an empty string, which must stay distinct from the nullopt of a missing
    // one.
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

    // Covers both failures at once: no temporary remains, and the missing folder was not created
    // as a side effect.
    EXPECT_EQ(dir.names(), std::set<std::string>{"taken.json"});
}

TEST(AtomicFileTest, RemoveStaleTemporariesTakesOnlyLeftoversOfThisTargetsDeadWriters) {
    TempFolder dir;
    const auto target = dir / "prefs.json";
    // Forking and then reaping a child yields a process number that really existed and no longer
    // belongs to a running process.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit leaves at once, without running the exit handlers or flushing the stdio buffers copied
    // from the test process.
    if (child == 0) _exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string self = std::to_string(::getpid());
    // A live writer of the same file: its temporary becomes the file in a moment.
    const std::string live = std::to_string(::getppid());

    // A leftover's name is the target's name, ".tmp-", a process number, "-" and a counter. Names
    // carrying this process's own number count as stale too, although it is alive.
    const std::set<std::string> stale = {"prefs.json.tmp-" + dead + "-0", "prefs.json.tmp-" + dead + "-17",
                                         "prefs.json.tmp-" + self + "-3"};
    // These names either belong to the target itself, a live process or another target, or miss
    // the pattern in one detail, such as an empty number, an empty counter or trailing characters
    // after the counter.
    const std::set<std::string> kept = {"prefs.json",
                                        "prefs.json.tmp-" + live + "-0",
                                        "other.json.tmp-" + dead + "-0",
                                        "xprefs.json.tmp-" + dead + "-0",
                                        "prefs.json.tmp-" + dead + "-",
                                        "prefs.json.tmp--0",
                                        "prefs.json.tmp-" + dead + "-0.bak",
                                        "prefs.json.tmp-" + dead + "-1x",
                                        "prefs.json.tmp-" + dead,
                                        "prefs.json.damaged-20260101T000000Z",
                                        "notes.txt"};
    for (const auto& name : stale) AtomicFile::write(dir / name, "stale");
    for (const auto& name : kept) AtomicFile::write(dir / name, "kept");
    // Only regular files are ever a write's leftovers.
    std::filesystem::create_directory(dir / ("prefs.json.tmp-" + dead + "-5"));
    // The link points to a regular file, so a check that follows links would wrongly take it for a
    // leftover.
    std::filesystem::create_symlink("notes.txt", dir / ("prefs.json.tmp-" + dead + "-6"));

    AtomicFile::removeStaleTemporaries(target);

    std::set<std::string> expected = kept;
    expected.insert("prefs.json.tmp-" + dead + "-5");
    expected.insert("prefs.json.tmp-" + dead + "-6");
    EXPECT_EQ(dir.names(), expected);
    // Reading each one back shows that the kept files were left unchanged, not merely present by
    // name.
    for (const auto& name : kept) EXPECT_EQ(AtomicFile::read(dir / name), "kept") << name;

    // A folder that cannot be listed is no error: there is simply nothing to clear.
    EXPECT_NO_THROW(AtomicFile::removeStaleTemporaries(dir / "missing" / "prefs.json"));
}

TEST(AtomicFileTest, ABoundedReadTakesFilesAndPipesUpToTheLimitAndRefusesDevices) {
    TempFolder dir;
    const auto file = dir / "input.json";
    AtomicFile::write(file, "0123456789");
    // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9. A refusal
    // throws and does not return shortened content.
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
        // So few bytes fit in the pipe's buffer, so the write completes with no reader yet.
        // Closing the write end afterwards is what lets the reader meet the end of the data;
        // otherwise it would wait for more.
        ASSERT_EQ(::write(ends[1], piped.data(), piped.size()), static_cast<ssize_t>(piped.size()));
        ::close(ends[1]);
        // The path refers to a descriptor open in this process, so the read end must stay open
        // until the read is done.
        const std::string name = "/dev/fd/" + std::to_string(ends[0]);
        // A pipe has no size to look up beforehand, so the limit has to be found while reading: 10
        // bytes are returned whole and the eleventh causes the refusal.
        if (piped.size() <= 10)
            EXPECT_EQ(AtomicFile::read(name, 10), piped);
        else
            EXPECT_EQ(messageOf([&] { AtomicFile::read(name, 10); }),
                      "AtomicFile: cannot read " + name + ": larger than 10 bytes");
        ::close(ends[0]);
    }
}
