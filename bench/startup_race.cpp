// SPDX-License-Identifier: GPL-3.0-or-later
// How long the program takes from exec to its first painted frame, and how
// much memory it holds then, next to a bare Qt window of the same look.
//
//   startup_race [PAIRS [PROGRAM [BARE]]]
//
// Runs its own Xvfb without a window manager, so nothing but the child paints.
// The root is black; a run ends when the window's green background shows at a
// point of the window that no control covers. The two programs take turns, so
// that whatever else the machine does falls on both alike.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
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
constexpr auto kShownBeforeTermination = 200ms;
constexpr auto kRootClearTimeout = 5s;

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
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp",
                   "-br", "-s", "0", nullptr);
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

std::vector<std::string> childEnvironment(const VirtualScreen& screen, const RuntimeDirectory& runtime)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (!variable.starts_with("DISPLAY=") && !variable.starts_with("QT_QPA_PLATFORM=")
            && !variable.starts_with("WAYLAND_DISPLAY=") && !variable.starts_with("XDG_RUNTIME_DIR="))
            environment.push_back(variable);
    }
    environment.push_back("DISPLAY=" + screen.name());
    environment.push_back("QT_QPA_PLATFORM=xcb");
    environment.push_back("XDG_RUNTIME_DIR=" + runtime.path());
    return environment;
}

// Starts the program, returns its pid and the moment just before its exec.
std::pair<pid_t, double> start(const std::string& program, const std::vector<std::string>& environment)
{
    std::vector<char*> envp;
    for (const std::string& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

    Pipe started(O_CLOEXEC);
    const pid_t child = fork();
    if (child < 0)
        failSystem("fork");
    if (child == 0) {
        const double t = now();
        if (write(started.write, &t, sizeof t) != sizeof t)
            _exit(126);
        execve(program.c_str(), argv, envp.data());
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

// The last window is gone and the server shows the bare root there again.
void waitUntilRootIsClear(const VirtualScreen& screen, int x, int y)
{
    const double deadline = now() + std::chrono::duration<double>(kRootClearTimeout).count();
    while (screen.pixelAt(x, y) != screen.black()) {
        if (now() > deadline)
            fail("the screen does not turn black where the last window was");
        std::this_thread::sleep_for(1ms);
    }
}

Run measure(const VirtualScreen& screen, const std::string& program, const std::vector<std::string>& environment)
{
    const int x = (kScreenWidth - kWindowWidth) / 2 + kBackgroundX;
    const int y = (kScreenHeight - kWindowHeight) / 2 + kBackgroundY;
    waitUntilRootIsClear(screen, x, y);

    const auto [child, startedAt] = start(program, environment);
    const double deadline = startedAt + std::chrono::duration<double>(kFirstFrameTimeout).count();
    double firstFrame = 0;
    for (;;) {
        if (screen.pixelAt(x, y) == screen.green()) {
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

void print(const char* label, const char* who, const Run& run)
{
    std::printf("%-8s %-8s first frame %8.1f ms   peak resident %7.1f MiB\n", label, who,
                run.firstFrameSeconds * 1e3, double(run.peakResidentKiB) / 1024);
}

void printSummary(const Series& program, const Series& bare)
{
    std::vector<double> timeRatios, memoryRatios;
    for (std::size_t i = 0; i < program.milliseconds.size(); ++i) {
        timeRatios.push_back(program.milliseconds[i] / bare.milliseconds[i]);
        memoryRatios.push_back(program.mebibytes[i] / bare.mebibytes[i]);
    }
    const double programTime = median(program.milliseconds), bareTime = median(bare.milliseconds);
    const double programMemory = median(program.mebibytes), bareMemory = median(bare.mebibytes);
    std::printf("\nmedian of %zu runs each\n", program.milliseconds.size());
    std::printf("  program  first frame %8.1f ms   peak resident %7.1f MiB\n", programTime, programMemory);
    std::printf("  bare     first frame %8.1f ms   peak resident %7.1f MiB\n", bareTime, bareMemory);
    std::printf("program / bare, of the medians:     time %.2f   memory %.2f\n", programTime / bareTime,
                programMemory / bareMemory);
    std::printf("program / bare, median of the pairs: time %.2f   memory %.2f\n", median(timeRatios),
                median(memoryRatios));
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
        const std::vector<std::string> environment = childEnvironment(screen, runtime);
        std::printf("Xvfb on %s; program %s, bare window %s\n", screen.name().c_str(), program.c_str(), bare.c_str());

        // The first start of each reads the libraries and fonts from disk; it is not counted.
        print("warm-up", "program", measure(screen, program, environment));
        print("warm-up", "bare", measure(screen, bare, environment));

        Series programRuns, bareRuns;
        for (int pair = 1; pair <= pairs; ++pair) {
            const std::string label = "pair " + std::to_string(pair);
            const Run programRun = measure(screen, program, environment);
            print(label.c_str(), "program", programRun);
            programRuns.add(programRun);
            const Run bareRun = measure(screen, bare, environment);
            print(label.c_str(), "bare", bareRun);
            bareRuns.add(bareRun);
            std::fflush(stdout);
        }
        printSummary(programRuns, bareRuns);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_race: %s\n", error.what());
        return 1;
    }
    return 0;
}
