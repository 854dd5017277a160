// SPDX-License-Identifier: MIT
#include "keep_length.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "tool_error.h"

// Offers the --keep-length flag and tells the user what the library made of it for one text. The
// flag is only stored in the caller's variable; the command has to hand it to the library before
// it asks for a report. The report fetches the factor with its reason, turns the reason into words
// and prints one warning line with both lengths.
void AddKeepLengthOption(CLI::App& command, bool& keepLength) {
    command.add_flag("--keep-length", keepLength,
                     "A stand-in for a CAD stroke font without outline file whose metrics are known is "
                     "scaled in x to the font's estimated length (width-preserving stand-in)");
}

const char* LengthFactorReasonName(EFontLengthFactor reason) {
    switch (reason) {
        case EFontLengthFactor::Off:
            return "off";
        case EFontLengthFactor::NotAStandIn:
            return "not a stand-in with known metrics";
        case EFontLengthFactor::Applied:
            return "applied";
        case EFontLengthFactor::OutOfBounds:
            return "out of bounds, drawn unscaled";
        case EFontLengthFactor::NothingToMeasure:
            return "nothing to measure";
    }
    // The switch has no default, so a value outside the listed reasons ends up here.
    return "unknown";
}

namespace {

// Four significant digits: 1.23456 becomes "1.235".
std::string Short(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", double(value));
    return text;
}

}  // namespace

void ReportLengthFactor(const KsFontKey& key, const std::string& utf8) {
    KsLengthFactor factor;
    FontLibGetLengthFactor(key, KsString(utf8.c_str()), true, &factor);
    // These two reasons mean that no scaling was in question, so nothing is printed. An applied
    // factor is reported as well as one that was refused.
    if (factor.Reason == EFontLengthFactor::NotAStandIn || factor.Reason == EFontLengthFactor::Off) return;
    PrintWarning(std::string("length factor ") + Short(factor.Factor) + " (" +
                 LengthFactorReasonName(factor.Reason) + "; estimated " + Short(factor.EstimatedLength) +
                 ", stand-in " + Short(factor.StandInLength) + " capital heights)");
}
