// SPDX-License-Identifier: MIT
// ksfont: a command-line host of the font manager library.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "contours_command.h"
#include "estimate_command.h"
#include "families_command.h"
#include "find_command.h"
#include "ksfontmgr/failures.h"
#include "ksfontmgr/library_version.h"
#include "ksfontmgr/version.h"
#include "languages_command.h"
#include "metrics_command.h"
#include "option_checks.h"
#include "render_command.h"
#include "scan_command.h"
#include "sheet_command.h"
#include "tool_error.h"

namespace {

// Case-insensitive family names need a locale that maps more than ASCII.
void UseEnvironmentLocale() {
    const char* chosen = std::setlocale(LC_CTYPE, "");
    if (!chosen || std::strcmp(chosen, "C") == 0 || std::strcmp(chosen, "POSIX") == 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

int Fail(const std::string& message, int status) {
    PrintError(message);
    return status;
}

// The tool's version is the one it was built with; the library's is the one
// the dynamic loader found, which a stale installation can make differ.
std::string VersionText() {
    return std::string("ksfont ") + KSFONTMGR_VERSION_STRING + "\nlibksfontmgr " + FontLibGetVersionString() +
           " (loaded)";
}

// Output that never reached its file (a full disk, a closed pipe) is a
// failure, not a success.
int CheckStandardOutput() {
    std::cout.flush();
    if (std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout)) return kExitSuccess;
    int error = errno;
    return Fail(std::string("write error on standard output") +
                    (error ? ": " + std::string(std::strerror(error)) : ""),
                kExitFailure);
}

}  // namespace

int main(int argc, char** argv) {
    UseEnvironmentLocale();
    CLI::App app("ksfont: index fonts, resolve CAD font names, measure, draw and estimate text", "ksfont");
    // Every --help shows the values that apply when an option is not given.
    app.option_defaults()->always_capture_default();
    app.set_version_flag("-V,--version", VersionText,
                         "Print the versions of ksfont and of the loaded library");
    app.footer(kExitStatusHelp);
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
    AddLanguagesCommand(app);
    for (CLI::App* command : app.get_subcommands({})) command->footer(kExitStatusHelp);
    try {
        app.parse(argc, argv);
        if (app.get_subcommands().empty())
            return Fail(
                "a subcommand is required: families, find, metrics, render, sheet, contours, estimate, "
                "languages or scan "
                "(see --help)",
                kExitUsage);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {  // --help, --version
            app.exit(error);
            return CheckStandardOutput();
        }
        return Fail(UsageMessage(error) + " (see --help)", kExitUsage);
    } catch (const ToolError& error) {
        if (error.Status() == kExitUsage)
            return Fail(std::string(error.what()) + " (see --help)", kExitUsage);
        return Fail(error.what(), error.Status());
    } catch (const std::exception& error) {
        return Fail(error.what(), kExitFailure);
    } catch (const KsStrongAssertFailed&) {
        return Fail("the font library refused an index (internal check failed)", kExitFailure);
    } catch (const KsuMallocException& error) {
        return Fail("out of memory (" + std::to_string(error.size) + " bytes)", kExitFailure);
    }
    return CheckStandardOutput();
}
