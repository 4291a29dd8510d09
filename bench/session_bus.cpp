// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_bus.h"

#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

// Writes a bus configuration into the folder, forks dbus-daemon on it and reads the address it
// prints through a pipe; the destructor ends that child.
SessionBus::SessionBus(const std::string& folder)
{
    const std::string config = folder + "/session.conf";
    // The temporary stream closes with this statement, so the file is written out before the fork.
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig><type>session</type><listen>unix:dir="
                          << folder
                          << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                             "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                             "<allow own=\"*\"/></policy></busconfig>\n";

    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    daemon_ = fork();
    if (daemon_ < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (daemon_ == 0) {
        close(ends[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDERR_FILENO); // complaints about its file limit
        // The descriptor stays open across exec, as pipe() sets no close-on-exec flag.
        const std::string printAddress = "--print-address=" + std::to_string(ends[1]);
        const std::string configFile = "--config-file=" + config;
        execlp("dbus-daemon", "dbus-daemon", "--nofork", printAddress.c_str(), configFile.c_str(), nullptr);
        _exit(127);
    }
    // With this copy open, the read below would never see end of file if the daemon died silently.
    close(ends[1]);
    char c;
    while (read(ends[0], &c, 1) == 1 && c != '\n')
        address_ += c;
    close(ends[0]);
    // Nothing arrives if exec fails, for example; the child is reaped here because a throwing
    // constructor runs no destructor.
    if (address_.empty()) {
        kill(daemon_, SIGTERM);
        waitpid(daemon_, nullptr, 0);
        throw std::runtime_error("dbus-daemon did not start (is the dbus-daemon package installed?)");
    }
}

SessionBus::~SessionBus()
{
    kill(daemon_, SIGTERM);
    // Reaps the child, so no zombie is left.
    waitpid(daemon_, nullptr, 0);
}
