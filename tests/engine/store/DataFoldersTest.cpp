/*
 * Checks how DataFolders works out an app's data, state and cache folders, from the environment or
 * from a given root, and how it then creates them on disk. The process environment is shared by
 * the whole test binary, so a test that goes through forApp() holds an EnvGuard for as long as it
 * changes variables. Warnings are read from a LogCapture that must exist before the call under
 * test. The tests that call create() work inside a TempFolder, while the others only compare
 * paths.
 */
#include "engine/store/DataFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "support/TempFolder.h"

using engine::DataFolders;
using engine::LogCapture;
using engine::LogLevel;
using engine::test::TempFolder;

namespace {

// Sets the variables a test needs and puts every one back as it was, set or unset.
class EnvGuard {
public:
    // Values are copied into strings because a pointer from getenv may no longer be valid after a
    // later setenv or unsetenv. An unset variable is stored as nullopt, which keeps it apart from
    // one set to "".
    EnvGuard() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvGuard() {
        // saved_ was filled in the order of kNames, so one index pairs a name with its old value.
        for (size_t i = 0; i < std::size(kNames); ++i)
            set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    // A copy would restore the variables a second time when it is destroyed, possibly over values
    // set in between.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    // A null value removes the variable, while "" leaves it set but empty; the cases below need
    // both.
    static void set(const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }

private:
    static constexpr const char* kNames[] = {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"};
    std::vector<std::optional<std::string>> saved_;
};

}  // namespace

TEST(DataFoldersTest, ForAppFollowsXdgAndFallsBackWithoutHome) {
    // nullptr: the variable is unset. An expected path starting with "@" is under the current folder.
    struct Case {
        const char* what;
        const char* home;
        const char* xdgData;
        const char* xdgState;
        const char* xdgCache;
        const char* data;
        const char* state;
        const char* cache;
        bool warns;
    };
    const Case cases[] = {
        {"defaults under HOME", "/home/p", nullptr, nullptr, nullptr, "/home/p/.local/share/cg",
         "/home/p/.local/state/cg", "/home/p/.cache/cg", false},
        {"every XDG variable set", "/home/p", "/x/data", "/x/state/", "/x/cache", "/x/data/cg", "/x/state/cg",
         "/x/cache/cg", false},
        {"relative or empty XDG values are ignored", "/home/p", "rel/data", "", "./cache",
         "/home/p/.local/share/cg", "/home/p/.local/state/cg", "/home/p/.cache/cg", false},
        {"one variable set", "/home/p", nullptr, "/s", nullptr, "/home/p/.local/share/cg", "/s/cg",
         "/home/p/.cache/cg", false},
        {"no HOME", nullptr, nullptr, nullptr, nullptr, "@/.cardgames/data", "@/.cardgames/state",
         "@/.cardgames/cache", true},
        {"empty HOME", "", nullptr, nullptr, nullptr, "@/.cardgames/data", "@/.cardgames/state",
         "@/.cardgames/cache", true},
        {"relative HOME", "home/p", nullptr, nullptr, nullptr, "@/.cardgames/data", "@/.cardgames/state",
         "@/.cardgames/cache", true},
        {"no HOME but XDG set for one", nullptr, "/x/data", nullptr, nullptr, "/x/data/cg",
         "@/.cardgames/state", "@/.cardgames/cache", true},
        {"no HOME needed", nullptr, "/x/data", "/x/state", "/x/cache", "/x/data/cg", "/x/state/cg",
         "/x/cache/cg", false},
    };
    const std::string cwd = std::filesystem::current_path().string();
    // Skips the '@' and keeps the slash after it: "@/.cardgames/data" becomes the current folder
    // followed by "/.cardgames/data".
    auto expected = [&](const char* path) { return path[0] == '@' ? cwd + (path + 1) : std::string(path); };

    for (const auto& c : cases) {
        // One guard for each case, and all four variables are then set or cleared, so neither the
        // machine's own values nor the previous case can leak in.
        EnvGuard env;
        EnvGuard::set("HOME", c.home);
        EnvGuard::set("XDG_DATA_HOME", c.xdgData);
        EnvGuard::set("XDG_STATE_HOME", c.xdgState);
        EnvGuard::set("XDG_CACHE_HOME", c.xdgCache);
        LogCapture log;

        DataFolders folders = DataFolders::forApp("cg");

        EXPECT_EQ(folders.data.string(), expected(c.data)) << c.what;
        EXPECT_EQ(folders.state.string(), expected(c.state)) << c.what;
        EXPECT_EQ(folders.cache.string(), expected(c.cache)) << c.what;
        // At most one warning for each call, even when all three folders fall back.
        EXPECT_EQ(log.count(LogLevel::Warning), c.warns ? 1u : 0u) << c.what;
        if (c.warns) {
            EXPECT_TRUE(log.contains(LogLevel::Warning, cwd + "/.cardgames")) << c.what;
        }
    }
}

TEST(DataFoldersTest, ForAppRejectsNamesThatAreNotOneFolder) {
    EnvGuard env;
    // With a usable HOME, only the name can be the reason for the exception.
    EnvGuard::set("HOME", "/home/p");
    for (const char* name : {"", ".", "..", "a/b", "/abs"})
        EXPECT_THROW(DataFolders::forApp(name), std::invalid_argument) << '"' << name << '"';
}

TEST(DataFoldersTest, UnderRootPutsEachFolderInsideIt) {
    DataFolders folders = DataFolders::underRoot("/tmp/run");
    EXPECT_EQ(folders.data, std::filesystem::path("/tmp/run/data"));
    EXPECT_EQ(folders.state, std::filesystem::path("/tmp/run/state"));
    EXPECT_EQ(folders.cache, std::filesystem::path("/tmp/run/cache"));
}

TEST(DataFoldersTest, CreateMakesMissingParentsAndAcceptsExistingFolders) {
    TempFolder dir;
    DataFolders folders = DataFolders::underRoot(dir / "a" / "b");
    folders.create();
    folders.create();
    EXPECT_TRUE(std::filesystem::is_directory(folders.data));
    EXPECT_TRUE(std::filesystem::is_directory(folders.state));
    EXPECT_TRUE(std::filesystem::is_directory(folders.cache));
}

TEST(DataFoldersTest, CreateFailureNamesTheFolder) {
    TempFolder dir;
    DataFolders folders = DataFolders::underRoot(dir.path());
    // A regular file now occupies the state path, so no folder can be made there.
    engine::test::writeBytes(folders.state, "a file where a folder should be");
    try {
        folders.create();
        FAIL() << "create() should throw";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(folders.state.string()), std::string::npos) << e.what();
    }
    // The failure on the state folder does not cost the data folder, which exists afterwards.
    EXPECT_TRUE(std::filesystem::is_directory(folders.data));
}
