// SPDX-License-Identifier: MIT
#include "support/scoped_env.h"

#include <windows.h>

#include <string>

namespace {

// Length -1 makes n include the terminator: "ab" gives 3, and the last resize drops one. A failed
// conversion starts at size 1 and so ends empty.
std::wstring Wide(const char* utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring wide(size_t(n > 0 ? n : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), n);
    wide.resize(wide.size() - 1);
    return wide;
}

// The process environment itself, which the library reads with
// GetEnvironmentVariableW: the C runtime's copy cannot hold an empty value.
bool Get(const char* name, std::string& value) {
    const std::wstring wideName = Wide(name);
    const DWORD n = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    // With no buffer the size includes the terminator, so a variable set to an empty value gives 1
    // and only a failed lookup gives 0.
    if (n == 0) return false;
    std::wstring wide(n, L'\0');
    const DWORD written = GetEnvironmentVariableW(wideName.c_str(), wide.data(), n);
    wide.resize(written);
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    value.assign(size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), int(wide.size()), value.data(), bytes, nullptr, nullptr);
    return true;
}

}  // namespace

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    std::string old;
    // old_ stays unset when there was no variable, so the destructor removes it instead of leaving
    // an empty one.
    if (Get(name, old)) old_ = old;
    PutEnvironment(name, value);
}

ScopedEnv::~ScopedEnv() { PutEnvironment(name_.c_str(), old_ ? old_->c_str() : nullptr); }

void PutEnvironment(const char* name, const char* value) {
    // A null value deletes the variable.
    SetEnvironmentVariableW(Wide(name).c_str(), value ? Wide(value).c_str() : nullptr);
}
