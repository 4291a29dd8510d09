// SPDX-License-Identifier: GPL-3.0-or-later
// How long the program takes from exec to its first painted frame, and how
// much memory it holds then, in two races:
//   1. against a bare Qt window of the same look with one label in the same
//      font, both in a plain session;
//   2. started as a GNOME session starts it (XDG_CURRENT_DESKTOP=GNOME, with
//      whatever platform theme Qt finds for it) against a plain start;
//   3. natively on a Wayland compositor (weston) against the same through
//      that compositor's XWayland, as a Wayland session offers both.
// Each race also counts the instructions either side takes to its first
// frame under callgrind, which repeat where wall times do not.
//
//   startup_race [PAIRS [PROGRAM [BARE]]]
//
// Runs its own Xvfb without a window manager, so nothing but the child paints,
// and its own session bus, so that every start finds the same bus and none
// forks dbus-launch. The root is black; a run ends when the window's green
// background shows at a point of the window that no control covers. The two
// sides take turns, so that whatever else the machine does falls on both alike.
// For the third race weston runs on that X server, filling its screen, and
// places each window where it likes: a run there ends when the green shows
// anywhere on the screen, as weston has composed it.

#include "tests/support/session_bus.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr int kDefaultPairs = 15;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// Both windows are 486 by 387 and centred on the screen.
constexpr int kWindowWidth = 486;
constexpr int kWindowHeight = 387;
// Left of the title label, above the frames: plain window background in the program.
constexpr int kBackgroundX = 8;
constexpr int kBackgroundY = 30;
constexpr unsigned kGreen[3] = {0, 192, 0};

constexpr auto kFirstFrameTimeout = 20s;
constexpr auto kFirstFrameTimeoutUnderCallgrind = 120s;
constexpr auto kShownBeforeTermination = 200ms;
constexpr auto kRootClearTimeout = 5s;
constexpr auto kCompositorStartTimeout = 60s;
// A window anywhere on a compositor's screen covers some point of this grid.
constexpr int kGridStep = 16;

double now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what);
}

[[noreturn]] void failSystem(const std::string& what)
{
    fail(what + ": " + std::strerror(errno));
}

// A pipe to a child, closed with this object.
struct Pipe {
    int read = -1;
    int write = -1;
    explicit Pipe(int flags)
    {
        int ends[2];
        if (pipe2(ends, flags) != 0)
            failSystem("pipe");
        read = ends[0];
        write = ends[1];
    }
    ~Pipe()
    {
        close(read);
        if (write >= 0)
            close(write);
    }
    void closeWrite()
    {
        close(write);
        write = -1;
    }
};

// An X server of our own on a free display, torn down with this object.
class VirtualScreen {
public:
    VirtualScreen()
    {
        Pipe displayNumber(0);
        server_ = fork();
        if (server_ < 0)
            failSystem("fork");
        if (server_ == 0) {
            const std::string fd = std::to_string(displayNumber.write);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO); // keymap compiler chatter
            const std::string size = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp", "-br",
                   "-s", "0", nullptr);
            _exit(127);
        }
        displayNumber.closeWrite();
        std::string number;
        char c;
        while (::read(displayNumber.read, &c, 1) == 1 && c != '\n')
            number += c;
        if (number.empty()) {
            stopServer();
            fail("Xvfb did not start (is the xvfb package installed?)");
        }
        name_ = ":" + number;
        display_ = XOpenDisplay(name_.c_str());
        if (!display_) {
            stopServer();
            fail("cannot open display " + name_);
        }
        green_ = pixelOf(kGreen);
        black_ = BlackPixel(display_, DefaultScreen(display_));
    }
    ~VirtualScreen()
    {
        XCloseDisplay(display_);
        stopServer();
    }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    const std::string& name() const { return name_; }

    unsigned long pixelAt(int x, int y) const
    {
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) {
            fail("XGetImage failed");
        }
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return pixel;
    }
    // Whether the pixel shows at any point of a grid over the whole screen.
    bool showsAnywhere(unsigned long pixel) const
    {
        XImage* image =
            XGetImage(display_, DefaultRootWindow(display_), 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
        if (!image)
            fail("XGetImage failed");
        bool found = false;
        for (int y = kGridStep / 2; y < kScreenHeight && !found; y += kGridStep)
            for (int x = kGridStep / 2; x < kScreenWidth && !found; x += kGridStep)
                found = XGetPixel(image, x, y) == pixel;
        XDestroyImage(image);
        return found;
    }
    unsigned long green() const { return green_; }
    unsigned long black() const { return black_; }

private:
    unsigned long pixelOf(const unsigned (&rgb)[3]) const
    {
        const Visual* visual = DefaultVisual(display_, DefaultScreen(display_));
        const unsigned long masks[3] = {visual->red_mask, visual->green_mask, visual->blue_mask};
        unsigned long pixel = 0;
        for (int i = 0; i < 3; ++i) {
            const int shift = std::countr_zero(masks[i]);
            const unsigned long top = masks[i] >> shift;
            pixel |= (rgb[i] * top / 255) << shift;
        }
        return pixel;
    }
    void stopServer()
    {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }

    pid_t server_ = -1;
    std::string name_;
    Display* display_ = nullptr;
    unsigned long green_ = 0;
    unsigned long black_ = 0;
};

