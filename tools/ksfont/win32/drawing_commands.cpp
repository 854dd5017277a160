// SPDX-License-Identifier: MIT
// No render or sheet on Windows: the offscreen GL host there serves the tests
// (linked with the library statically), and its PNG files are uncompressed.
#include "drawing_commands.h"

void AddDrawingCommands(CLI::App&) {}
