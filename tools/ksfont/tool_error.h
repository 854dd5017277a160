// ToolError: a failure the user can act on, shown as one line.
#ifndef KSFONT_TOOL_ERROR_H
#define KSFONT_TOOL_ERROR_H

#include <stdexcept>
#include <string>

class ToolError : public std::runtime_error {
public:
    explicit ToolError(const std::string& message) : std::runtime_error(message) {}
};

#endif
