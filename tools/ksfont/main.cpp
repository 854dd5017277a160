// ksfont: a command-line host of the font manager library.
#include <CLI/CLI.hpp>
#include <clocale>
#include <cstring>
#include <iostream>

#include "contours_command.h"
#include "estimate_command.h"
#include "families_command.h"
#include "find_command.h"
#include "ksfontmgr/failures.h"
#include "metrics_command.h"
#include "render_command.h"
#include "scan_command.h"
#include "sheet_command.h"

namespace {

// Case-insensitive family names need a locale that maps more than ASCII.
void UseEnvironmentLocale() {
    const char* chosen = std::setlocale(LC_CTYPE, "");
    if (!chosen || std::strcmp(chosen, "C") == 0 || std::strcmp(chosen, "POSIX") == 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

int Fail(const std::string& message) {
    std::cerr << "ksfont: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    UseEnvironmentLocale();
    CLI::App app("ksfont: index fonts, resolve CAD font names, measure, draw and estimate text", "ksfont");
    // Checked after parsing, so that an unknown word is named as such.
    app.require_subcommand(0, 1);
    AddFamiliesCommand(app);
    AddFindCommand(app);
    AddMetricsCommand(app);
    AddRenderCommand(app);
    AddSheetCommand(app);
    AddContoursCommand(app);
    AddEstimateCommand(app);
    AddScanCommand(app);
    try {
        app.parse(argc, argv);
        if (app.get_subcommands().empty())
            return Fail(
                "a subcommand is required: families, find, metrics, render, sheet, contours, estimate or scan "
                "(see --help)");
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) return app.exit(error);  // --help
        return Fail(std::string(error.what()) + " (see --help)");
    } catch (const std::exception& error) {
        return Fail(error.what());
    } catch (const KsStrongAssertFailed&) {
        return Fail("the font library refused an index (internal check failed)");
    } catch (const KsuMallocException& error) {
        return Fail("out of memory (" + std::to_string(error.size) + " bytes)");
    }
    return 0;
}
