// SPDX-License-Identifier: MIT
#include "support/special_files.h"

// Creates nothing and answers false, as does MakeSymlink below.
bool MakeFifo(const std::string&) { return false; }

bool MakeSymlink(const std::string&, const std::string&) { return false; }
