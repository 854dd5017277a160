// SPDX-License-Identifier: MIT
#include "support/child_process.h"

#include <windows.h>
// After windows.h:
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/win32/wide.h"

namespace {

using ks::platform::win32::Utf8OfWide;
using ks::platform::win32::WideOfUtf8;

constexpr wchar_t kChildFlag[] = L"--ks-child=";

// One argument as the C runtime's parser reads it back: in quotes, with the
// backslashes before a quote doubled.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    // Counts the current run of backslashes, which is written out only once the character after it
    // is known.
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote, the run is doubled and one more backslash escapes the quote: one
        // backslash and a quote become three backslashes and a quote. Before other characters the
        // run stays as it is.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // The closing quote follows, so a trailing run is doubled; otherwise an argument ending in a
    // backslash would escape that quote.
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// In a program started by ChildProcess, runs the named function before any
// test and ends the process with its result.
class ChildDispatch : public ::testing::Environment {
public:
    void SetUp() override {
        int count = 0;
        wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
        if (!arguments) return;
        std::wstring name;
        std::vector<std::string> rest;
        for (int i = 1; i < count; ++i) {
            const std::wstring argument = arguments[i];
            // Only the first flag with a non-empty name selects the function. Later arguments go
            // to it unchanged, even if they start with the flag; those before it are dropped.
            if (name.empty() && argument.rfind(kChildFlag, 0) == 0)
                name = argument.substr(wcslen(kChildFlag));
            else if (!name.empty())
                rest.push_back(Utf8OfWide(argument));
        }
        LocalFree(arguments);
        if (name.empty()) return;
        const ChildMain main = FindChildMain(Utf8OfWide(name));
        const int status = main ? main(rest) : 127;
        // ExitProcess does not flush C streams, so buffered output would be lost without this.
        std::fflush(nullptr);
        ExitProcess(UINT(status));
    }
};

// Registered during static initialisation, so it is in place before the tests run. GoogleTest owns
// the object and deletes it.
[[maybe_unused]] ::testing::Environment* const kDispatch =
    ::testing::AddGlobalTestEnvironment(new ChildDispatch);

}  // namespace

ChildProcess::ChildProcess(const char* name, const std::vector<std::string>& arguments) {
    wchar_t program[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, program, DWORD(std::size(program)));
    // A length equal to the buffer size means the path was cut off. The name can be checked here
    // because the child runs this same program.
    if (length == 0 || length >= std::size(program) || !FindChildMain(name)) return;
    std::wstring commandLine = Quoted(program) + L" " + kChildFlag + WideOfUtf8(name);
    for (const std::string& argument : arguments) commandLine += L" " + Quoted(WideOfUtf8(argument));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may modify the command line, so it needs a writable buffer, which data()
    // gives.
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return;
    CloseHandle(process.hThread);
    handle_ = reinterpret_cast<intptr_t>(process.hProcess);
    id_ = process.dwProcessId;
}

ChildProcess::~ChildProcess() {
    // A child nobody waited for is ended first, so the Wait below cannot block on one that would
    // keep running.
    if (Started() && !waited_) TerminateProcess(reinterpret_cast<HANDLE>(handle_), 137);
    Wait();
    if (handle_) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

int ChildProcess::Wait() {
    if (!Started() || waited_) return status_;
    const HANDLE process = reinterpret_cast<HANDLE>(handle_);
    DWORD code = 0;
    if (WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &code))
        status_ = int(code);
    // Set even when the wait fails, so later calls return the stored status_ without waiting
    // again.
    waited_ = true;
    return status_;
}

int64_t CurrentProcessId() { return GetCurrentProcessId(); }
