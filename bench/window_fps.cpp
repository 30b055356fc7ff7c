// How smoothly a window moves: the pictures it puts on screen each second while Klondike deals
// and while a card is dragged round in circles, and the share of a core it spends meanwhile,
// the program held to one core. Pictures are counted from the screen (X DAMAGE on the root
// window: every put of pixels into the window is seen, however the program draws), so any
// program is timed alike; the drag is played with XTest as a mouse would. The pointer moves,
// so use a display that nobody else is working on (`Xvfb :77 & DISPLAY=:77`). Usage:
//   bench_window_fps [--cpu N] [--at X,Y] [-- PROGRAM ARGS...]
// --cpu picks the core (default: the last one this process may use); --at is the point pressed
// for the drag, as fractions of the window's width and height (default: the face-up card of
// the first table pile of our Klondike's deal with seed 7). With a program after "--" that
// program is measured instead.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <sched.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bench/RunChild.h"
#include "bench/ScreenWatch.h"

namespace {

using bench::Clock;

constexpr double target = 60.0;
// Klondike deals its 28 cards 0.05 s apart from a second after its first frame, and the table
// is still until then; counting from the first picture that follows the first one keeps the
// whole phase inside the deal.
constexpr double dealSeconds = 1.4;
constexpr double dragSeconds = 2.0;
constexpr double dragTurnsPerSecond = 1.0;
constexpr double giveUpSeconds = 30.0;
// Nothing on screen for this long: the deal and its flights are over.
constexpr double settledSeconds = 0.5;

Clock::duration seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    bool intersects(const XRectangle& r) const {
        return r.x < x + width && x < r.x + r.width && r.y < y + height && y < r.y + r.height;
    }
};

// Windows vanish between a look-up and its use (the program's own start-up windows, others'
// windows on the display); such a failed request is answered by nothing, not by an exit.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The pictures put into one window: each damage notice reports the screen going from untouched
// to touched, and taking the damage away after each notice makes the next present notify anew,
// so one notice is one present.
class Presents {
public:
    // `eventBase`: the display's first DAMAGE event number.
    Presents(Display* display, int eventBase) : display_(display), eventBase_(eventBase) {
        root_ = DefaultRootWindow(display_);
        damage_ = XDamageCreate(display_, root_, XDamageReportNonEmpty);
        parts_ = XFixesCreateRegion(display_, nullptr, 0);
        XSync(display_, False);
    }
    ~Presents() {
        XFixesDestroyRegion(display_, parts_);
        XDamageDestroy(display_, damage_);
    }
    Presents(const Presents&) = delete;
    Presents& operator=(const Presents&) = delete;

    // The extent of the next damage anywhere on screen, or none by the deadline.
    std::optional<XRectangle> next(Clock::time_point deadline) {
        for (;;) {
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type != eventBase_ + XDamageNotify) continue;
                XDamageSubtract(display_, damage_, None, parts_);
                int count = 0;
                XRectangle bounds{};
                if (XRectangle* rects = XFixesFetchRegionAndBounds(display_, parts_, &count, &bounds))
                    XFree(rects);
                if (count > 0) return bounds;
            }
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return std::nullopt;
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::min<long long>(left, 20)));
        }
    }

    // The next present into `window` (other windows' pictures are passed over), by the deadline.
    bool nextIn(const Box& window, Clock::time_point deadline) {
        while (auto damage = next(deadline))
            if (window.intersects(*damage)) return true;
        return false;
    }

    // Presents into `window` until the deadline.
    int countIn(const Box& window, Clock::time_point deadline) {
        int count = 0;
        while (nextIn(window, deadline)) ++count;
        return count;
    }

private:
    Display* display_;
    int eventBase_;
    Window root_;
    Damage damage_;
    XserverRegion parts_;
};

std::set<Window> topWindows(Display* display) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::set<Window> out;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return out;
    out.insert(children, children + count);
    if (children) XFree(children);
    return out;
}

