// SPDX-License-Identifier: MIT
// `ksfont render`: a text drawn through OpenGL into a PNG.
#ifndef KSFONT_RENDER_COMMAND_H
#define KSFONT_RENDER_COMMAND_H

namespace CLI {
class App;
}

void AddRenderCommand(CLI::App& app);

#endif
