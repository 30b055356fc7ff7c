// Start-up as a player and a test run feel it:
//  - in a window (needs an X display, e.g. `Xvfb :77 & DISPLAY=:77`): the time from the exec to
//    the first picture on screen, read from the screen itself, so any program can be timed;
//  - `--headless --frames 1`: the CPU seconds of a whole run that builds the start scene.
// Prints the median of each. Usage:
//   bench_startup [--runs N] [--scene NAME] [-- PROGRAM ARGS...]
// With a program after "--" only its window figure is taken (for comparing other games).

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/RunChild.h"
#include "bench/ScreenWatch.h"

namespace {

// Lit pixels that make a picture: a tenth of a 540x960 window.
constexpr long picturePixels = 50000;
constexpr double giveUpSeconds = 30.0;

// Seconds from the exec to the first picture, or -1 when none came.
double firstPicture(bench::ScreenWatch& screen, const std::vector<std::string>& command) {
    screen.takeBaseline();
    bench::Child child = bench::start(command);
    double seconds = -1.0;
    for (;;) {
        double elapsed = std::chrono::duration<double>(bench::Clock::now() - child.started).count();
        if (screen.changedLitPixels() >= picturePixels) {
            seconds = std::chrono::duration<double>(bench::Clock::now() - child.started).count();
            break;
        }
        if (elapsed > giveUpSeconds) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    bench::finish(child, true);
    // The window must be gone before the next baseline.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    std::string scene = "solitaireScene";
    std::vector<std::string> other;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--scene" && i + 1 < argc) {
            scene = argv[++i];
        } else if (a == "--") {
            other.assign(argv + i + 1, argv + argc);
            break;
        } else {
            std::fprintf(stderr, "usage: bench_startup [--runs N] [--scene NAME] [-- PROGRAM ARGS...]\n");
            return 2;
        }
    }
    const std::string exe = CARDGAMES_EXE;
    auto dataDir = bench::freshDataDir("startup");

    bench::ScreenWatch screen;
    if (!screen.display()) {
        std::printf("first picture in a window: skipped (no X display; try `Xvfb :77 &` and DISPLAY=:77)\n");
    } else {
        std::vector<double> times;
        for (int r = 0; r < runs; ++r) {
            std::vector<std::string> command = other;
            if (command.empty()) {
                std::filesystem::remove_all(dataDir);
                command = {exe, "--data-dir", dataDir.string(), "--scene", scene};
            }
            double t = firstPicture(screen, command);
            if (t < 0) {
                std::printf("first picture in a window: none within %.0f s\n", giveUpSeconds);
                return 1;
            }
            times.push_back(t);
        }
        std::printf("first picture in a window: median %.3f s from exec over %d runs (target < 0.35 s)%s%s\n",
                    bench::median(times), runs, other.empty() ? "" : " for ", other.empty() ? "" : other[0].c_str());
    }
    if (!other.empty()) return 0;

    std::vector<double> cpu;
    for (int r = 0; r < runs; ++r) {
        std::filesystem::remove_all(dataDir);
        bench::Child child =
            bench::start({exe, "--headless", "--frames", "1", "--data-dir", dataDir.string(), "--scene", scene});
        double seconds = bench::finish(child);
        if (seconds < 0) {
            std::printf("--headless --frames 1: the run failed\n");
            return 1;
        }
        cpu.push_back(seconds);
    }
    std::printf("--headless --frames 1: median %.3f CPU-s over %d runs (target < 0.15 s)\n", bench::median(cpu),
                runs);
    std::filesystem::remove_all(dataDir);
    return 0;
}
