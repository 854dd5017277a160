#include "font_set.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "defaults.h"
#include "ksfontmgr/fontlib.h"
#include "tool_error.h"

namespace {

// The library's switch for hosts that ship all their fonts.
constexpr char kNoSystemFontsVariable[] = "KS_FONTMGR_NO_SYSTEM_FONTS";

struct LanguageLocale {
    int id;
    const char* locale;
};

// The library reads its language from the locale environment when the
// manager is created; these are the locales it knows.
constexpr LanguageLocale kLanguageLocales[] = {
    {1033, "en_US.UTF-8"}, {2057, "en_GB.UTF-8"}, {1031, "de_DE.UTF-8"}, {1036, "fr_FR.UTF-8"},
    {1040, "it_IT.UTF-8"}, {3082, "es_ES.UTF-8"}, {1041, "ja_JP.UTF-8"}, {1042, "ko_KR.UTF-8"},
    {2052, "zh_CN.UTF-8"}, {1028, "zh_TW.UTF-8"}, {1049, "ru_RU.UTF-8"}, {1046, "pt_BR.UTF-8"},
};

std::string LanguageIds() {
    std::string ids;
    for (const LanguageLocale& entry : kLanguageLocales) {
        if (!ids.empty()) ids += ", ";
        ids += std::to_string(entry.id);
    }
    return ids;
}

const char* LocaleOfLanguage(int id) {
    for (const LanguageLocale& entry : kLanguageLocales) {
        if (entry.id == id) return entry.locale;
    }
    throw ToolError("unknown language id " + std::to_string(id) + " (known: " + LanguageIds() + ")");
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

std::vector<std::string> CheckedDirectories(const std::vector<std::string>& requested) {
    for (const std::string& directory : requested) {
        std::error_code error;
        if (!std::filesystem::exists(directory, error))
            throw ToolError("font folder not found: " + directory);
        if (!std::filesystem::is_directory(directory, error)) throw ToolError("not a folder: " + directory);
    }
    return requested;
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
                           : "no usable font: --no-system without --dir";
    return "no usable font in " + Joined(directories) + (systemFonts ? " or the system's font folders" : "");
}

KsSArray<KsString> ToList(const std::vector<std::string>& items) {
    KsSArray<KsString> list;
    for (const std::string& item : items) list.Add(KsString(item.c_str()));
    return list;
}

}  // namespace

void AddFontSetOptions(CLI::App& command, FontSetOptions& options) {
    command.add_option("--dir", options.directories,
                       "Font folder to index (repeatable), before the system's fonts: every folder of "
                       "fontconfig's configuration with its subfolders, and the per-user fonts folder");
    command.add_flag("--no-system", options.noSystem,
                     "Leave the system's font folders out (only the --dir folders and the per-user fonts "
                     "folder), as KS_FONTMGR_NO_SYSTEM_FONTS=1 does");
    command.add_option("--lang", options.language,
                       "Windows language id of the family names, e.g. 2052 for Simplified Chinese");
    command.add_option("--default-font", options.defaultFontName,
                       "Family taken when a requested name is not found");
}

void AddResolutionOption(CLI::App& command, FontSetOptions& options) {
    command.add_option("--resolution", options.resolution, "Screen resolution in dots per inch")
        ->check(CLI::Range(1, 2400));
}

FontSession::FontSession(const FontSetOptions& options)
    : directories_(CheckedDirectories(options.directories)), systemFonts_(!options.noSystem) {
    // The library reads the switch when it loads.
    if (options.noSystem) setenv(kNoSystemFontsVariable, "1", 1);
    std::string dataFontFile = CheckedDataFontFile(options.dataFontFile);
    if (options.language != 0) setenv("LC_ALL", LocaleOfLanguage(options.language), 1);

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
