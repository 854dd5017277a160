// SPDX-License-Identifier: MIT
#include "support/fifos_and_links.h"

#include <sys/stat.h>
#include <unistd.h>

// An existing file at the path makes mkfifo fail, so the result is false.
bool MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

bool MakeSymlink(const std::string& target, const std::string& link) {
    return symlink(target.c_str(), link.c_str()) == 0;
}
