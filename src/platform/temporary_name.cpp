// SPDX-License-Identifier: MIT
#include "platform/temporary_name.h"

#include <charconv>

#include "platform/cache_folder.h"

namespace ks::platform {
namespace {

// Builds the names of temporary files and later takes such names apart to decide whether one was
// left behind. IsStaleTemporary has to accept what TemporaryName produces, so the two change
// together. ParseNumber wants a number that fills its whole range and is not negative, which keeps
// most foreign names from passing as temporaries.
bool ParseNumber(const std::string& text, size_t from, size_t to, int64_t& value) {
    if (from >= to) return false;
    const auto [end, error] = std::from_chars(text.data() + from, text.data() + to, value);
    return error == std::errc() && end == text.data() + to && value >= 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string TemporaryName(const std::string& name, int64_t pid, int64_t seconds, unsigned count) {
    return "." + name + "." + std::to_string(pid) + "." + std::to_string(seconds) + "." +
           std::to_string(count) + ".tmp";
}

bool IsStaleTemporary(const std::string& entry, const std::string& extension, int64_t nowSeconds) {
    // "." NAME "." PID "." SECONDS "." N ".tmp", NAME ending in `extension`.
    if (entry.size() < 2 || entry[0] != '.' || !EndsWith(entry, ".tmp")) return false;
    size_t end = entry.size() - 4;
    int64_t fields[3];  // N, SECONDS, PID
    for (int64_t& field : fields) {
        // Read from the right, because NAME may hold dots itself: ".a.list.42.1000.3.tmp" gives 3,
        // 1000 and 42 and leaves "a.list". Refusing a dot at 0 keeps the leading dot out of the
        // fields and turns away a bare ".tmp".
        const size_t dot = entry.rfind('.', end - 1);
        if (dot == std::string::npos || dot == 0 || !ParseNumber(entry, dot + 1, end, field)) return false;
        end = dot;
    }
    // NAME needs at least one character before the extension.
    if (!EndsWith(entry.substr(1, end - 1), extension) || end - 1 <= extension.size()) return false;
    const int64_t seconds = fields[1], pid = fields[2];
    return ProcessGone(pid) || seconds < nowSeconds - kStaleTemporarySeconds;
}

std::string ExtensionOf(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace ks::platform
