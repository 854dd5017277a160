// SPDX-License-Identifier: MIT
#include "find_command.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "font_set.h"
#include "font_type_names.h"
#include "key_request.h"
#include "ksfontmgr/font_resolution.h"
#include "ksfontmgr/fontlib.h"
#include "report.h"
#include "tool_error.h"
#include "utf.h"

namespace {

// Shows how the library resolves one font name. Run settles the request, lets the library resolve
// it to a key, and builds one report from three sources: the resolution record, the key if there
// is one, and the library's name helpers applied to the request. The report is printed before a
// failed lookup is raised as an error, so the account of the search is available in either case.
struct FindOptions {
    FontSetOptions fonts;
    KeyRequest request;
    bool json = false;
    bool strict = false;
};

struct TypedName {
    KsString base;  // type marker cut off
    EFontType type;
};

TypedName TypeFromName(const KsString& name) {
    TypedName typed{name, KS_FONT_TYPE_NONE};
    // The library call cuts the marker off the string it is given, so the copy is detached first
    // to keep the edit out of the caller's name, which is used again afterwards.
    typed.base.MakeUnique();
    typed.type = FontLibGetTypeFontFromName(typed.base);
    return typed;
}

void AddNaming(Report& report, const KsString& request) {
    TypedName typed = TypeFromName(request);
    report.Add("typeFromName", "type from name", FontTypeName(typed.type));
    report.Add("nameWithoutMarker", "name without marker", ToUtf8(typed.base));

    // Each helper starts from a fresh, detached copy of the request, so no result builds on the
    // edit made by the one before.
    KsString withSuffix(request);
    withSuffix.MakeUnique();
    bool trueType = false;
    FontLibGetFontNameWithPrefix(withSuffix, &trueType);
    report.Add("nameWithSuffix", "name with suffix", ToUtf8(withSuffix));
    report.Add("suffixSaysTrueType", "suffix says TrueType", trueType);

    KsString richText(request);
    richText.MakeUnique();
    FontLibGetFontNameForRTF(richText);
    report.Add("richTextName", "rich text name", ToUtf8(richText));
    report.Add("symbolFontName", "symbol font name", FontLibIsSymbolFontName(request));
}

// The library's own account of the lookup.
void AddResolution(Report& report, const KsString& request, const KsFontResolution& resolution) {
    // This is a separate query by name and not part of the resolution record, so it need not agree
    // with the "found" line.
    report.Add("exists", "exists", FontLibExistFontName(request));
    report.Add("searchedName", "searched name", ToUtf8(resolution.SearchedName));
    report.Add("requestedType", "requested type", FontTypeName(resolution.RequestedType));
    report.Add("match", "found by", FontLibResolutionRuleName(resolution.Rule));
    report.Add("standIn", "stand-in name", ToUtf8(resolution.StandInName));
    report.Add("family", "family", ToUtf8(resolution.FamilyName));
    report.Add("familyIndex", "family index", resolution.FamilyIndex);
    report.Add("file", "file", ToUtf8(resolution.FilePath));
    report.Add("faceIndex", "face index", resolution.FaceIndex);
}

void AddKey(Report& report, const KsFontKey& key) {
    KsString english;
    // The key's own family name is looked up, not the requested one, as the two differ when a
    // substitute or fallback was taken.
    FontLibFindEnglishFontName(key.GetFontFamilyName(), english);
    report.Add("englishName", "english name", ToUtf8(english));
    report.Add("familyType", "family type", FontTypeName(key.GetType()));
    report.Add("styleIndex", "style index", key.FontStyleIndex());
    report.Add("sizeIndex", "size index", key.FontSizeIndex());
    report.Add("valid", "valid", key.IsValid());
    report.Add("pointSize", "point size", key.GetFontSize());
    report.Add("bold", "bold", key.IsBold());
    report.Add("italic", "italic", key.IsItalic());
    report.Add("synthetic", "synthetic style", key.IsSoftware());
    report.Add("underline", "underline", key.IsUnderlined());
    report.Add("strikeOut", "strike-out", key.IsStrikeOut());
    report.Add("overline", "overline", key.IsOverlined());
    // Going through unsigned char keeps the number within 0 to 255: where char is signed, a byte
    // of 0xC1 would otherwise print as -63 and not 193.
    report.Add("attributes", "attribute byte", int((unsigned char)key.GetAttributes()));
    report.Add("symbolFont", "is the symbol font", key.IsTTFSymbols());
}

void Run(const FindOptions& options) {
    FontSession session(options.fonts);
    // Name, size and attribute byte are all taken from this settled copy, so the lookup and the
    // report describe the same request.
    const KeyRequest settled = Settled(options.request);
    KsString request(settled.name.c_str());
    KsFontKey key;
    KsFontResolution resolution;
    const bool found = FontLibResolveFontKey(request, (unsigned short)settled.size, AttributeByte(settled),
                                             key, resolution, options.strict);
    Report report;
    report.Add("request", "request", settled.name);
    report.Add("found", "found", found);
    AddResolution(report, request, resolution);
    // The key is described only after a successful lookup; the resolution and naming parts depend
    // on the request and are reported either way.
    if (found) AddKey(report, key);
    AddNaming(report, request);
    report.Print(std::cout, options.json);
    // Thrown last so that the report is already written, and worded by mode: strict refuses
    // substitutes and fallbacks, otherwise even the fallback was not there.
    if (!found)
        throw ToolError("no family \"" + settled.name + "\"" +
                        (options.strict ? " (strict: no substitute or fallback taken)" : " and no fallback"));
}

}  // namespace

void AddFindCommand(CLI::App& app) {
    // The parser fills this object and the callback reads it later, so both need it to outlive
    // this function.
    auto options = std::make_shared<FindOptions>();
    CLI::App* command = app.add_subcommand("find", "Resolve a CAD font name to a family and a font key");
    AddKeyRequestOptions(*command, options->request, true);
    AddFontSetOptions(*command, options->fonts);
    command->add_flag("--json", options->json, "Print JSON instead of labelled lines");
    command->add_flag("--strict", options->strict,
                      "Fail instead of taking a metric-compatible substitute, the default font or the first "
                      "family");
    command->callback([options] { Run(*options); });
}
