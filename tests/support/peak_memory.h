// SPDX-License-Identifier: MIT
// A scenario of a test run in a process of its own (child_process.h), so
// that its peak resident memory is its own. A scenario is registered by
// name with KS_PEAK_SCENARIO, takes its input as strings and gives back
// its figures as numbers.
#ifndef KS_TEST_SUPPORT_PEAK_MEMORY_H
#define KS_TEST_SUPPORT_PEAK_MEMORY_H

#include <string>
#include <vector>

#include "support/child_process.h"

struct PeakOutcome {
    double peakRise = -1;         // bytes above the resident memory at the start; -1: the child failed
    std::vector<double> results;  // what the scenario measured
};

using PeakScenario = std::vector<double> (*)(const std::vector<std::string>& arguments);

// The child's side: runs `scenario` with arguments[1...] and writes the rise
// of the peak and its figures into the file arguments[0]; 0 when written.
int RunPeakScenario(PeakScenario scenario, const std::vector<std::string>& arguments);
#define KS_PEAK_SCENARIO(name, function)                                                \
    static int ks_peak_scenario_##function(const std::vector<std::string>& arguments) { \
        return RunPeakScenario(function, arguments);                                    \
    }                                                                                   \
    KS_CHILD_MAIN(name, ks_peak_scenario_##function)

// Runs the scenario registered as `name` in a child process; its figures
// come back with the rise of the child's peak resident memory over its
// start.
PeakOutcome RunMeasuringPeak(const char* name, const std::vector<std::string>& arguments = {});

// This process's resident memory in bytes, made its peak first where the
// system can (Linux's clear_refs; on Windows a child's peak counts from its
// start: win32/resident_memory.cpp), and its peak since.
double ResetPeakResident();
double PeakResident();

#endif
