// SPDX-License-Identifier: MIT
// `ksfont families`: the family table of a font set.
#ifndef KSFONT_FAMILIES_COMMAND_H
#define KSFONT_FAMILIES_COMMAND_H

namespace CLI {
class App;
}

void AddFamiliesCommand(CLI::App& app);

#endif
