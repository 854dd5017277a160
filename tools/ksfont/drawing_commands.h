// SPDX-License-Identifier: MIT
// The commands that draw through OpenGL (render, sheet), which need the
// offscreen GL host; win32/drawing_commands.cpp adds none.
#ifndef KSFONT_DRAWING_COMMANDS_H
#define KSFONT_DRAWING_COMMANDS_H

namespace CLI {
class App;
}

void AddDrawingCommands(CLI::App& app);

#endif
