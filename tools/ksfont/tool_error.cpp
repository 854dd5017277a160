// SPDX-License-Identifier: MIT
#include "tool_error.h"

#include <iostream>

#include "text_table.h"

// Holds the exit status text, to be kept in step with the ExitStatus enum, and prints messages to
// standard error, escaping control characters so that each stays on one line.
const char* const kExitStatusHelp =
    "Exit status:\n"
    "  0  success\n"
    "  1  failure: no usable font, a file that cannot be read or written, ...\n"
    "  2  usage error: an unknown command or option, a bad value, a missing argument\n"
    "  3  with --strict: a character of the text is not in the font";

void PrintError(const std::string& message) { std::cerr << "ksfont: " << Printable(message) << std::endl; }

// Shares PrintError's prefix, so a change there also changes notes.
void PrintNote(const std::string& message) { PrintError(message); }

void PrintWarning(const std::string& message) {
    std::cerr << "ksfont: warning: " << Printable(message) << std::endl;
}

void PrintHint(const std::string& message) {
    std::cerr << "ksfont: hint: " << Printable(message) << std::endl;
}
