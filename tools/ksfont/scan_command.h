// SPDX-License-Identifier: MIT
// `ksfont scan`: what registration makes of font files, face by face, and
// why it refuses the ones it refuses.
#ifndef KSFONT_SCAN_COMMAND_H
#define KSFONT_SCAN_COMMAND_H

namespace CLI {
class App;
}

void AddScanCommand(CLI::App& app);

#endif
