// SPDX-License-Identifier: MIT
#include "sheet_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>

#include "font_set.h"
#include "key_request.h"
#include "ksfontmgr/font_fallback.h"
#include "ksfontmgr/font_length.h"
#include "ksfontmgr/fontlib.h"
#include "option_checks.h"
#include "page.h"
#include "picture.h"
#include "tool_error.h"
#include "utf.h"

namespace {

struct SheetOptions {
    FontSetOptions fonts;
    std::string output;
    int size = 18;
};

struct Sample {
    const char* label;  // null: show how the name resolved
    const char* font;   // as a CAD file names it
    const char* text;
    bool underline;
    bool strikeOut;
    bool overline;
    bool fallback = false;  // characters the font lacks from the coverage fallback
};

constexpr const char* kPangram = "Hamburgefonstiv 0123";
constexpr const char* kMixedScripts = "Drawing \xE5\x9B\xB3\xE9\x9D\xA2 \xE5\x9B\xBE\xE7\xBA\xB8 Section A";

constexpr Sample kSamples[] = {
    {"DejaVu Sans", "DejaVu Sans", kPangram, false, false, false},
    {"DejaVu Serif", "DejaVu Serif", kPangram, false, false, false},
    {"DejaVu Sans Mono", "DejaVu Sans Mono", kPangram, false, false, false},
    // The generated test font draws most characters as plain boxes; these
    // three are its only real shapes: a hole, a polygon, curves.
    {"KsTest Sans (test shapes)", "KsTest Sans", "O X o  OXo  XoO", false, false, false},
    {"underline", "DejaVu Sans", kPangram, true, false, false},
    {"strike-out", "DejaVu Sans", kPangram, false, true, false},
    {"overline", "DejaVu Sans", kPangram, false, false, true},
    {nullptr, "Nimbus Sans (ps)", kPangram, false, false, false},
    {nullptr, "DejaVu Serif(creofnx)", kPangram, false, false, false},
    {nullptr, "\xE6\x96\x87\xE6\xB3\x89\xE9\xA9\xBF\xE5\xBE\xAE\xE7\xB1\xB3\xE9\xBB\x91",
     "\xE6\x96\x87\xE6\xB3\x89\xE9\xA9\xBF\xE5\xBE\xAE\xE7\xB1\xB3\xE9\xBB\x91 Hello", false, false, false},
    // A Latin font with a Japanese and a Chinese word ("drawing"), without
    // and with the coverage fallback.
    {"DejaVu Sans, no fallback", "DejaVu Sans", kMixedScripts, false, false, false},
    {"DejaVu Sans, --fallback", "DejaVu Sans", kMixedScripts, false, false, false, true},
};

constexpr float kLabelGrey = 0.35f;

// A title-block text in the CATIA font GOTH, which no file provides.
constexpr const char* kStrokeFont = "GOTH";
constexpr const char* kStrokeText = "SECTION A-A  SCALE 1:2";

// The label font, or the sample's own family at the label's size when the
// label font lacks some of the label's characters (a CJK name).
KsFontKey LabelKeyFor(const KsFontKey& labelKey, const KsFontKey& sampleKey, const std::string& label) {
    bool missing = false;
    FontLibCreateTextByVector(labelKey, KsString(label.c_str()), &missing);
    if (!missing) return labelKey;
    KsFontKey key;
    FontLibFindFontKey(sampleKey.FontFamilyIndex(), labelKey.GetFontSize(), key, false, false, false, false);
    return key;
}

TextLine Label(const KsFontKey& labelKey, const KsFontKey& sampleKey, const std::string& text) {
    TextLine line = MeasureTextLine(LabelKeyFor(labelKey, sampleKey, text), text, false);
    line.ink = {kLabelGrey, kLabelGrey, kLabelGrey};
    return line;
}

// A CAD name with the family it resolved to: "Arial (ps)" → Arial.
std::string ResolvedLabel(const Sample& sample, const KsFontKey& key) {
    if (sample.label) return sample.label;
    return "\"" + std::string(sample.font) + "\" \xE2\x86\x92 " + ToUtf8(key.GetFontFamilyName());
}

void AddSample(Page& page, const KsFontKey& labelKey, const Sample& sample, int size) {
    KeyRequest request;
    request.name = sample.font;
    request.size = size;
    request.underline = sample.underline;
    request.strikeOut = sample.strikeOut;
    request.overline = sample.overline;
    KsFontKey key = FindKey(request);
    FontLibSetCoverageFallback(sample.fallback);
    page.AddRow({Label(labelKey, key, ResolvedLabel(sample, key)), MeasureTextLine(key, sample.text, false),
                 MeasureTextLine(key, sample.text, true)});
    FontLibSetCoverageFallback(false);
}

// The stroke font's stand-in without and with the length factor, under a
// bar as long as the estimate says the text is in the missing font.
void AddKeepLengthRows(Page& page, const KsFontKey& labelKey, int size) {
    KeyRequest request;
    request.name = kStrokeFont;
    request.size = size;
    FontLibSetKeepLength(false);
    const KsFontKey plain = FindKey(request);
    const TextLine plainBitmap = MeasureTextLine(plain, kStrokeText, false);
    const TextLine plainVector = MeasureTextLine(plain, kStrokeText, true);
    FontLibSetKeepLength(true);
    const KsFontKey kept = FindKey(request);
    const TextLine keptBitmap = MeasureTextLine(kept, kStrokeText, false);
    const TextLine keptVector = MeasureTextLine(kept, kStrokeText, true);
    KsLengthFactor vector, bitmap;
    FontLibGetLengthFactor(kept, KsString(kStrokeText), true, &vector);
    FontLibGetLengthFactor(kept, KsString(kStrokeText), false, &bitmap);
    FontLibSetKeepLength(false);
    if (vector.Reason != EFontLengthFactor::Applied || bitmap.Reason != EFontLengthFactor::Applied) {
        PrintWarning(std::string("skipping the --keep-length rows (\"") + kStrokeFont + "\" gets no factor)");
        return;
    }
    const float vectorPixels = vector.EstimatedLength / kept.GetFontScale() * keptVector.pixelsPerUnit;
    const std::string standIn =
        "\"" + std::string(kStrokeFont) + "\" \xE2\x86\x92 " + ToUtf8(plain.GetFontFamilyName());
    page.AddRow({Label(labelKey, labelKey, "estimated length in " + std::string(kStrokeFont)),
                 BarLine(kept, bitmap.EstimatedLength), BarLine(kept, vectorPixels)});
    page.AddRow({Label(labelKey, plain, standIn), plainBitmap, plainVector});
    char factor[64];
    std::snprintf(factor, sizeof factor, ", --keep-length (x %.3f)", double(vector.Factor));
    page.AddRow({Label(labelKey, kept, standIn + factor), keptBitmap, keptVector});
}

void Run(const SheetOptions& options) {
    FontSession session(options.fonts);
    InstallGraphics();
    KeyRequest label;
    label.name = "DejaVu Sans";
    KsFontKey labelKey = FindKey(label);
    Page page(12, 10);
    page.AddRow({Label(labelKey, labelKey, "font"), Label(labelKey, labelKey, "bitmap"),
                 Label(labelKey, labelKey, "vector")});
    for (const Sample& sample : kSamples) {
        if (!FontLibExistFontName(KsString(sample.font))) {
            PrintWarning(std::string("skipping \"") + sample.font + "\" (not in the font set)");
            continue;
        }
        AddSample(page, labelKey, sample, options.size);
    }
    AddKeepLengthRows(page, labelKey, options.size);
    WritePagePng(page, options.output);
}

}  // namespace

void AddSheetCommand(CLI::App& app) {
    auto options = std::make_shared<SheetOptions>();
    options->fonts.resolution = 96;
    CLI::App* command = app.add_subcommand(
        "sheet", "Draw a demo sheet: families, bitmap against vector, decorations, CAD names");
    command->add_option("-o,--output", options->output, "PNG file to write, - for standard output")
        ->type_name("FILE")
        ->required();
    command->add_option("--size", options->size, "Sample size in points")->check(WholeNumberIn(4, 200));
    AddFontSetOptions(*command, options->fonts);
    AddResolutionOption(*command, options->fonts);
    command->callback([options] { Run(*options); });
}
