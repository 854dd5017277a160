// SPDX-License-Identifier: MIT
// `ksfont contours`: the outlines of a text or a character as SVG.
#ifndef KSFONT_CONTOURS_COMMAND_H
#define KSFONT_CONTOURS_COMMAND_H

namespace CLI {
class App;
}

void AddContoursCommand(CLI::App& app);

#endif
