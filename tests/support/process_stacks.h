// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Prints the threads of the process with the given id and their stacks on the
// standard error (print_stacks.sh), for a test that gives up waiting on it:
// the failure then says where the program was.
void printProcessStacks(std::int64_t pid);
