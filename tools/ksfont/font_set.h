// SPDX-License-Identifier: MIT
// The font set a command works on, and the manager that indexes it.
#ifndef KSFONT_FONT_SET_H
#define KSFONT_FONT_SET_H

#include <string>
#include <vector>

namespace CLI {
class App;
}

struct FontSetOptions {
    std::vector<std::string> directories;  // scanned before the system's fonts
    bool recursive = false;                // with every folder below them
    bool noSystem = false;                 // leave the system's font folders out
    std::string language;                  // id or locale name; empty: the system's
    std::string defaultFontName;           // used when a name is not found
    int resolution = 72;                   // dots per inch of bitmap text
    std::string dataFontFile;              // empty: the embedded sample
};

// --dir, --recursive, --no-system, --lang and --default-font, which every
// command takes.
void AddFontSetOptions(CLI::App& command, FontSetOptions& options);
// --resolution, for the commands that make bitmap fonts.
void AddResolutionOption(CLI::App& command, FontSetOptions& options);

// One font manager for the life of a command: created, configured and loaded
// by the constructor (ToolError when that finds nothing usable), deleted by
// the destructor.
class FontSession {
public:
    explicit FontSession(const FontSetOptions& options);
    ~FontSession();
    FontSession(const FontSession&) = delete;
    FontSession& operator=(const FontSession&) = delete;

    int FamilyCount() const;
    // The --dir folders; the system's folders follow them unless left out.
    const std::vector<std::string>& Directories() const { return directories_; }
    bool SystemFonts() const { return systemFonts_; }

private:
    std::vector<std::string> directories_;
    bool systemFonts_;
};

#endif
