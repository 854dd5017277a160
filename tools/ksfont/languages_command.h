// SPDX-License-Identifier: MIT
// `ksfont languages`: the language ids and locale names that --lang takes.
#ifndef KSFONT_LANGUAGES_COMMAND_H
#define KSFONT_LANGUAGES_COMMAND_H

namespace CLI {
class App;
}

void AddLanguagesCommand(CLI::App& app);

#endif
