// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/session_bus.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

std::string failure(const char* call)
{
    return std::string(call) + ": " + std::strerror(errno);
}

// As the shell tests' stop_pid: a daemon that ignores SIGTERM for two seconds is killed.
void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 20; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

SessionBus::SessionBus()
{
    std::string folder = (std::filesystem::temp_directory_path() / "session-bus-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        error_ = failure("mkdtemp");
        return;
    }
    folder_ = folder;

    // The daemon writes its address into the pipe's one end, whose number
    // is its argument; the other end is closed in it.
    int ends[2];
    if (pipe(ends) != 0 || fcntl(ends[0], F_SETFD, FD_CLOEXEC) != 0) {
        error_ = failure("pipe");
        return;
    }
    // Built before the fork: the child of a program with threads may only exec.
    const std::string printAddress = "--print-address=" + std::to_string(ends[1]);
    const std::string configFile = std::string("--config-file=") + SESSION_BUS_CONFIG;
    const std::string address = "--address=unix:dir=" + folder_;
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    daemon_ = fork();
    if (daemon_ < 0) {
        error_ = failure("fork");
        close(ends[0]);
        close(ends[1]);
        close(devNull);
        return;
    }
    if (daemon_ == 0) {
        if (devNull >= 0)
            dup2(devNull, STDERR_FILENO); // complaints about its file limit
        execl(DBUS_DAEMON, DBUS_DAEMON, "--nofork", printAddress.c_str(), configFile.c_str(), address.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(devNull);
    close(ends[1]);
    char c = 0;
    while (read(ends[0], &c, 1) == 1 && c != '\n')
        address_ += c;
    close(ends[0]);
    if (address_.empty() || c != '\n') {
        address_.clear();
        error_ = std::string(DBUS_DAEMON) + " did not start (is the dbus-daemon package installed?)";
    }
}

SessionBus::~SessionBus()
{
    if (daemon_ > 0)
        stop(daemon_);
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}
