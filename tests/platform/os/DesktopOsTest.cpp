/*
 * Runs DesktopOs with small shell scripts in a temporary folder as the link opener, then reads the
 * files those scripts leave to learn what was started and with which arguments. The opener is a
 * separate process, so a test that expects a launch waits for a marker or result file before it
 * compares anything. Refusals and a missing opener show up in the return value and the captured
 * log instead.
 */
#include "platform/os/DesktopOs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/base/Log.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

using engine::test::readBytes;
using engine::test::TempFolder;
using platform::DesktopOs;

namespace {

// A stand-in for xdg-open: it writes its argument count and its arguments, each ended by NUL,
// as one record appended to a log file. No shell ever sees the link itself: "$@" is quoted.
class DesktopOsTest : public ::testing::Test {
protected:
    // The log path comes first on the command line and is shifted away, so the count covers just
    // what openUrl added. The marker is touched after the record is written and carries that
    // count: one argument gives argv.done1, while a link split in two would give argv.done2 and
    // the wait would time out.
    DesktopOsTest() {
        engine::test::writeBytes(dir / "opener.sh",
                                 "out=\"$1\"; shift\n"
                                 "{ printf '%s\\0' \"$#\"; printf '%s\\0' \"$@\"; } >> \"$out\"\n"
                                 "touch \"$out.done$#\"\n");
    }

    DesktopOs os() { return DesktopOs({"sh", (dir / "opener.sh").string(), (dir / "argv").string()}); }

    // The opener runs on its own; waiting for its file is how the test knows it ran.
    bool waitFor(const std::filesystem::path& file) {
        // Polls up to 1000 times at 10 ms, so a file that does not appear costs about ten seconds
        // before the result is false.
        for (int i = 0; i < 1000 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return std::filesystem::exists(file);
    }

    // The NULs are added as single characters because a string literal converted to std::string
    // would end at the first one.
    std::string record(const std::string& url) { return std::string("1") + '\0' + url + '\0'; }

    TempFolder dir;
    engine::LogCapture log;
};

}  // namespace

TEST_F(DesktopOsTest, EachLinkReachesTheOpenerAsOneUntouchedArgument) {
    const std::string urls[] = {
        "https://example.invalid/a;touch%20pwned1",
        "https://example.invalid/?q=$(touch${IFS}pwned2)&r=`touch${IFS}pwned3`",
        "HTTP://example.invalid/'quoted'\"double\"|cat>pwned4",
        "https://example.invalid/search?q=two%20words&x=%24(id)",
    };
    auto opener = os();
    std::string expected;
    for (const auto& url : urls) {
        // The marker of the previous link has to go first, or waitFor would return at once and the
        // next opener could run before this record is complete.
        std::filesystem::remove(dir / "argv.done1");
        ASSERT_TRUE(opener.openUrl(url)) << url;
        ASSERT_TRUE(waitFor(dir / "argv.done1")) << url;
        expected += record(url);
    }
    EXPECT_EQ(readBytes(dir / "argv"), expected);
    // Each name is a file that a shell would create if it ran part of a link. Both the temporary
    // folder and the working directory are searched.
    for (const char* canary : {"pwned1", "pwned2", "pwned3", "pwned4"}) {
        EXPECT_FALSE(std::filesystem::exists(dir / canary)) << canary;
        EXPECT_FALSE(std::filesystem::exists(canary)) << canary;
    }
}

TEST_F(DesktopOsTest, ARefusedLinkStartsNothingAndIsLoggedWithoutItsQuery) {
    auto opener = os();
    EXPECT_FALSE(opener.openUrl("file:///etc/passwd?secret=s3cr3t"));
    EXPECT_FALSE(opener.openUrl("https://example.invalid/a b"));
    ASSERT_TRUE(opener.openUrl("https://example.invalid/?token=t0k3n"));
    ASSERT_TRUE(waitFor(dir / "argv.done1"));
    // Comparing the whole file shows that neither refused link left a record before the accepted
    // one.
    EXPECT_EQ(readBytes(dir / "argv"), record("https://example.invalid/?token=t0k3n"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "scheme 'file'"));
    for (const char* secret : {"s3cr3t", "t0k3n", "passwd"}) EXPECT_FALSE(log.contains(secret)) << secret;
}

TEST_F(DesktopOsTest, TheOpenerInheritsNoneOfTheGamesOpenFiles) {
    int fd = ::open((dir / "held-open").c_str(), O_WRONLY | O_CREAT, 0600);  // no close-on-exec
    ASSERT_GE(fd, 3);
    // The script looks up the descriptor number in its own /proc entry. It writes to a temporary
    // name and renames it, so waitFor cannot see the result file half written.
    engine::test::writeBytes(dir / "fds.sh",
                             "if [ -e /proc/$$/fd/$1 ]; then echo leaked; else echo closed; fi > \"$2.tmp\"\n"
                             "mv \"$2.tmp\" \"$2\"\n");
    DesktopOs opener({"sh", (dir / "fds.sh").string(), std::to_string(fd), (dir / "fds").string()});
    ASSERT_TRUE(opener.openUrl("https://example.invalid/"));
    ASSERT_TRUE(waitFor(dir / "fds"));
    ::close(fd);
    EXPECT_EQ(readBytes(dir / "fds"), "closed\n");
}

TEST_F(DesktopOsTest, AMissingOpenerIsAnErrorNotACrash) {
    DesktopOs opener({(dir / "no-such-opener").string()});
    EXPECT_FALSE(opener.openUrl("https://example.invalid/"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Cannot start the link opener"));
    // An empty command has no program to start, so the constructor itself refuses it.
    EXPECT_THROW(DesktopOs(std::vector<std::string>{}), std::invalid_argument);
}

TEST_F(DesktopOsTest, QuitAsksTheEngineToEndAfterTheFrame) {
    testing_support::TestEngine t;
    auto desktop = os();
    desktop.quit();
    EXPECT_TRUE(t.engine.quitRequested());
}
