// SPDX-License-Identifier: MIT
// Windows: no fontconfig. A name's aliases are the system's font
// substitutes (the registry's FontSubstitutes key, where Windows maps names
// such as "Helv" or "Arial CE,238" to an installed family); the generic
// lists are empty, and the lookup's own built-in family lists answer.
#include "platform/system_aliases.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cwctype>

#include "platform/win32/wide.h"

namespace ks::platform {
namespace {

constexpr wchar_t kSubstitutesKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";
// Names and families longer than this are not font names; they are skipped.
constexpr DWORD kMaxNameUnits = 1024;
// A key holding more values than this is not read further.
constexpr DWORD kMaxValues = 4096;

// The family of a substitute's name or data: the text before ",charset".
std::u16string FamilyPart(const wchar_t* text, std::size_t units) {
    const std::wstring_view whole(text, units);
    const std::size_t comma = whole.find(L',');
    std::wstring family(whole.substr(0, comma));
    while (!family.empty() && family.back() == L' ') family.pop_back();
    return win32::Units(family);
}

// Registry value names compare without case.
bool SameName(const std::u16string& a, const std::u16string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return std::towupper(wint_t(x)) == std::towupper(wint_t(y));
           });
}

}  // namespace

// The key's values as (name, family) pairs, in the registry's order.
struct SystemAliases::Config {
    std::vector<std::pair<std::u16string, std::u16string>> substitutes;
};

SystemAliases::SystemAliases() = default;
SystemAliases::~SystemAliases() = default;

SystemAliases::Config* SystemAliases::Loaded() {
    if (loaded_) return config_.get();
    loaded_ = true;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSubstitutesKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return nullptr;
    auto config = std::make_unique<Config>();
    std::wstring name(kMaxNameUnits + 1, L'\0');
    std::wstring data(kMaxNameUnits + 1, L'\0');
    for (DWORD i = 0; i < kMaxValues; ++i) {
        DWORD nameUnits = DWORD(name.size());
        DWORD type = 0;
        DWORD dataBytes = DWORD(data.size() * sizeof(wchar_t));
        const LONG status = RegEnumValueW(key, i, name.data(), &nameUnits, nullptr, &type,
                                          reinterpret_cast<BYTE*>(data.data()), &dataBytes);
        if (status == ERROR_NO_MORE_ITEMS) break;
        // Too long a name or family, or not a text: not a substitute.
        if (status != ERROR_SUCCESS || type != REG_SZ) continue;
        // The data need not end in a zero unit; it ends at the first one.
        const std::wstring_view stored(data.data(), dataBytes / sizeof(wchar_t));
        const std::size_t dataUnits = std::min(stored.size(), stored.find(L'\0'));
        std::u16string from = FamilyPart(name.data(), nameUnits);
        std::u16string to = FamilyPart(data.data(), dataUnits);
        if (!from.empty() && !to.empty()) config->substitutes.emplace_back(std::move(from), std::move(to));
    }
    RegCloseKey(key);
    config_ = std::move(config);
    return config_.get();
}

const std::vector<std::u16string>& SystemAliases::Generic(GenericFamily generic) {
    return generic_[std::size_t(generic)];
}

std::vector<std::u16string> SystemAliases::For(const std::u16string& family) {
    std::vector<std::u16string> families;
    const Config* config = Loaded();
    if (!config || family.empty()) return families;
    for (const auto& [from, to] : config->substitutes) {
        if (!SameName(from, family) || SameName(to, family)) continue;
        if (std::none_of(families.begin(), families.end(),
                         [&](const std::u16string& known) { return SameName(known, to); }))
            families.push_back(to);
    }
    return families;
}

}  // namespace ks::platform
