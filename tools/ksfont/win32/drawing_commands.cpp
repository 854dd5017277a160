// SPDX-License-Identifier: MIT
// The offscreen GL host is EGL's: the Windows tool has no render or sheet.
#include "drawing_commands.h"

void AddDrawingCommands(CLI::App&) {}
