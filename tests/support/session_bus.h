// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>

// A private D-Bus session bus in a folder of its own, stopped and removed with
// this object: what a desktop session offers a program, without anything that
// could outlive the test. It starts no services (session-bus.conf).
class SessionBus {
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // Empty when the bus did not start; error() then says why.
    const std::string& address() const { return address_; }
    const std::string& error() const { return error_; }

private:
    std::string folder_;
    pid_t daemon_ = -1;
    std::string address_;
    std::string error_;
};
