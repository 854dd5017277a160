#include "find_command.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "font_set.h"
#include "font_type_names.h"
#include "key_request.h"
#include "ksfontmgr/fontlib.h"
#include "report.h"
#include "utf.h"

namespace {

struct FindOptions {
    FontSetOptions fonts;
    KeyRequest request;
    bool json = false;
};

struct TypedName {
    KsString base;  // type marker cut off
    EFontType type;
};

TypedName TypeFromName(const KsString& name) {
    TypedName typed{name, KS_FONT_TYPE_NONE};
    typed.base.MakeUnique();
    typed.type = FontLibGetTypeFontFromName(typed.base);
    return typed;
}

// Which rule of the lookup produced the key's family: the name itself (same
// or other type marker), one of its localized names, or a fallback.
std::string MatchOf(const KsString& request, const KsFontKey& key) {
    if (!FontLibExistFontName(request)) {
        const KsString& fallback = FontLibGetDefaultFontName();
        if (!fallback.IsEmpty() && FontLibExistFontName(fallback))
            return "default font \"" + ToUtf8(fallback) + "\" (name not found)";
        return "first family (name not found)";
    }
    TypedName wanted = TypeFromName(request);
    TypedName family = TypeFromName(key.GetFontFamilyName());
    bool sameType = wanted.type == family.type || wanted.type == KS_FONT_TYPE_NONE;
    if (wanted.base.CompareNoCase(family.base.Data()) == 0)
        return sameType ? "family name" : "family name of another type";
    return sameType ? "localized name" : "localized name of another type";
}

void AddNaming(Report& report, const KsString& request) {
    TypedName typed = TypeFromName(request);
    report.Add("typeFromName", "type from name", FontTypeName(typed.type));
    report.Add("nameWithoutMarker", "name without marker", ToUtf8(typed.base));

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

void AddKey(Report& report, const KsString& request, const KsFontKey& key) {
    report.Add("exists", "exists", FontLibExistFontName(request));
    report.Add("match", "found by", MatchOf(request, key));
    report.Add("family", "family", ToUtf8(key.GetFontFamilyName()));
    KsString english;
    FontLibFindEnglishFontName(key.GetFontFamilyName(), english);
    report.Add("englishName", "english name", ToUtf8(english));
    report.Add("familyType", "family type", FontTypeName(key.GetType()));
    report.Add("familyIndex", "family index", key.FontFamilyIndex());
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
    report.Add("attributes", "attribute byte", int((unsigned char)key.GetAttributes()));
    report.Add("symbolFont", "is the symbol font", key.IsTTFSymbols());
    report.Add("file", "file", ToUtf8(key.FontFilePath()));
}

void Run(const FindOptions& options) {
    FontSession session(options.fonts);
    KsString request(options.request.name.c_str());
    KsFontKey key = FindKey(options.request);
    Report report;
    report.Add("request", "request", options.request.name);
    AddKey(report, request, key);
    AddNaming(report, request);
    report.Print(std::cout, options.json);
}

}  // namespace

void AddFindCommand(CLI::App& app) {
    auto options = std::make_shared<FindOptions>();
    CLI::App* command = app.add_subcommand("find", "Resolve a CAD font name to a family and a font key");
    AddKeyRequestOptions(*command, options->request, true);
    AddFontSetOptions(*command, options->fonts);
    command->add_flag("--json", options->json, "Print JSON instead of labelled lines");
    command->callback([options] { Run(*options); });
}
