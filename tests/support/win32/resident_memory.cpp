// SPDX-License-Identifier: MIT
// The working set's peak cannot be reset: a child measures from its working
// set at the scenario's start, which its start-up has hardly exceeded.
#include <windows.h>
// After windows.h:
#include <psapi.h>

#include "support/peak_memory.h"

namespace {

PROCESS_MEMORY_COUNTERS Counters() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

}  // namespace

double ResetPeakResident() { return double(Counters().WorkingSetSize); }

double PeakResident() { return double(Counters().PeakWorkingSetSize); }
