// SPDX-License-Identifier: MIT
#include "contours_command.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "contour_recorder.h"
#include "font_set.h"
#include "key_request.h"
#include "ksfontmgr/fontlib.h"
#include "missing_characters.h"
#include "option_checks.h"
#include "svg_writer.h"
#include "tool_error.h"
#include "utf.h"

namespace {

// Writes the outlines of one text or one character as an SVG picture. The command line fills a
// ContoursOptions, and Run then opens the font set, resolves a font key and takes one of two
// paths. A text is drawn through the library while a recorder gathers the streamed contours; a
// single character is queried from the key itself. Both paths yield contour groups and an advance,
// which with the key's descent and ascent make the layout box for the SVG writer.
struct ContoursOptions {
    FontSetOptions fonts;
    KeyRequest request;
    std::string text;
    std::string character;
    std::string output;
    double pixelsPerUnit = 10;
    bool strict = false;
    bool fallback = false;
};

// The text run as the library streams it, decorations included.
std::vector<ContourGroup> TextContours(const KsFontKey& key, const KsString& text, float& advance) {
    // The recorder has to exist before the draw call, since its constructor installs the callbacks
    // that receive the contours.
    ContourRecorder recorder;
    advance = FontLibDrawTextByVectorContour(key, text);
    return recorder.Groups();
}

// One character through the key's own contour query: one group.
std::vector<ContourGroup> CharacterContours(const KsFontKey& key, char16_t character, float& advance) {
    KsSArray<KsContour> contours;
    key.GetFontContours(character, contours, true);
    ContourGroup group;
    for (const KsContour& source : contours) {
        Contour contour;
        // The values are a flat run of x, y pairs. Testing i + 1 drops an unpaired last value, so
        // 5 values give 2 points and 0 values give none.
        for (uint32_t i = 0; i + 1 < source.Count(); i += 2)
            contour.push_back({source[int(i)], source[int(i + 1)]});
        if (!contour.empty()) group.contours.push_back(contour);
    }
    advance = key.GetFontAdvance(KsString(std::u16string(1, character).c_str()), true);
    // A character without outlines yields no group at all, matching the recorder, which also
    // leaves out empty groups.
    if (group.contours.empty()) return {};
    return {group};
}

void Run(const ContoursOptions& options) {
    // Equal emptiness means both options were given or neither was, so one test rejects both
    // cases; an empty --text counts as not given.
    if (options.text.empty() == options.character.empty()) throw UsageError("give either --text or --char");
    char16_t character = options.character.empty() ? 0 : SingleUnit(options.character);
    FontSession session(options.fonts);
    KsFontKey key = ResolvedKey(options.request, options.strict);
    // The contours come from the key's vector font, which the scale creates.
    if (key.GetFontScale() == 0)
        throw ToolError("cannot open the font file of \"" + ToUtf8(key.GetFontFamilyName()) + "\"");

    const std::string& text = options.character.empty() ? options.text : options.character;
    // The fallback step comes first so that the character check, the contours and the metrics
    // below all work with the key as it leaves it.
    if (options.fallback) UseFallback(key, text);
    CheckCharacters(key, text, options.strict);
    float advance = 0;
    std::vector<ContourGroup> groups = options.character.empty()
                                           ? TextContours(key, KsString(options.text.c_str()), advance)
                                           : CharacterContours(key, character, advance);
    Extent layout{0, key.GetFontDescent(true), advance, key.GetFontAscent(true)};
    WriteTextFile(options.output, ContoursToSvg(groups, layout, options.pixelsPerUnit));
}

}  // namespace

void AddContoursCommand(CLI::App& app) {
    // The parser writes into these options and the callback reads them after this function has
    // returned, so the callback's shared pointer keeps them alive.
    auto options = std::make_shared<ContoursOptions>();
    CLI::App* command = app.add_subcommand("contours", "Write the outlines of a text or a character as SVG");
    AddKeyRequestOptions(*command, options->request, true);
    command->add_option("--text", options->text, "Text whose outlines to write");
    command->add_option("--char", options->character, "One character, through the key's contour query");
    command->add_option("-o,--output", options->output, "SVG file to write, - for standard output")
        ->type_name("FILE")
        ->required();
    command->add_option("--scale", options->pixelsPerUnit, "Picture pixels per font unit (an em is 10 units)")
        ->check(NumberIn(0.01, 1000.0));
    AddStrictOption(*command, options->strict);
    AddFallbackOption(*command, options->fallback);
    AddFontSetOptions(*command, options->fonts);
    command->callback([options] { Run(*options); });
}
