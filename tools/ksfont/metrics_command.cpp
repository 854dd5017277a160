// SPDX-License-Identifier: MIT
#include "metrics_command.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "font_set.h"
#include "keep_length.h"
#include "key_request.h"
#include "ksfontmgr/fontlib.h"
#include "missing_characters.h"
#include "report.h"
#include "utf.h"

namespace {

// Measures one text in one font and prints the result as labelled lines or JSON. Parsing fills a
// shared options object, and the callback then loads the fonts, resolves the key, checks the
// characters and creates the text in both vector and bitmap form. Only after that are the measures
// read from the key and collected in a report. The report is printed as the last step, so an error
// thrown earlier leaves standard output empty.
struct MetricsOptions {
    FontSetOptions fonts;
    KeyRequest request;
    std::string text;
    bool json = false;
    bool strict = false;
    bool keepLength = false;
};

// One set of measures in the units of one of the key's two fonts.
void AddMeasures(Report& report, const KsFontKey& key, const KsString& text, bool vector) {
    std::string prefix = vector ? "vector" : "bitmap";
    std::string unit = vector ? " (10-point units)" : " (pixels)";
    float width = 0, height = 0;
    // The box is measured in one call that fills both values, which are reported further down
    // after the ascent, descent and advance.
    key.GetTextBox(text, width, height, vector);
    report.Add(prefix + "Ascent", prefix + " ascent" + unit, Number(key.GetFontAscent(vector)));
    report.Add(prefix + "Descent", prefix + " descent" + unit, Number(key.GetFontDescent(vector)));
    report.Add(prefix + "Advance", prefix + " advance" + unit, Number(key.GetFontAdvance(text, vector)));
    report.Add(prefix + "BoxWidth", prefix + " text box width" + unit, Number(width));
    report.Add(prefix + "BoxHeight", prefix + " text box height" + unit, Number(height));
}

void Run(const MetricsOptions& options) {
    // The session must come first, since the calls below need its font manager. It also deletes
    // that manager when this function ends, even by an exception.
    FontSession session(options.fonts);
    // Set before any text is created, so that the length and the measures below are taken with the
    // choice in force.
    FontLibSetKeepLength(options.keepLength);
    KsFontKey key = ResolvedKey(options.request, options.strict);
    CheckCharacters(key, options.text, options.strict);
    KsString text(options.text.c_str());

    // Metrics stay 0 until the key's font objects exist: create both.
    bool missingGlyphs = false;
    float length = FontLibCreateTextByVector(key, text, &missingGlyphs);
    // A failure here does not stop the command: the result is reported as the "bitmap font" line,
    // and the pixel measures follow either way.
    bool bitmapFont = FontLibCreateTextByBmp(key, text);

    Report report;
    report.Add("family", "family", ToUtf8(key.GetFontFamilyName()));
    report.Add("text", "text", options.text);
    report.Add("scale", "scale (1 / capital height)", Number(key.GetFontScale()));
    report.Add("scaleFromCapHeight", "scale from capital height", key.GetIsFontScaleBasedOnHeight());
    report.Add("pixelScale", "ascender per em", Number(key.GetFontScalePixel()));
    report.Add("length", "length (capital heights)", Number(length));
    report.Add("missingGlyphs", "missing glyphs", missingGlyphs);
    // These lines appear only with --keep-length, so a reader of the JSON must not count on their
    // keys.
    if (options.keepLength) {
        KsLengthFactor factor;
        FontLibGetLengthFactor(key, text, true, &factor);
        report.Add("lengthFactor", "length factor", Number(factor.Factor));
        report.Add("lengthFactorReason", "length factor reason", LengthFactorReasonName(factor.Reason));
        report.Add("estimatedLength", "estimated length (capital heights)", Number(factor.EstimatedLength));
    }
    // The vector measures come in 10-point units and the bitmap ones in pixels at the reported
    // resolution, so the two sets cannot be compared directly.
    AddMeasures(report, key, text, true);
    report.Add("bitmapFont", "bitmap font", bitmapFont);
    report.Add("resolution", "resolution (dpi)", FontLibGetResolution());
    AddMeasures(report, key, text, false);
    KsString fullName;
    key.GetFontFamilyInfo(4, fullName);
    report.Add("fullName", "face full name", ToUtf8(fullName));
    report.Print(std::cout, options.json);
}

}  // namespace

void AddMetricsCommand(CLI::App& app) {
    // The options bound below store references into this object. The callback's copy of the
    // pointer keeps it alive until the command has run.
    auto options = std::make_shared<MetricsOptions>();
    CLI::App* command =
        app.add_subcommand("metrics", "Measure a text in a font: scale, ascent, descent, box");
    // Without decorations, underline, strike and overline stay false in the request, so only bold
    // and italic can reach the attribute byte.
    AddKeyRequestOptions(*command, options->request, false);
    command->add_option("--text", options->text, "Text to measure")->required();
    AddStrictOption(*command, options->strict);
    AddKeepLengthOption(*command, options->keepLength);
    AddFontSetOptions(*command, options->fonts);
    AddResolutionOption(*command, options->fonts);
    command->add_flag("--json", options->json, "Print JSON instead of labelled lines");
    command->callback([options] { Run(*options); });
}
