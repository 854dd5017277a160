// SPDX-License-Identifier: MIT
#include "platform/trace.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "platform/environment.h"

namespace ks::platform {

namespace {

constexpr const char* kComponentNames[] = {"registry", "index", "sysfonts", "glyph", "lookup", "estimate"};
static_assert(std::size(kComponentNames) == static_cast<int>(TraceComponent::kCount));

bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A level is a decimal number; one above kTraceMaxLevel means all of them
// (FT2_DEBUG's levels go to 7). Anything else is no level.
int ParseLevel(std::string_view text) {
    if (text.empty() || text.size() > 3) return -1;
    int level = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        level = level * 10 + (c - '0');
    }
    return std::min(level, kTraceMaxLevel);
}

// Applies one entry ("index:2", "all:1", "1"); ignores one it cannot read.
void ApplyEntry(std::string_view entry, TraceLevels& levels) {
    const size_t colon = entry.find(':');
    const std::string_view name =
        colon == std::string_view::npos ? std::string_view("all") : entry.substr(0, colon);
    const int level = ParseLevel(colon == std::string_view::npos ? entry : entry.substr(colon + 1));
    if (level < 0) return;
    for (int i = 0; i < static_cast<int>(TraceComponent::kCount); ++i) {
        if (name == "all" || name == kComponentNames[i]) levels.Level[i] = static_cast<unsigned char>(level);
    }
}

// Where this thread's lines go instead of stderr, while a TraceHold lives.
thread_local std::string* t_held = nullptr;

// Read once, before any code of the library can run.
[[maybe_unused]] const bool g_traceRead = (ConfigureTrace(EnvironmentValue("KS_FONTMGR_TRACE")), true);

}  // namespace

constinit TraceLevels g_traceLevels;

const char* TraceComponentName(TraceComponent component) {
    const int index = static_cast<int>(component);
    return index >= 0 && index < static_cast<int>(TraceComponent::kCount) ? kComponentNames[index] : "?";
}

TraceLevels ParseTraceSetting(const char* setting) {
    TraceLevels levels;
    if (!setting) return levels;
    const std::string_view text(setting);
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsSeparator(text[at])) ++at;
        size_t end = at;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        if (end > at) ApplyEntry(text.substr(at, end - at), levels);
        at = end;
    }
    for (unsigned char level : levels.Level) levels.Any = levels.Any || level > 0;
    return levels;
}

void ConfigureTrace(const char* setting) { g_traceLevels = ParseTraceSetting(setting); }

void WriteTrace(TraceComponent component, const char* format, ...) {
    constexpr size_t kMessageRoom = 1024;  // a longer message is cut
    char line[32 + kMessageRoom + 1];
    const int prefix = std::snprintf(line, 32, "ksfontmgr[%s]: ", TraceComponentName(component));
    va_list arguments;
    va_start(arguments, format);
    const int message = std::vsnprintf(line + prefix, kMessageRoom, format, arguments);
    va_end(arguments);
    size_t length = size_t(prefix) + std::min(size_t(std::max(message, 0)), kMessageRoom - 1);
    line[length++] = '\n';
    if (t_held) {
        t_held->append(line, length);
        return;
    }
    // One write per line keeps lines whole when another thread or the host writes too.
    std::fwrite(line, 1, length, stderr);
}

TraceHold::TraceHold(std::string& lines) : outer_(t_held) { t_held = &lines; }

TraceHold::~TraceHold() { t_held = outer_; }

void WriteTraceLines(const std::string& lines) { std::fwrite(lines.data(), 1, lines.size(), stderr); }

}  // namespace ks::platform
