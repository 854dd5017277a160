// SPDX-License-Identifier: MIT
#include "support/peak_memory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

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

PeakOutcome RunMeasuringPeak(const std::function<std::vector<double>()>& scenario) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak becomes the current size
        const double start = StatusBytes("VmRSS");
        std::vector<double> results = scenario();
        std::vector<double> message = {StatusBytes("VmHWM") - start, double(results.size())};
        message.insert(message.end(), results.begin(), results.end());
        const ssize_t written = write(fds[1], message.data(), message.size() * sizeof(double));
        _exit(written == ssize_t(message.size() * sizeof(double)) ? 0 : 1);
    }
    close(fds[1]);
    std::vector<double> message(1024);
    const ssize_t got = read(fds[0], message.data(), message.size() * sizeof(double));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    PeakOutcome outcome;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got < ssize_t(2 * sizeof(double)) ||
        message[1] > double(size_t(got) / sizeof(double) - 2))
        return outcome;
    outcome.peakRise = message[0];
    outcome.results.assign(message.begin() + 2, message.begin() + 2 + size_t(message[1]));
    return outcome;
}
