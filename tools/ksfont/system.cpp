// SPDX-License-Identifier: MIT
#include "system.h"

#include <cstdlib>
#include <system_error>

// Serves system.h where paths and arguments are plain bytes and /proc links to the running
// program, so most functions hand their input straight through.
void UseBinaryStandardStreams() {}

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return {argv, argv + argc}; }

std::filesystem::path ExecutablePath() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

void SetProcessVariable(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

// LC_ALL overrides LANG and the other LC_ variables, so the locale wins whatever the user has set.
void UseLibraryLanguage(const std::string& locale) { SetProcessVariable("LC_ALL", locale); }

std::filesystem::path PathOf(const std::string& utf8) { return utf8; }

std::string Utf8Of(const std::filesystem::path& path) { return path.generic_string(); }
