// SPDX-License-Identifier: MIT
#include "estimate_command.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "font_set.h"
#include "font_type_names.h"
#include "ksfontmgr/fontlib.h"
#include "report.h"
#include "utf.h"

namespace {

// Asks the library how long a text would be in a CAD font and prints the length with the metrics
// that come back. Run parses the type name, opens the font set, makes a single estimate call and
// puts the results in a report, shown as labelled lines or JSON. No font key is resolved here:
// name and type go straight to the estimate.
struct EstimateOptions {
    FontSetOptions fonts;
    std::string name;
    std::string type = "truetype";
    std::string text;
    bool fixedWidth = false;
    bool skipHeightRatio = false;
    bool json = false;
};

void Run(const EstimateOptions& options) {
    EFontType type = ParseFontType(options.type);
    FontSession session(options.fonts);

    // These start at zero so that a metric the call does not set prints as 0 and not as an
    // indeterminate value.
    float lineSpacing = 0, charSpacing = 0, descent = 0, ascent = 0, heightRatio = 0;
    // The options are const, so the call gets a local copy; the report prints this variable after
    // the call, not the user's switch.
    bool fixedWidth = options.fixedWidth;
    EPRCCharSet charSet = KS_PRC_CHARSET_NOT_SET;
    bool done = false;
    float length = FontLibEstimateLength(options.skipHeightRatio, KsString(options.text.c_str()),
                                         KsString(options.name.c_str()), type, lineSpacing, charSpacing,
                                         descent, ascent, heightRatio, fixedWidth, charSet, done);

    Report report;
    report.Add("font", "font", options.name);
    report.Add("type", "type", FontTypeName(type));
    report.Add("text", "text", options.text);
    report.Add("length", "length (font heights)", Number(length));
    report.Add("ascent", "ascent", Number(ascent));
    report.Add("descent", "descent", Number(descent));
    report.Add("lineSpacing", "line spacing", Number(lineSpacing));
    report.Add("charSpacing", "character spacing", Number(charSpacing));
    report.Add("heightRatio", "reference height / ascent", Number(heightRatio));
    report.Add("nominalWidth", "from CAD metrics with a nominal width", fixedWidth);
    report.Add("charSet", "character set (PRC)", int(charSet));
    // Run prints this flag but does not act on it, so the other figures appear even when it is
    // false.
    report.Add("done", "done", done);
    report.Print(std::cout, options.json);
}

}  // namespace

void AddEstimateCommand(CLI::App& app) {
    // Held by shared pointer because the callback runs during parsing, after this function has
    // returned.
    auto options = std::make_shared<EstimateOptions>();
    CLI::App* command = app.add_subcommand("estimate", "Estimate the length of a text in a CAD font");
    command->add_option("NAME", options->name, "CAD font name, e.g. GOTH or blockfont")->required();
    command->add_option("--type", options->type,
                        "Font type as the host knows it: -1 to 9 or a name (catia, ug, creo-default, ...)");
    command->add_option("--text", options->text, "Text to estimate")->required();
    // Bound to a field of the font set options, so the file reaches FontSession along with them.
    command->add_option("--data-font-file", options->fonts.dataFontFile,
                        "Character metrics file; default: the sample beside ksfont");
    command->add_flag("--fixed-width", options->fixedWidth,
                      "Apply the fixed-width rule of CATIA fonts (type catia)");
    command->add_flag("--skip-height-ratio", options->skipHeightRatio, "Do not compute the height ratio");
    AddFontSetOptions(*command, options->fonts);
    command->add_flag("--json", options->json, "Print JSON instead of labelled lines");
    command->callback([options] { Run(*options); });
}