struct Run {
    double firstFrameSeconds;
    long peakResidentKiB;
};

// Qt wants a private runtime folder and complains on every start without one.
class RuntimeDirectory {
public:
    RuntimeDirectory()
    {
        if (const char* given = std::getenv("XDG_RUNTIME_DIR"); given && *given) {
            path_ = given;
            return;
        }
        char pattern[] = "/tmp/startup_race-XXXXXX";
        if (!mkdtemp(pattern))
            failSystem("mkdtemp");
        path_ = pattern;
        owned_ = true;
    }
    ~RuntimeDirectory()
    {
        if (owned_) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    RuntimeDirectory(const RuntimeDirectory&) = delete;
    RuntimeDirectory& operator=(const RuntimeDirectory&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool owned_ = false;
};

// A plain session on our own screen and bus: no desktop named, no theme asked for.
std::vector<std::string> plainSession(const VirtualScreen& screen, const RuntimeDirectory& runtime,
                                      const SessionBus& bus)
{
    constexpr const char* replaced[] = {"DISPLAY=",
                                        "QT_QPA_PLATFORM",
                                        "WAYLAND_DISPLAY=",
                                        "XDG_RUNTIME_DIR=",
                                        "DBUS_SESSION_BUS_ADDRESS=",
                                        "XDG_CURRENT_DESKTOP=",
                                        "DESKTOP_SESSION=",
                                        "GTK_THEME=",
                                        "KDE_FULL_SESSION=",
                                        "QT_STYLE_OVERRIDE="};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (std::ranges::none_of(replaced, [&](const char* prefix) { return variable.starts_with(prefix); }))
            environment.push_back(variable);
    }
    environment.push_back("DISPLAY=" + screen.name());
    environment.push_back("QT_QPA_PLATFORM=xcb");
    environment.push_back("XDG_RUNTIME_DIR=" + runtime.path());
    environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus.address());
    return environment;
}

// Where a run looks for the window: at one point of a window centred on the
// bare X server, or anywhere on the screen of a compositor that places it.
enum class Placement { Centred, Anywhere };

// One side of a race: a program and the session it is started in.
struct Contender {
    std::string name;
    std::vector<std::string> command;
    std::vector<std::string> environment;
    Placement placement = Placement::Centred;
};

