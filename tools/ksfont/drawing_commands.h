// SPDX-License-Identifier: MIT
// The commands that draw through OpenGL (render, sheet), which need the
// offscreen GL host.
#ifndef KSFONT_DRAWING_COMMANDS_H
#define KSFONT_DRAWING_COMMANDS_H

namespace CLI {
class App;
}

void AddDrawingCommands(CLI::App& app);

#endif
