// SPDX-License-Identifier: MIT
#include "languages_command.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "ksfontmgr/languages.h"
#include "text_table.h"

namespace {

// Prints the library's language table as aligned columns or as JSON. Registration binds the flag
// to a shared options object, and the callback later walks the table by index, filling both forms
// before it prints the one asked for. No font session is created, so the command works without any
// fonts.
struct LanguagesOptions {
    bool json = false;
};

// The library's own table: what it maps is what --lang accepts.
void Run(const LanguagesOptions& options) {
    std::vector<TableRow> rows;
    // The ordered type keeps "id" before "locale" in the output; the default JSON object would
    // sort its keys.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    int id = 0;
    const char* locale = nullptr;
    // The library ends the walk by returning false for the first index past its table.
    for (int i = 0; FontLibGetLanguage(i, &id, &locale); ++i) {
        rows.push_back({std::to_string(id), locale});
        list.push_back({{"id", id}, {"locale", locale}});
    }
    if (options.json)
        std::cout << list.dump(2) << '\n';
    else
        PrintTable(std::cout, {"id", "locale"}, rows);
}

}  // namespace

void AddLanguagesCommand(CLI::App& app) {
    // The callback holds a share of the options, which keeps them alive after this function
    // returns, when parsing writes the flag.
    auto options = std::make_shared<LanguagesOptions>();
    CLI::App* command =
        app.add_subcommand("languages", "List the language ids and locale names that --lang takes");
    command->add_flag("--json", options->json, "Print JSON instead of a table");
    command->callback([options] { Run(*options); });
}
