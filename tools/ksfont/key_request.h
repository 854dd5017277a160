// SPDX-License-Identifier: MIT
// A font as a command names it: family name, size, style and decorations.
#ifndef KSFONT_KEY_REQUEST_H
#define KSFONT_KEY_REQUEST_H

#include <optional>
#include <string>

#include "ksfontmgr/font_key.h"
#include "pattern.h"

namespace CLI {
class App;
}

struct KeyRequest {
    std::string name;  // the family (a pattern's family once parsed)
    int size = 10;     // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool overline = false;
    std::string pattern;  // NAME as given
    // "Helvetica-Bold": the family and style it stands for when the font set
    // has no family of the whole name (Settled).
    std::optional<StyledName> styled;
};

// NAME, --size, --bold and --italic; with `decorations` also --underline,
// --strike and --overline. NAME may be a pattern (pattern.h): once the
// command line is parsed its family, size and style are in the request.
void AddKeyRequestOptions(CLI::App& command, KeyRequest& request, bool decorations);

// The attribute byte of the lookup.
char AttributeByte(const KeyRequest& request);

// The request once the fonts are loaded: a name the library knows is kept
// whole; else a name ending in style words is read as that family in that
// style, added to the request's own.
KeyRequest Settled(const KeyRequest& request);

// The key that the library's lookup gives for the Settled request,
// fallbacks included.
KsFontKey FindKey(const KeyRequest& request);

// The key the library resolves the Settled request to. A stand-in is never silent:
// one line on stderr names it and its rule; with `strict` (the command's
// --strict, which also refuses missing characters) it is an error.
KsFontKey ResolvedKey(const KeyRequest& request, bool strict);

#endif
