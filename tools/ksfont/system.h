// SPDX-License-Identifier: MIT
// What ksfont asks of the operating system; win32/system.cpp replaces
// system.cpp in the Windows build.
#ifndef KSFONT_SYSTEM_H
#define KSFONT_SYSTEM_H

#include <filesystem>
#include <string>
#include <vector>

// Standard output and error carry UTF-8 bytes as written: no "\r" added
// before each "\n" (Windows' text mode), so "-o -" writes what the file gets.
void UseBinaryStandardStreams();

// The command line as UTF-8 (Windows hands narrow programs the ANSI code page).
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// The program's own file; empty when the system cannot say.
std::filesystem::path ExecutablePath();

// Sets a variable of the process environment, as the library reads it.
void SetProcessVariable(const char* name, const std::string& value);

// Makes the library take the names of `locale` (a locale name such as
// "de_DE.UTF-8") when the manager is created. Where the library reads the
// language from the system instead (Windows), throws UsageError unless
// `locale` is the system's language.
void UseLibraryLanguage(const std::string& locale);

// UTF-8 text as a path, and back with '/' between its parts, as the library
// joins paths: on Windows a narrow path is the ANSI code page, so both go
// through the UTF-8 forms.
std::filesystem::path PathOf(const std::string& utf8);
std::string Utf8Of(const std::filesystem::path& path);

#endif
