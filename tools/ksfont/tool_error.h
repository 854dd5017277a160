// SPDX-License-Identifier: MIT
// ToolError: a failure the user can act on, shown as one line, and the exit
// status that goes with it.
#ifndef KSFONT_TOOL_ERROR_H
#define KSFONT_TOOL_ERROR_H

#include <stdexcept>
#include <string>

// ksfont's exit statuses; --help and the man page list them.
enum ExitStatus : int {
    kExitSuccess = 0,
    kExitFailure = 1,           // the command could not do its work
    kExitUsage = 2,             // the command line is wrong
    kExitMissingCharacter = 3,  // --strict: a character of the text is not in the font
};

// The --help text of the statuses above.
extern const char* const kExitStatusHelp;

class ToolError : public std::runtime_error {
public:
    explicit ToolError(const std::string& message, ExitStatus status = kExitFailure)
        : std::runtime_error(message), status_(status) {}
    ExitStatus Status() const { return status_; }

private:
    ExitStatus status_;
};

// A command line that cannot be carried out as written.
class UsageError : public ToolError {
public:
    explicit UsageError(const std::string& message) : ToolError(message, kExitUsage) {}
};

// Messages on standard error, all with one prefix: "ksfont: " for errors,
// "ksfont: warning: " for what does not stop the command. Control
// characters in them are escaped (Printable).
void PrintError(const std::string& message);
void PrintWarning(const std::string& message);
// "ksfont: hint: ": what the user may have meant.
void PrintHint(const std::string& message);
// "ksfont: ", as an error: what the command did in place of what was asked
// (a stand-in font), and went on.
void PrintNote(const std::string& message);

#endif
