// SPDX-License-Identifier: MIT
// `ksfont find`: how the library resolves one CAD font name.
#ifndef KSFONT_FIND_COMMAND_H
#define KSFONT_FIND_COMMAND_H

namespace CLI {
class App;
}

void AddFindCommand(CLI::App& app);

#endif
