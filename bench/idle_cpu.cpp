// What a window costs while nobody touches it: the program starts on a table, is left to
// settle (the deal and its opening effects over: FreeCell's run to about 10 s), and the CPU
// its process uses over the next seconds is read from /proc (every thread counted). Without
// --scene, Klondike's, Spider's, FreeCell's and Golf's tables are measured in turn. Needs an X
// display (e.g. `Xvfb :77 & DISPLAY=:77`). Usage:
//   bench_idle_cpu [--settle S] [--seconds S] [--scene NAME] [-- PROGRAM ARGS...]
// With a program after "--" that program is measured instead (for comparing other games).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/RunChild.h"

int main(int argc, char** argv) {
    double settle = 12.0, seconds = 10.0;
    std::vector<std::string> scenes = {"solitaireScene", "spiderSolitaireScene", "freecellSolitaireScene",
                                       "golfSolitaireScene"};
    std::vector<std::string> command;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--settle" && i + 1 < argc) {
            settle = std::atof(argv[++i]);
        } else if (a == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (a == "--scene" && i + 1 < argc) {
            scenes = {argv[++i]};
        } else if (a == "--") {
            command.assign(argv + i + 1, argv + argc);
            break;
        } else {
            std::fprintf(
                stderr,
                "usage: bench_idle_cpu [--settle S] [--seconds S] [--scene NAME] [-- PROGRAM ARGS...]\n");
            return 2;
        }
    }
    if (!std::getenv("DISPLAY")) {
        std::printf("idle CPU: skipped (no X display; try `Xvfb :77 &` and DISPLAY=:77)\n");
        return 0;
    }
    bool ours = command.empty();
    if (!ours) scenes = {command[0]};
    bool failed = false;
    for (const std::string& scene : scenes) {
        auto dataDir = bench::freshDataDir("idle");
        std::vector<std::string> run = command;
        if (ours) run = {CARDGAMES_EXE, "--data-dir", dataDir.string(), "--scene", scene};
        bench::Child child = bench::start(run);
        auto sleep = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
        sleep(settle);
        double before = bench::cpuSeconds(child.pid);
        sleep(seconds);
        double after = bench::cpuSeconds(child.pid);
        double memory = bench::peakMemoryMiB(child.pid);
        bench::finish(child, true);
        std::filesystem::remove_all(dataDir);
        if (before < 0 || after < 0) {
            std::printf("idle CPU, %s: the program ended early\n", scene.c_str());
            failed = true;
            continue;
        }
        std::printf("idle CPU, %s: %.2f CPU-s over %.0f s on a settled table (target < 0.1 per 10 s); peak "
                    "memory %.0f MiB\n",
                    scene.c_str(), after - before, seconds, memory);
    }
    return failed ? 1 : 0;
}
