// SPDX-License-Identifier: MIT
// What ksfont uses when no option says otherwise.
#ifndef KSFONT_DEFAULTS_H
#define KSFONT_DEFAULTS_H

#include <string>
#include <vector>

// The sample data font file beside the program (build tree) or in the
// installed data folder; empty when neither is there.
std::string DefaultDataFontFile();

#endif
