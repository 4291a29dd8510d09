// SPDX-License-Identifier: GPL-3.0-or-later
// Proof that the sanitized build reports what it should: each case commits
// one fault on purpose, and the test passes only when the report appears.
//
//   sanitizers-are-on overflow | signed-overflow

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    volatile int index = 4; // volatile: the compiler cannot see the fault coming
    if (std::strcmp(argv[1], "overflow") == 0) {
        auto values = std::make_unique<int[]>(4);
        return values[index];
    }
    if (std::strcmp(argv[1], "signed-overflow") == 0) {
        volatile int large = std::numeric_limits<int>::max();
        return large + index > 0 ? 0 : 1;
    }
    return 2;
}
