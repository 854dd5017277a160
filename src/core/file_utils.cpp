// SPDX-License-Identifier: MIT
#include "core/file_utils.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/environment.h"
#include "platform/file_system.h"

namespace Qorm {
namespace {

constexpr const char* kSectionVariable = "Qorm::TFileUtils::AutoCloseSection";

// This module's pointer to the host's section; its address joins the section.
TAutoCloseSection* g_section = nullptr;

// Looks the section up again on every call until one has been found.
TAutoCloseSection* Section() {
    if (g_section) return g_section;
    const char* address = ks::platform::EnvironmentValue(kSectionVariable);
    if (!address || !address[0]) return nullptr;
    void* parsed = nullptr;
    if (std::sscanf(address, "%p", &parsed) != 1 || !parsed) return nullptr;
    g_section = static_cast<TAutoCloseSection*>(parsed);
    g_section->modulePointers.push_back(&g_section);
    return g_section;
}

void Register(FILE* stream) {
    if (!stream) return;
    TAutoCloseSection* section = Section();
    if (section && !section->sets.empty()) section->sets.back().insert(stream);
}

// Removes the stream from the innermost set that holds it, and only there.
void Unregister(FILE* stream) {
    if (!stream || !g_section) return;
    auto& sets = g_section->sets;
    for (auto set = sets.rbegin(); set != sets.rend(); ++set)
        if (set->erase(stream)) return;
}

bool IsSeparator(char16_t unit) { return unit == u'/' || unit == u'\\'; }

void CopyComponent(std::u16string_view part, char16_t* out) {
    size_t n = std::min(part.size(), TFileUtils::kPathComponentUnits - 1);
    std::copy_n(part.data(), n, out);
    out[n] = 0;
}

}  // namespace

FILE* TFileUtils::OpenFile(const TStr& path, const TStr& mode, bool autoClose) {
    if (path.IsEmpty()) return nullptr;
    FILE* stream = ks::platform::OpenFileUtf16(path.GetUcs2(), mode.GetUcs2());
    if (autoClose) Register(stream);
    return stream;
}

int TFileUtils::CloseFile(FILE* stream) {
    Unregister(stream);
    return stream ? std::fclose(stream) : 0;
}

void TFileUtils::SplitPath(const char16_t* path, char16_t* directory, char16_t* name, char16_t* extension) {
    directory[0] = name[0] = extension[0] = 0;
    if (!path) return;
    std::u16string_view whole(path);
    // The Windows splitter: an optional "X:" drive, the directory up to the
    // last separator, then the base name and the extension from the last dot.
    size_t driveEnd = whole.size() >= 2 && whole[1] == u':' ? 2 : 0;
    size_t nameStart = driveEnd;
    for (size_t i = driveEnd; i < whole.size(); ++i)
        if (IsSeparator(whole[i])) nameStart = i + 1;
    std::u16string_view folder = whole.substr(0, nameStart);
    std::u16string_view file = whole.substr(nameStart);
    size_t dot = file.rfind(u'.');
    if (dot == std::u16string_view::npos) dot = file.size();

    if (!folder.empty() && IsSeparator(folder.back())) folder.remove_suffix(1);
    CopyComponent(folder, directory);
    CopyComponent(file.substr(0, dot), name);
    CopyComponent(file.substr(std::min(dot + 1, file.size())), extension);
}

void TFileUtils::ForgetSection() { g_section = nullptr; }

}  // namespace Qorm
