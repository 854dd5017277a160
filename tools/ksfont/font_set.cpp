// SPDX-License-Identifier: MIT
#include "font_set.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "defaults.h"
#include "folder_walk.h"
#include "ksfontmgr/fontlib.h"
#include "ksfontmgr/languages.h"
#include "option_checks.h"
#include "tool_error.h"

namespace {

// The library's switch for hosts that ship all their fonts.
constexpr char kNoSystemFontsVariable[] = "KS_FONTMGR_NO_SYSTEM_FONTS";

// The locale whose language the library should read, from an id or a locale
// name as --lang gives it. The library reads its language from the locale
// environment when the manager is created, through its own table.
std::string LocaleOfLanguage(const std::string& language) {
    const char* digits = "0123456789";
    if (!language.empty() && language.find_first_not_of(digits) == std::string::npos && language.size() < 7) {
        int wanted = std::stoi(language);
        const char* locale = nullptr;
        int id = 0;
        for (int i = 0; FontLibGetLanguage(i, &id, &locale); ++i) {
            if (id == wanted) return std::string(locale) + ".UTF-8";
        }
        throw UsageError(
            "unknown language id " + language + " (the library knows " +
            std::to_string(FontLibGetLanguageCount()) +
            " ids, e.g. 1033, 1031, 2052: see ksfont languages; or give a locale name such as de_DE)");
    }
    if (FontLibGetLanguageIdOfLocale(language.c_str()) == 0)
        throw UsageError("unknown language \"" + language +
                         "\" (give a Windows language id such as 1031 or a locale name such as de_DE: see "
                         "ksfont languages)");
    return language;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// "./fonts/" and "fonts//" as "fonts": the library joins a folder and a file
// name with one '/', so the paths it reports are clean too.
std::string NormalFolder(const std::string& folder) {
    std::string normal = std::filesystem::path(folder).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal.empty() ? "." : normal;
}

// The folders to index: each --dir folder, or with --recursive each folder
// of its tree. A folder that cannot be read is an error here, where its
// reason is known; one that holds only folders gets a hint, since fontconfig
// users expect a font root to be searched to its leaves.
std::vector<std::string> CheckedDirectories(const std::vector<std::string>& requested, bool recursive) {
    std::vector<std::string> directories;
    for (const std::string& directory : requested) {
        std::error_code error;
        if (!std::filesystem::exists(directory, error))
            throw ToolError("font folder not found: " + directory);
        if (!std::filesystem::is_directory(directory, error)) throw ToolError("not a folder: " + directory);
        const std::string folder = NormalFolder(directory);
        if (recursive) {
            for (const std::string& below : FolderTree(folder)) directories.push_back(below);
            continue;
        }
        const FolderListing listing = ListFolder(folder);
        if (listing.files.empty() && listing.folders > 0)
            PrintHint(folder + " holds only folders, which --dir does not search: add --recursive");
        directories.push_back(folder);
    }
    return directories;
}

// As the library reads its switch.
bool SystemFontsSwitchedOff() {
    const char* value = std::getenv(kNoSystemFontsVariable);
    return value && value[0] && std::strcmp(value, "0") != 0;
}

std::string CheckedDataFontFile(const std::string& requested) {
    if (requested.empty()) return DefaultDataFontFile();
    std::ifstream probe(requested);
    std::error_code error;
    if (!probe || std::filesystem::is_directory(requested, error))
        throw ToolError("cannot read data font file: " + requested);
    // A device or a pipe may never end, and the library reads to the end of
    // the file when it lacks the font's section.
    if (!std::filesystem::is_regular_file(requested, error))
        throw ToolError("data font file is not a regular file: " + requested);
    return requested;
}

std::string NothingLoaded(const std::vector<std::string>& directories, bool systemFonts) {
    if (directories.empty())
        return systemFonts ? "no usable font in the system's font folders (see fc-list, or pass --dir)"
                           : "no usable font: the system's fonts are left out (--no-system or " +
                                 std::string(kNoSystemFontsVariable) + ") and no --dir is given";
    return "no usable font in " + Joined(directories) + (systemFonts ? " or the system's font folders" : "");
}

KsSArray<KsString> ToList(const std::vector<std::string>& items) {
    KsSArray<KsString> list;
    for (const std::string& item : items) list.Add(KsString(item.c_str()));
    return list;
}

}  // namespace

void AddFontSetOptions(CLI::App& command, FontSetOptions& options) {
    command
        .add_option("--dir", options.directories,
                    "Font folder to index (repeatable), before the system's fonts: every folder of "
                    "fontconfig's configuration with its subfolders, and the per-user fonts folder")
        ->type_name("FOLDER")
        ->default_str("");
    command.add_flag("--recursive", options.recursive,
                     "Also index every folder below each --dir folder, in the order the library walks the "
                     "system's font folders");
    command.add_flag("--no-system", options.noSystem,
                     "Leave the system's font folders out (only the --dir folders and the per-user fonts "
                     "folder), as KS_FONTMGR_NO_SYSTEM_FONTS=1 does");
    command
        .add_option(
            "--lang", options.language,
            "Language of the family names: a Windows language id (1033, 1031, 2052, ...) or a "
            "locale name (en_US, de_DE, zh_CN, ...); default: the locale's (LC_ALL, LC_MESSAGES, LANG)")
        ->type_name("ID|LOCALE");
    command.add_option("--default-font", options.defaultFontName,
                       "Family taken when a requested name is not found");
}

void AddResolutionOption(CLI::App& command, FontSetOptions& options) {
    command.add_option("--resolution", options.resolution, "Screen resolution in dots per inch")
        ->check(WholeNumberIn(1, 2400));
}

FontSession::FontSession(const FontSetOptions& options)
    : directories_(CheckedDirectories(options.directories, options.recursive)),
      systemFonts_(!options.noSystem && !SystemFontsSwitchedOff()) {
    // The library reads the switch when it loads.
    if (options.noSystem) setenv(kNoSystemFontsVariable, "1", 1);
    std::string dataFontFile = CheckedDataFontFile(options.dataFontFile);
    if (!options.language.empty()) setenv("LC_ALL", LocaleOfLanguage(options.language).c_str(), 1);

    KsFontMgrInitializationData init;
    init.DefaultFontName = KsString(options.defaultFontName.c_str());
    init.DataFontFilePath = KsString(dataFontFile.c_str());
    FontLibCreateFontMgr(init);
    FontLibSetFontDirectories(ToList(directories_));
    FontLibSetResolution(options.resolution);
    if (!FontLibLoadFonts()) {
        FontLibDeleteFontMgr();
        throw ToolError(NothingLoaded(directories_, systemFonts_));
    }
}

FontSession::~FontSession() { FontLibDeleteFontMgr(); }

int FontSession::FamilyCount() const {
    int count = 0;
    FontLibFontMgrExist(&count);
    return count;
}
