// SPDX-License-Identifier: MIT
#include <windows.h>
// After windows.h:
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ksfontmgr/languages.h"
#include "system.h"
#include "tool_error.h"

namespace {

// Handles what the tool needs from Windows: arguments, standard streams, its own path, environment
// variables and the system language. Text inside the tool is UTF-8, so wide arguments pass through
// Utf8OfWide, while PathOf and Utf8Of convert paths in each direction. UseLibraryLanguage sets
// nothing: it returns when the languages agree and throws otherwise.
std::string Utf8OfWide(const wchar_t* text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // With a length of -1 the size includes the terminating zero, so 1 means empty text and 0 a
    // failure.
    if (size <= 1) return {};
    std::string utf8(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();
    return utf8;
}

}  // namespace

void UseBinaryStandardStreams() {
    // In text mode the C runtime would write each \n as \r\n.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // Without the wide command line, argv is taken as it came, unconverted.
    if (!wide) return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8OfWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

std::filesystem::path ExecutablePath() {
    // Paths of up to 32767 units; a cut one is no path.
    std::wstring buffer(32768, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
    // A cut path returns the buffer size itself, 32768, hence the >=.
    if (length == 0 || length >= buffer.size()) return {};
    buffer.resize(length);
    return buffer;
}

void SetProcessVariable(const char* name, const std::string& value) { _putenv_s(name, value.c_str()); }

// The library reads GetSystemDefaultLangID: --lang can only confirm it.
void UseLibraryLanguage(const std::string& locale) {
    const int wanted = FontLibGetLanguageIdOfLocale(locale.c_str());
    const int system = GetSystemDefaultLangID();
    if (wanted == system) return;
    throw UsageError("--lang " + std::to_string(wanted) + " is not the system's language " +
                     std::to_string(system) + ", which the library takes on Windows");
}

std::filesystem::path PathOf(const std::string& utf8) {
    // The char8_t type marks the bytes as UTF-8; a path built from a plain std::string would read
    // them in the ANSI code page.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
    std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}