// Starts the program, returns its pid and the moment just before its exec.
// A quiet one writes nothing to the terminal.
std::pair<pid_t, double> start(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                               bool quiet = false)
{
    std::vector<char*> envp;
    for (const std::string& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string& program = command.front();

    Pipe started(O_CLOEXEC);
    const pid_t child = fork();
    if (child < 0)
        failSystem("fork");
    if (child == 0) {
        if (quiet) {
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        const double t = now();
        if (write(started.write, &t, sizeof t) != sizeof t)
            _exit(126);
        execvpe(program.c_str(), argv.data(), envp.data());
        const int error = errno;
        if (write(started.write, &error, sizeof error) != sizeof error)
            _exit(126);
        _exit(127);
    }
    started.closeWrite();
    double startedAt = 0;
    if (read(started.read, &startedAt, sizeof startedAt) != sizeof startedAt)
        fail("the child did not start");
    int execError = 0;
    if (read(started.read, &execError, sizeof execError) == sizeof execError) {
        waitpid(child, nullptr, 0);
        errno = execError;
        failSystem("cannot run " + program);
    }
    return {child, startedAt};
}

bool groundShows(const VirtualScreen& screen, Placement placement)
{
    if (placement == Placement::Anywhere)
        return screen.showsAnywhere(screen.green());
    const int x = (kScreenWidth - kWindowWidth) / 2 + kBackgroundX;
    const int y = (kScreenHeight - kWindowHeight) / 2 + kBackgroundY;
    return screen.pixelAt(x, y) == screen.green();
}

// The last window is gone: its ground shows nowhere any more.
void waitUntilGroundIsGone(const VirtualScreen& screen, Placement placement)
{
    const double deadline = now() + std::chrono::duration<double>(kRootClearTimeout).count();
    while (groundShows(screen, placement)) {
        if (now() > deadline)
            fail("the last window's ground does not leave the screen");
        std::this_thread::sleep_for(1ms);
    }
}

Run measure(const VirtualScreen& screen, const std::vector<std::string>& command,
            const std::vector<std::string>& environment, Placement placement,
            std::chrono::seconds timeout = kFirstFrameTimeout)
{
    waitUntilGroundIsGone(screen, placement);

    const std::string& program = command.front();
    const auto [child, startedAt] = start(command, environment);
    const double deadline = startedAt + std::chrono::duration<double>(timeout).count();
    double firstFrame = 0;
    for (;;) {
        if (groundShows(screen, placement)) {
            firstFrame = now() - startedAt;
            break;
        }
        if (waitpid(child, nullptr, WNOHANG) == child)
            fail(program + " ended before it showed its window");
        if (now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            fail(program + " showed no window in time");
        }
    }

    std::this_thread::sleep_for(kShownBeforeTermination);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        failSystem("wait4");
    return {firstFrame, usage.ru_maxrss};
}

// weston on the X server, filling its screen, with an XWayland of its own;
// stopped with this object.
class Compositor {
public:
    Compositor(const VirtualScreen& screen, const RuntimeDirectory& runtime)
        : socket_("startup-race-wayland-" + std::to_string(getpid()))
        , log_(runtime.path() + "/" + socket_ + ".log")
    {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry)
            if (!std::string_view(*entry).starts_with("WAYLAND_DISPLAY=")
                && !std::string_view(*entry).starts_with("DISPLAY=")
                && !std::string_view(*entry).starts_with("XDG_RUNTIME_DIR="))
                environment.push_back(*entry);
        environment.push_back("DISPLAY=" + screen.name());
        environment.push_back("XDG_RUNTIME_DIR=" + runtime.path());
        const std::string size[2] = {std::to_string(kScreenWidth), std::to_string(kScreenHeight)};
        pid_ = start({"weston", "--backend=x11-backend.so", "--use-pixman", "--width=" + size[0], "--height=" + size[1],
                      "--socket=" + socket_, "--idle-time=0", "--xwayland", "--log=" + log_},
                     environment, true) // its XWayland's chatter
                   .first;
        const double deadline = now() + std::chrono::duration<double>(kCompositorStartTimeout).count();
        while (!std::filesystem::exists(runtime.path() + "/" + socket_) || (xDisplay_ = xwaylandDisplay()).empty()) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                fail("weston ended at start; see its log, " + log_);
            }
            if (now() > deadline) {
                stop();
                fail("weston did not start with XWayland in time (are the weston and xwayland packages installed?)");
            }
            std::this_thread::sleep_for(10ms);
        }
    }
    ~Compositor()
    {
        stop();
        std::error_code ignored;
        std::filesystem::remove(log_, ignored);
    }
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    const std::string& socket() const { return socket_; }
    const std::string& xDisplay() const { return xDisplay_; }

private:
    std::string xwaylandDisplay() const
    {
        std::ifstream file(log_);
        const std::string said = "xserver listening on display ";
        for (std::string line; std::getline(file, line);)
            if (const auto at = line.find(said); at != std::string::npos)
                return line.substr(at + said.size());
        return {};
    }
    void stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    std::string socket_;
    std::string log_;
    std::string xDisplay_;
    pid_t pid_ = -1;
};

