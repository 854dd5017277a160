// SPDX-License-Identifier: MIT
// `ksfont sheet`: a demo sheet of families, modes, decorations and CAD names.
#ifndef KSFONT_SHEET_COMMAND_H
#define KSFONT_SHEET_COMMAND_H

namespace CLI {
class App;
}

void AddSheetCommand(CLI::App& app);

#endif
