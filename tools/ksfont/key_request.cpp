// SPDX-License-Identifier: MIT
#include "key_request.h"

#include <CLI/CLI.hpp>
#include <cmath>

#include "ksfontmgr/font_resolution.h"
#include "ksfontmgr/fontlib.h"
#include "option_checks.h"
#include "pattern.h"
#include "tool_error.h"
#include "utf.h"

namespace {

// The pattern's family, size and style into the request; a size both in the
// pattern and in --size must agree.
void ApplyPattern(KeyRequest& request, bool sizeOptionGiven) {
    // Kept before the next lines replace `name` with the family alone.
    request.pattern = request.name;
    FontPattern pattern = ParseFontPattern(request.name);
    request.name = pattern.family;
    request.styled = pattern.styled;
    // Styles add up: a style given by either the option or the pattern is set, and neither can
    // clear the other's.
    request.bold = request.bold || pattern.bold;
    request.italic = request.italic || pattern.italic;
    if (!pattern.size) return;
    // Keys hold whole points.
    int size = int(std::lround(*pattern.size));
    // The rounded size is compared, so a pattern size of 12.4 agrees with --size 12. Without
    // --size the default of 10 is no conflict, and the pattern's size replaces it.
    if (sizeOptionGiven && size != request.size)
        throw UsageError("the pattern says size " + std::to_string(size) + ", --size says " +
                         std::to_string(request.size));
    request.size = size;
}

}  // namespace

void AddKeyRequestOptions(CLI::App& command, KeyRequest& request, bool decorations) {
    command
        .add_option("NAME", request.name,
                    "Font name as a CAD file writes it (\"Arial (ps)\"), or a fontconfig-style pattern: "
                    "\"DejaVu Sans-12:bold:italic\", \"DejaVu Sans:style=Bold Italic:size=12\"")
        ->type_name("NAME|PATTERN")
        ->required();
    CLI::Option* size = command.add_option("--size", request.size, "Size in points (0 means 10)")
                            ->check(WholeNumberIn(0, 65535));
    // This runs when the command's arguments have all been read, so --size counts wherever it
    // stands on the line. The lambda keeps a reference, so `request` must outlive the parse.
    command.parse_complete_callback([&request, size] { ApplyPattern(request, size->count() > 0); });
    command.add_flag("--bold", request.bold, "Bold style");
    command.add_flag("--italic", request.italic, "Italic style");
    if (!decorations) return;
    command.add_flag("--underline", request.underline, "Underlined");
    command.add_flag("--strike", request.strikeOut, "Struck out");
    command.add_flag("--overline", request.overline, "Overlined");
}

// The bits are gathered in an int and narrowed once at the end. The result may be negative where
// char is signed, so test its bits rather than its value.
char AttributeByte(const KeyRequest& request) {
    int byte = 0;
    if (request.bold) byte |= KS_FONT_ATTR_BOLD;
    if (request.italic) byte |= KS_FONT_ATTR_ITALIC;
    if (request.underline) byte |= KS_FONT_ATTR_UNDERLINE;
    if (request.strikeOut) byte |= KS_FONT_ATTR_STRIKEOUT;
    if (request.overline) byte |= KS_FONT_ATTR_OVERLINE;
    return char(byte);
}

KeyRequest Settled(const KeyRequest& request) {
    KeyRequest settled = request;
    // The library is asked about the whole name, so the fonts must be loaded by now. If
    // "Helvetica-Bold" is itself a known family it stays whole; otherwise the name becomes
    // Helvetica and bold is switched on.
    if (!request.styled || FontLibExistFontName(KsString(request.name.c_str()))) return settled;
    settled.name = request.styled->family;
    settled.bold = settled.bold || request.styled->bold;
    settled.italic = settled.italic || request.styled->italic;
    // With the split form cleared, settling the result again changes nothing, so a family that
    // itself looks styled is not split twice.
    settled.styled.reset();
    return settled;
}

KsFontKey FindKey(const KeyRequest& given) {
    // Settling works on a copy, so the caller's request keeps the name as parsed.
    const KeyRequest request = Settled(given);
    KsFontKey key;
    // The attribute-byte form of the lookup is the one that carries overline.
    if (!FontLibFindFontKey(KsString(request.name.c_str()), (unsigned short)request.size,
                            AttributeByte(request), key, KS_PRC_CHARSET_NOT_SET))
        throw ToolError("no font family to resolve \"" + request.name + "\" to");
    return key;
}

namespace {

// Whether the rule found the name itself rather than a stand-in for it.
bool FoundItself(EFontResolutionRule rule) {
    switch (rule) {
        case EFontResolutionRule::FamilyName:
        case EFontResolutionRule::FamilyNameOfAnotherType:
        case EFontResolutionRule::LocalizedName:
        case EFontResolutionRule::LocalizedNameOfAnotherType:
        case EFontResolutionRule::FaceName:
        case EFontResolutionRule::InstalledFontFile:
        case EFontResolutionRule::FontFileFamily:
            return true;
        default:
            return false;
    }
}

}  // namespace

KsFontKey ResolvedKey(const KeyRequest& given, bool strict) {
    const KeyRequest request = Settled(given);
    KsFontKey key;
    KsFontResolution record;
    if (!FontLibResolveFontKey(KsString(request.name.c_str()), (unsigned short)request.size,
                               AttributeByte(request), key, record, strict)) {
        // The same failed call has two meanings: with `strict` the name has no family of its own,
        // without it not even a fallback was found.
        if (strict)
            throw ToolError("no family \"" + request.name +
                            "\" in the font set (--strict; ksfont find shows the stand-in)");
        throw ToolError("no font family to resolve \"" + request.name + "\" to");
    }
    if (FoundItself(record.Rule)) return key;
    // A stroke font that lacks its outline file gets its own wording, since "not in the font set"
    // would send the user looking for the wrong cause.
    std::string what = record.StrokeFontWithoutOutline ? "is a stroke font with no outline file here"
                                                       : "is not in the font set";
    std::string line = "\"" + request.name + "\" " + what + "; drawn with " + ToUtf8(record.FamilyName) +
                       " (" + FontLibResolutionRuleName(record.Rule) + ")";
    if (record.SymbolsNotAvailable) line += "; its symbols are not available";
    PrintNote(line);
    return key;
}
