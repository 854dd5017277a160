// SPDX-License-Identifier: MIT
// A scenario run in a child process of its own, so that its peak resident
// memory is its own: by fork on POSIX; on Windows by running the test
// program again for the current test only (win32/peak_memory.cpp), where
// the test's code up to the call runs once more before the scenario does.
#ifndef KS_TEST_SUPPORT_PEAK_MEMORY_H
#define KS_TEST_SUPPORT_PEAK_MEMORY_H

#include <functional>
#include <vector>

struct PeakOutcome {
    double peakRise = -1;         // bytes above the resident memory at the start; -1: the child failed
    std::vector<double> results;  // what the scenario measured
};

// Runs `scenario` in a child process; its results come back with the rise
// of the child's peak resident memory over its start.
PeakOutcome RunMeasuringPeak(const std::function<std::vector<double>()>& scenario);

#endif