std::optional<pid_t> windowPid(Display* display, Window window) {
    Atom atom = XInternAtom(display, "_NET_WM_PID", True);
    if (atom == None) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, atom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) != Success)
        return std::nullopt;
    std::optional<pid_t> pid;
    if (data && format == 32 && items == 1) pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

std::optional<Box> boxOf(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    Box box{0, 0, attributes.width, attributes.height};
    Window child = 0;
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &box.x, &box.y, &child))
        return std::nullopt;
    return box;
}

// The program's window: a shown top-level window that was not there before it started, the
// one that names its process when one does, else the largest.
std::optional<std::pair<Window, Box>> findWindow(Display* display, const std::set<Window>& before,
                                                 pid_t pid) {
    std::optional<std::pair<Window, Box>> best;
    bool bestNamesPid = false;
    for (Window w : topWindows(display)) {
        if (before.count(w)) continue;
        auto box = boxOf(display, w);
        if (!box || box->width * box->height < 10000) continue;
        bool namesPid = windowPid(display, w) == pid;
        if (!best || (namesPid && !bestNamesPid) ||
            (namesPid == bestNamesPid &&
             box->width * box->height > best->second.width * best->second.height)) {
            best = std::pair{w, *box};
            bestNamesPid = namesPid;
        }
    }
    return best;
}

struct Phase {
    int frames = 0;
    double seconds = 0.0;
    double cpu = 0.0;  // CPU seconds of the program over the phase
};

void print(const char* name, const Phase& p, int cpuIndex, const std::string& other) {
    std::printf(
        "window frames, %s: %.1f fps over %.2f s, %.2f of one core (CPU %d) (target %.0f fps on one "
        "core)%s%s\n",
        name, p.seconds > 0 ? p.frames / p.seconds : 0.0, p.seconds, p.seconds > 0 ? p.cpu / p.seconds : 0.0,
        cpuIndex, target, other.empty() ? "" : " for ", other.c_str());
}

// Starts the program held to `cpu` from its first instruction: the mask is set around the fork,
// so the child and every thread it makes inherit it; this process then keeps off that core
// where it can, so its own looking does not take the program's time.
bench::Child startOnCpu(const std::vector<std::string>& command, int cpu) {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    sched_getaffinity(0, sizeof mine, &mine);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) {
        std::perror("sched_setaffinity");
        std::exit(1);
    }
    bench::Child child = bench::start(command);
    cpu_set_t rest = mine;
    CPU_CLR(cpu, &rest);
    sched_setaffinity(0, sizeof(cpu_set_t), CPU_COUNT(&rest) > 0 ? &rest : &mine);
    return child;
}

bool running(pid_t pid) { return bench::cpuSeconds(pid) >= 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

}  // namespace

