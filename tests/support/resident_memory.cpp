// SPDX-License-Identifier: MIT
#include <fstream>
#include <string>

#include "support/peak_memory.h"

namespace {

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
double StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stod(line.substr(prefix.size())) * 1024.0;
    return -1;
}

}  // namespace

double ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak becomes the current size
    return StatusBytes("VmRSS");
}

double PeakResident() { return StatusBytes("VmHWM"); }
