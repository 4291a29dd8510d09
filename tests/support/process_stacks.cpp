// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/process_stacks.h"

#include <cstdio>
#include <cstdlib>
#include <string>

void printProcessStacks(std::int64_t pid)
{
    // What the test has written so far comes before the stacks.
    std::fflush(stdout);
    std::fflush(stderr);
    const std::string command = "'" PRINT_STACKS "' " + std::to_string(pid) + " >&2";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "%s could not be run\n", PRINT_STACKS);
}
