// SPDX-License-Identifier: MIT
#include "support/system_alias.h"

#include <windows.h>

#include "platform/win32/wide.h"

namespace {

constexpr wchar_t kSubstitutesKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes";

}  // namespace

// A null key means there is nothing to close, and an empty name means there is no value to delete.
struct SystemAlias::Held {
    HKEY key = nullptr;
    std::wstring name;
};

SystemAlias::SystemAlias(const std::string& name, const std::string& family)
    : held_(std::make_unique<Held>()) {
    using ks::platform::win32::WideOfUtf8;
    // KEY_SET_VALUE is enough both to write the value and to delete it later.
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSubstitutesKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &held_->key, nullptr) != ERROR_SUCCESS) {
        held_->key = nullptr;
        unavailable_ = "the machine's FontSubstitutes key cannot be written (not an administrator)";
        return;
    }
    held_->name = WideOfUtf8(name);
    const std::wstring data = WideOfUtf8(family);
    // The size is in bytes and includes the terminator: a family of 5 UTF-16 units takes 12.
    if (RegSetValueExW(held_->key, held_->name.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(data.c_str()),
                       DWORD((data.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS) {
        unavailable_ = "a FontSubstitutes value cannot be written";
        // The destructor then closes the key without deleting a value this object did not write.
        held_->name.clear();
    }
}

SystemAlias::~SystemAlias() {
    if (!held_->key) return;
    if (!held_->name.empty()) RegDeleteValueW(held_->key, held_->name.c_str());
    RegCloseKey(held_->key);
}
