// SPDX-License-Identifier: MIT
// No fork on Windows: the test program runs again for the current test
// alone, with KS_PEAK_CHILD naming which call of the test is the child's
// and the file for its message. The child's earlier calls return at once,
// its own call runs the scenario and ends the process.
#include "support/peak_memory.h"

#include <windows.h>
// After windows.h.
#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scoped_env.h"
#include "support/scratch_dir.h"

namespace {

constexpr const char* kChildVariable = "KS_PEAK_CHILD";

PROCESS_MEMORY_COUNTERS Counters() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

std::string CurrentTestName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
}

// The number of this call among the current test's calls.
int CallNumber() {
    static std::string test;
    static int calls = 0;
    const std::string current = CurrentTestName();
    if (current != test) {
        test = current;
        calls = 0;
    }
    return calls++;
}

[[noreturn]] void RunAsChild(const std::function<std::vector<double>()>& scenario, const std::string& file) {
    const double start = double(Counters().WorkingSetSize);
    const std::vector<double> results = scenario();
    std::vector<double> message = {double(Counters().PeakWorkingSetSize) - start, double(results.size())};
    message.insert(message.end(), results.begin(), results.end());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(message.data()),
              std::streamsize(message.size() * sizeof(double)));
    out.close();
    std::fflush(nullptr);
    std::_Exit(out ? 0 : 1);
}

// The test program again, for the current test only, its output discarded;
// its exit code, or -1 when it could not start.
long RunChild(const std::string& childValue) {
    wchar_t program[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, program, DWORD(std::size(program)));
    if (length == 0 || length == std::size(program)) return -1;
    const std::string filter = "--gtest_filter=" + CurrentTestName();
    std::wstring commandLine =
        L"\"" + std::wstring(program) + L"\" " + std::wstring(filter.begin(), filter.end());
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE discard = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = discard;
    startup.hStdError = discard;
    PROCESS_INFORMATION process = {};
    ScopedEnv child(kChildVariable, childValue.c_str());
    const BOOL started = CreateProcessW(program, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    if (discard != INVALID_HANDLE_VALUE) CloseHandle(discard);
    if (!started) return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return long(code);
}

}  // namespace

PeakOutcome RunMeasuringPeak(const std::function<std::vector<double>()>& scenario) {
    const int call = CallNumber();
    if (const char* child = std::getenv(kChildVariable)) {
        int target = -1;
        int consumed = 0;
        if (std::sscanf(child, "%d %n", &target, &consumed) < 1) std::_Exit(2);
        // The parent runs each of the other calls in a child of its own.
        if (call != target) return {};
        RunAsChild(scenario, child + consumed);
    }
    ScratchDir folder;
    const std::string file = folder / "message";
    if (RunChild(std::to_string(call) + " " + file) != 0) return {};
    std::ifstream in(file, std::ios::binary);
    std::vector<double> message(1024);
    in.read(reinterpret_cast<char*>(message.data()), std::streamsize(message.size() * sizeof(double)));
    const size_t got = size_t(in.gcount()) / sizeof(double);
    PeakOutcome outcome;
    if (got < 2 || message[1] > double(got - 2)) return outcome;
    outcome.peakRise = message[0];
    outcome.results.assign(message.begin() + 2, message.begin() + 2 + ptrdiff_t(message[1]));
    return outcome;
}
