// Font patterns as fontconfig writes them ("DejaVu Sans-12:bold:italic",
// "DejaVu Sans:style=Bold Italic:size=12"): the subset that names one font
// key. The man page (PATTERNS) and the README describe what is accepted.
#ifndef KSFONT_PATTERN_H
#define KSFONT_PATTERN_H

#include <optional>
#include <string>

struct FontPattern {
    std::string family;            // unescaped; may hold '-' and spaces
    std::optional<double> size;    // points
    bool bold = false;             // weight demibold (180) or heavier, or a bold style word
    bool italic = false;           // slant italic or oblique, or such a style word
    std::optional<double> weight;  // as given, by weight=, a constant or a style word
    std::optional<double> slant;   // likewise
};

// Parses `text`; a text without ':', '\' or a trailing "-SIZE" is a plain
// family name. Throws UsageError naming what it could not read.
FontPattern ParseFontPattern(const std::string& text);

#endif