// A Wayland session as the compositor gives it: both its display and its
// XWayland's named, the window system left to the program, or X11 chosen.
std::vector<std::string> waylandSession(std::vector<std::string> environment, const Compositor& compositor,
                                        bool throughXWayland)
{
    std::erase_if(environment, [](const std::string& variable) {
        return variable.starts_with("DISPLAY=") || variable.starts_with("QT_QPA_PLATFORM=");
    });
    environment.push_back("DISPLAY=" + compositor.xDisplay());
    environment.push_back("WAYLAND_DISPLAY=" + compositor.socket());
    environment.push_back("XDG_SESSION_TYPE=wayland");
    if (throughXWayland)
        environment.push_back("QT_QPA_PLATFORM=xcb");
    return environment;
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Series {
    std::vector<double> milliseconds;
    std::vector<double> mebibytes;
    void add(const Run& run)
    {
        milliseconds.push_back(run.firstFrameSeconds * 1e3);
        mebibytes.push_back(double(run.peakResidentKiB) / 1024);
    }
};

void print(const std::string& label, const Contender& who, const Run& run)
{
    std::printf("%-8s %-14s first frame %8.1f ms   peak resident %7.1f MiB\n", label.c_str(), who.name.c_str(),
                run.firstFrameSeconds * 1e3, double(run.peakResidentKiB) / 1024);
}

// Instructions from exec to the first frame and the short idle after it,
// counted by callgrind into a file of the runtime folder.
long long countInstructions(const VirtualScreen& screen, const RuntimeDirectory& runtime, const Contender& who)
{
    const std::string counts = runtime.path() + "/callgrind.out";
    std::vector<std::string> command = {"valgrind", "--tool=callgrind", "--log-file=/dev/null",
                                        "--callgrind-out-file=" + counts};
    command.insert(command.end(), who.command.begin(), who.command.end());
    measure(screen, command, who.environment, who.placement, kFirstFrameTimeoutUnderCallgrind);
    std::ifstream file(counts);
    std::string line;
    long long instructions = -1;
    while (std::getline(file, line))
        if (line.starts_with("summary: "))
            instructions = std::atoll(line.c_str() + 9);
    std::filesystem::remove(counts);
    if (instructions < 0)
        fail("callgrind counted nothing for " + who.name + " (is the valgrind package installed?)");
    return instructions;
}

// The two sides take turns, after one uncounted start of each, which reads
// the libraries and fonts from disk.
void race(const VirtualScreen& screen, const RuntimeDirectory& runtime, const Contender& first, const Contender& second,
          int pairs)
{
    print("warm-up", first, measure(screen, first.command, first.environment, first.placement));
    print("warm-up", second, measure(screen, second.command, second.environment, second.placement));

    Series firstRuns, secondRuns;
    for (int pair = 1; pair <= pairs; ++pair) {
        const std::string label = "pair " + std::to_string(pair);
        for (auto [who, series] : {std::pair{&first, &firstRuns}, std::pair{&second, &secondRuns}}) {
            const Run run = measure(screen, who->command, who->environment, who->placement);
            print(label, *who, run);
            series->add(run);
        }
        std::fflush(stdout);
    }

    const double firstTime = median(firstRuns.milliseconds), secondTime = median(secondRuns.milliseconds);
    const double firstMemory = median(firstRuns.mebibytes), secondMemory = median(secondRuns.mebibytes);
    std::printf("\nmedian of %d runs each\n", pairs);
    std::printf("  %-14s first frame %8.1f ms   peak resident %7.1f MiB\n", first.name.c_str(), firstTime, firstMemory);
    std::printf("  %-14s first frame %8.1f ms   peak resident %7.1f MiB\n", second.name.c_str(), secondTime,
                secondMemory);
    std::fflush(stdout);
    const long long firstInstructions = countInstructions(screen, runtime, first);
    const long long secondInstructions = countInstructions(screen, runtime, second);
    std::printf("instructions to the first frame (callgrind): %s %.1f M, %s %.1f M\n", first.name.c_str(),
                double(firstInstructions) / 1e6, second.name.c_str(), double(secondInstructions) / 1e6);
    std::printf("%s / %s, of the medians: time %.2f   memory %.2f   instructions %.2f\n\n", first.name.c_str(),
                second.name.c_str(), firstTime / secondTime, firstMemory / secondMemory,
                double(firstInstructions) / double(secondInstructions));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        const int pairs = argc > 1 ? std::atoi(argv[1]) : kDefaultPairs;
        const std::string program = argc > 2 ? argv[2] : LOGIC_FUNCTIONS_PROGRAM;
        const std::string bare = argc > 3 ? argv[3] : BARE_WINDOW_PROGRAM;
        if (pairs < 1) {
            std::fprintf(stderr, "usage: %s [PAIRS [PROGRAM [BARE]]]\n", argv[0]);
            return 2;
        }

        const VirtualScreen screen;
        const RuntimeDirectory runtime;
        const SessionBus bus;
        if (bus.address().empty())
            throw std::runtime_error(bus.error());
        const std::vector<std::string> plain = plainSession(screen, runtime, bus);
        std::vector<std::string> gnome = plain;
        gnome.push_back("XDG_CURRENT_DESKTOP=GNOME");
        std::printf("Xvfb on %s, session bus %s\n\n", screen.name().c_str(), bus.address().c_str());

        std::printf("Race 1: the program against a bare window with one label, in a plain session\n");
        race(screen, runtime, {"program", {program}, plain}, {"bare", {bare}, plain}, pairs);

        std::printf("Race 2: the program in a GNOME session (XDG_CURRENT_DESKTOP=GNOME%s) against a plain start\n",
                    std::filesystem::exists(GTK_PLATFORM_THEME) ? ", GTK platform theme installed"
                                                                : "; no GTK platform theme installed");
        race(screen, runtime, {"GNOME", {program}, gnome}, {"plain", {program}, plain}, pairs);

        const Compositor weston(screen, runtime);
        std::printf("Race 3: the program natively on weston (Wayland display %s) against the same through its "
                    "XWayland (%s)\n",
                    weston.socket().c_str(), weston.xDisplay().c_str());
        race(screen, runtime, {"Wayland", {program}, waylandSession(plain, weston, false), Placement::Anywhere},
             {"XWayland", {program}, waylandSession(plain, weston, true), Placement::Anywhere}, pairs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_race: %s\n", error.what());
        return 1;
    }
    return 0;
}
