// SPDX-License-Identifier: MIT
#include "drawing_commands.h"

#include "render_command.h"
#include "sheet_command.h"

// Registers the render and sheet subcommands on the given app.
void AddDrawingCommands(CLI::App& app) {
    AddRenderCommand(app);
    AddSheetCommand(app);
}
