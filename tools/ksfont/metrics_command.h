// SPDX-License-Identifier: MIT
// `ksfont metrics`: what the library measures for a font and a text.
#ifndef KSFONT_METRICS_COMMAND_H
#define KSFONT_METRICS_COMMAND_H

namespace CLI {
class App;
}

void AddMetricsCommand(CLI::App& app);

#endif
