// SPDX-License-Identifier: MIT
// Files that only some systems can make, for the tests of how the library
// refuses them.
#ifndef KS_TEST_SUPPORT_FIFOS_AND_LINKS_H
#define KS_TEST_SUPPORT_FIFOS_AND_LINKS_H

#include <string>

// A FIFO at `path`; false where the system makes none by a path (Windows).
bool MakeFifo(const std::string& path);

// A symbolic link at `link` to `target`; false where it cannot be made
// (Windows, where it takes a privilege).
bool MakeSymlink(const std::string& target, const std::string& link);

#endif
