#include "key_request.h"

#include <CLI/CLI.hpp>

#include "ksfontmgr/fontlib.h"
#include "tool_error.h"

void AddKeyRequestOptions(CLI::App& command, KeyRequest& request, bool decorations) {
    command.add_option("NAME", request.name, "Font name as a CAD file writes it, e.g. \"Arial (ps)\"")
        ->required();
    command.add_option("--size", request.size, "Size in points (0 means 10)")->check(CLI::Range(0, 65535));
    command.add_flag("--bold", request.bold, "Bold style");
    command.add_flag("--italic", request.italic, "Italic style");
    if (!decorations) return;
    command.add_flag("--underline", request.underline, "Underlined");
    command.add_flag("--strike", request.strikeOut, "Struck out");
    command.add_flag("--overline", request.overline, "Overlined");
}

char AttributeByte(const KeyRequest& request) {
    int byte = 0;
    if (request.bold) byte |= KS_FONT_ATTR_BOLD;
    if (request.italic) byte |= KS_FONT_ATTR_ITALIC;
    if (request.underline) byte |= KS_FONT_ATTR_UNDERLINE;
    if (request.strikeOut) byte |= KS_FONT_ATTR_STRIKEOUT;
    if (request.overline) byte |= KS_FONT_ATTR_OVERLINE;
    return char(byte);
}

KsFontKey FindKey(const KeyRequest& request) {
    KsFontKey key;
    // The attribute-byte form of the lookup is the one that carries overline.
    if (!FontLibFindFontKey(KsString(request.name.c_str()), (unsigned short)request.size,
                            AttributeByte(request), key, KS_PRC_CHARSET_NOT_SET))
        throw ToolError("no font family to resolve \"" + request.name + "\" to");
    return key;
}

KsFontKey FindExistingKey(const KeyRequest& request) {
    if (!FontLibExistFontName(KsString(request.name.c_str())))
        throw ToolError("no family \"" + request.name +
                        "\" in the font set (ksfont find shows the fallback)");
    return FindKey(request);
}
