// SPDX-License-Identifier: MIT
#include "support/fifos_and_links.h"

// Creates nothing; false tells the caller that no fifo exists.
bool MakeFifo(const std::string&) { return false; }

bool MakeSymlink(const std::string&, const std::string&) { return false; }
