#pragma once

// Shared by the start-up and idle benchmarks: a program started the way a player starts it
// (fork and exec, its own data folder), the wall clock from the exec, its CPU from the kernel.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

struct Child {
    pid_t pid = -1;
    Clock::time_point started;
};

// Starts `command` with stdout and stderr sent to /dev/null; exits the benchmark when it
// cannot be started.
inline Child start(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child child;
    child.started = Clock::now();
    child.pid = fork();
    if (child.pid < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (child.pid == 0) {
        std::FILE* null = std::fopen("/dev/null", "w");
        if (null) {
            dup2(fileno(null), 1);
            dup2(fileno(null), 2);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Waits for the end; the CPU seconds (user + system) it used, or -1 when it failed.
inline double finish(const Child& child, bool stop = false) {
    if (stop) kill(child.pid, SIGTERM);
    int status = 0;
    rusage usage{};
    if (wait4(child.pid, &status, 0, &usage) < 0) return -1.0;
    if (!stop && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) return -1.0;
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// CPU seconds a running process has used so far, all its threads (utime + stime of /proc/PID/stat).
inline double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields counted here come after its closing ')'.
    auto close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The process's peak resident memory in MiB (VmHWM), or -1.
inline double peakMemoryMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1.0;
}

inline double median(std::vector<double> values) {
    if (values.empty()) return -1.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A fresh data folder, so no run inherits another's store or window size, of a player who has
// seen the first-play help (it would cover the table).
inline std::filesystem::path freshDataDir(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("cardgames-bench-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    // Each game keeps its own key for its first-play help.
    std::ofstream(dir / "data" / "store.json")
        << R"({"version": 1, "ints": {"FTUE_seen": 100, "FTUE_seen_spider": 100, "FTUE_seen_pyramid": 100,)"
        << R"( "FTUE_seen_GolfSolitaire": 100, "FTUE_seen_TriPeaksSolitaire": 100, "HILO_ftue_seen": 100,)"
        << R"( "QUINTAN_FTUE_seen": 100, "FTUE_seen_Poker": 100, "FTUE_seen_Cribbage": 100,)"
        << R"( "FTUE_seen_Flenz21": 100},)"
        << R"( "floats": {}, "texts": {}})" << '\n';
    return dir;
}

}  // namespace bench