int main(int argc, char** argv) {
    int cpu = -1;
    double atX = 40.0 / 540.0, atY = 300.0 / 960.0;
    std::vector<std::string> other;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--cpu" && i + 1 < argc) {
            cpu = std::atoi(argv[++i]);
        } else if (a == "--at" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%lf,%lf", &atX, &atY) != 2) {
                std::fprintf(stderr, "bench_window_fps: --at takes X,Y (fractions of the window)\n");
                return 2;
            }
        } else if (a == "--") {
            other.assign(argv + i + 1, argv + argc);
            break;
        } else {
            std::fprintf(stderr, "usage: bench_window_fps [--cpu N] [--at X,Y] [-- PROGRAM ARGS...]\n");
            return 2;
        }
    }
    if (!std::getenv("DISPLAY")) {
        std::printf("window frames: skipped (no X display; try `Xvfb :77 &` and DISPLAY=:77)\n");
        return 0;
    }
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    if (cpu < 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &allowed)) cpu = c;
    if (cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, &allowed)) {
        std::fprintf(stderr, "bench_window_fps: CPU %d is not one this process may use\n", cpu);
        return 2;
    }

    bench::ScreenWatch screen;
    std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(nullptr), XCloseDisplay);
    Display* display = connection.get();
    if (!display || !screen.display()) {
        std::printf("window frames: cannot open the display %s\n", std::getenv("DISPLAY"));
        return 1;
    }
    XSetErrorHandler(ignoreXError);
    int damageEvent = 0, damageError = 0, xtestEvent = 0, xtestError = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XTestQueryExtension(display, &xtestEvent, &xtestError, &major, &minor)) {
        std::printf("window frames: the display lacks the DAMAGE or XTEST extension\n");
        return 1;
    }

    auto dataDir = bench::freshDataDir("fps");
    std::vector<std::string> command = other;
    if (command.empty())
        command = {CARDGAMES_EXE, "--data-dir", dataDir.string(), "--scene", "solitaireScene", "--seed", "7"};
    const std::set<Window> before = topWindows(display);
    screen.takeBaseline();
    Presents presents(display, damageEvent);
    bench::Child child = startOnCpu(command, cpu);
    auto fail = [&](const char* why) {
        std::printf("window frames: %s\n", why);
        bench::finish(child, true);
        std::filesystem::remove_all(dataDir);
        return 1;
    };

    // The window, then its first picture: a tenth of it lit where the screen was dark before.
    std::optional<std::pair<Window, Box>> window;
    const auto giveUp = child.started + seconds(giveUpSeconds);
    for (;;) {
        auto damage = presents.next(giveUp);
        if (!damage) return fail("no picture from the program");
        if (!running(child.pid)) return fail("the program ended early");
        if (!window) window = findWindow(display, before, child.pid);
        if (window && window->second.intersects(*damage) &&
            screen.changedLitPixels() >= window->second.width * window->second.height / 10)
            break;
    }
    const Box box = window->second;
    // On top, so its pictures are not hidden under another window's and the pointer lands on it.
    XRaiseWindow(display, window->first);
    XFlush(display);

    auto phase = [&](double length, auto&& during) {
        Phase p;
        auto start = Clock::now();
        double cpuBefore = bench::cpuSeconds(child.pid);
        p.frames = during(start + seconds(length));
        p.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        p.cpu = bench::cpuSeconds(child.pid) - cpuBefore;
        return p;
    };

    if (!presents.nextIn(box, Clock::now() + std::chrono::seconds(10)))
        return fail("nothing moved after the first picture");
    Phase deal = phase(dealSeconds, [&](Clock::time_point end) { return presents.countIn(box, end); });

    auto settled = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < settled && presents.nextIn(box, Clock::now() + seconds(settledSeconds))) {}
    if (!running(child.pid)) return fail("the program ended early");

    // The card is pressed, then led round a circle that starts and ends where it was pressed.
    const int screenNumber = DefaultScreen(display);
    const double pressX = box.x + atX * box.width, pressY = box.y + atY * box.height;
    const double radius = 0.15 * box.width;
    auto moveTo = [&](double x, double y) {
        XTestFakeMotionEvent(display, screenNumber, static_cast<int>(std::lround(x)),
                             static_cast<int>(std::lround(y)), CurrentTime);
        XFlush(display);
    };
    moveTo(pressX, pressY);
    presents.countIn(box, Clock::now() + std::chrono::milliseconds(200));
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    presents.countIn(box, Clock::now() + std::chrono::milliseconds(100));
    Phase drag = phase(dragSeconds, [&](Clock::time_point end) {
        int frames = 0;
        const auto start = Clock::now();
        const auto step = seconds(1.0 / target);
        for (auto at = start + step; at <= end; at += step) {
            frames += presents.countIn(box, at);
            double angle = 2.0 * std::numbers::pi * dragTurnsPerSecond *
                           std::chrono::duration<double>(at - start).count();
            moveTo(pressX + radius * (1.0 - std::cos(angle)), pressY + radius * std::sin(angle));
        }
        return frames + presents.countIn(box, end);
    });
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    bool alive = running(child.pid);

    bench::finish(child, true);
    std::filesystem::remove_all(dataDir);
    if (!alive) {
        std::printf("window frames: the program ended early\n");
        return 1;
    }
    const std::string name = other.empty() ? "" : other[0];
    print(other.empty() ? "Klondike's deal" : "from the first motion", deal, cpu, name);
    print("a card dragged in circles", drag, cpu, name);
    return 0;
}
