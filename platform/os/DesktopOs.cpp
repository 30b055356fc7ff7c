/*
 * Ends the game through the engine and opens links by starting an external command. openUrl()
 * checks the link first, then spawns the opener, then leaves a detached thread to wait for it.
 * True means the opener was started, not that a page appeared.
 */
#include "platform/os/DesktopOs.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "platform/os/UrlPolicy.h"

extern char** environ;

namespace platform {

DesktopOs::DesktopOs(std::vector<std::string> opener) : opener_(std::move(opener)) {
    if (opener_.empty() || opener_.front().empty())
        throw std::invalid_argument("DesktopOs needs an opener command");
}

void DesktopOs::quit() { engine::Engine::current().requestQuit(); }

bool DesktopOs::openUrl(std::string_view url) {
    auto verdict = UrlPolicy::check(url);
    if (!verdict.allowed) {
        engine::Log::warning("Refused to open a link: " + verdict.reason);
        return false;
    }
    std::vector<std::string> args = opener_;
    args.emplace_back(url);
    // These pointers lead into the strings of args, so args must not change before the spawn; the
    // closing null marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The browser may outlive the game; it must not hold the game's files and sockets open.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 0 to 2 stay open, so the child shares the game's standard streams.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        engine::Log::error("Cannot start the link opener '" + opener_.front() + "': " + std::strerror(rc));
        return false;
    }
    try {
        std::thread([pid] {
            int status = 0;
            // Only an interrupted wait is repeated; the child's exit or another error ends the
            // thread.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        }).detach();
    } catch (const std::system_error& e) {
        // Without a reaper the finished opener stays a zombie until the game ends; harmless.
        engine::Log::warning(std::string("Cannot watch the link opener: ") + e.what());
    }
    engine::Log::info("Opened a " + UrlPolicy::schemeOf(url) + " link in the browser");
    return true;
}

}  // namespace platform
