// SPDX-License-Identifier: MIT
#include "render_command.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "font_set.h"
#include "keep_length.h"
#include "key_request.h"
#include "ksfontmgr/fontlib.h"
#include "missing_characters.h"
#include "option_checks.h"
#include "page.h"
#include "picture.h"

namespace {

// Declares the render subcommand and carries it out from one options structure that CLI11 fills
// during parsing. Run then resolves a key, checks the text against it, measures one line per
// requested mode and writes the page. Library switches are set before the calls they influence,
// and the picture comes last so that earlier errors leave no file.
struct RenderOptions {
    FontSetOptions fonts;
    KeyRequest request;
    std::string text;
    std::string output;
    std::string mode = "vector";
    int margin = 8;
    bool strict = false;
    bool fallback = false;
    bool keepLength = false;
};

void Run(const RenderOptions& options) {
    FontSession session(options.fonts);
    // Must precede the measuring below, since glyphs are tessellated on first use and only with GL
    // installed.
    InstallGraphics();
    // Before the lookup: the key of a stand-in that keeps the length is its own.
    FontLibSetKeepLength(options.keepLength);
    KsFontKey key = ResolvedKey(options.request, options.strict);
    // Comes ahead of CheckCharacters so that its queries already run with the fallback on.
    if (options.fallback) UseFallback(key, options.text);
    if (options.keepLength) {
        // Creates the text before the length factor is reported; missing characters are left to
        // CheckCharacters, hence the null pointer.
        FontLibCreateTextByVector(key, KsString(options.text.c_str()), nullptr);
        ReportLengthFactor(key, options.text);
    }
    CheckCharacters(key, options.text, options.strict);
    // The margin also serves as the gap, so "both" with margin 8 adds 24 pixels to the two row
    // heights.
    Page page(options.margin, options.margin);
    // The two tests exclude rather than select: "both" passes each and gets the bitmap row above
    // the vector row. OneOf admits no other mode, so there is at least one row.
    if (options.mode != "vector") page.AddRow({MeasureTextLine(key, options.text, false)});
    if (options.mode != "bitmap") page.AddRow({MeasureTextLine(key, options.text, true)});
    WritePagePng(page, options.output);
}

}  // namespace

void AddRenderCommand(CLI::App& app) {
    // Shared ownership keeps the fields alive after this function returns: the options write into
    // them while parsing, and the callback reads them afterwards.
    auto options = std::make_shared<RenderOptions>();
    CLI::App* command = app.add_subcommand("render", "Draw a text through OpenGL into a PNG");
    AddKeyRequestOptions(*command, options->request, true);
    command->add_option("--text", options->text, "Text to draw")->required();
    command->add_option("-o,--output", options->output, "PNG file to write, - for standard output")
        ->type_name("FILE")
        ->required();
    command
        ->add_option("--mode", options->mode, "bitmap, vector (filled outlines) or both, one above the other")
        ->check(OneOf({"bitmap", "vector", "both"}));
    command->add_option("--margin", options->margin, "Blank pixels around the text")
        ->check(WholeNumberIn(0, 1000));
    AddStrictOption(*command, options->strict);
    AddFallbackOption(*command, options->fallback);
    AddKeepLengthOption(*command, options->keepLength);
    AddFontSetOptions(*command, options->fonts);
    AddResolutionOption(*command, options->fonts);
    command->callback([options] { Run(*options); });
}
