// SPDX-License-Identifier: MIT
// Font patterns as fontconfig writes them ("DejaVu Sans-12:bold:italic",
// "DejaVu Sans:style=Bold Italic:size=12"): the subset that names one font
// key. The man page (PATTERNS) and the README describe what is accepted.
#ifndef KSFONT_PATTERN_H
#define KSFONT_PATTERN_H

#include <optional>
#include <string>

// "Helvetica-Bold", "Arial-BoldItalic": a name ending in a hyphen and style
// words, read as the family before the hyphen in that style.
struct StyledName {
    std::string family;
    bool bold = false;
    bool italic = false;
};

struct FontPattern {
    std::string family;  // unescaped; may hold '-' and spaces
    // When the family ends in "-STYLE" whose words are weight and slant
    // names: what it means if the font set holds no family of the whole
    // name (a PostScript-style name).
    std::optional<StyledName> styled;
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
