// SPDX-License-Identifier: MIT
// `ksfont estimate`: the length estimate of a text in a CAD font.
#ifndef KSFONT_ESTIMATE_COMMAND_H
#define KSFONT_ESTIMATE_COMMAND_H

namespace CLI {
class App;
}

void AddEstimateCommand(CLI::App& app);

#endif
