// SPDX-License-Identifier: MIT
#include "support/peak_memory.h"

#include <filesystem>
#include <fstream>

#include "support/scratch_dir.h"

namespace {

std::filesystem::path Utf8Path(const std::string& path) {
    // The char8_t type makes the path read its bytes as UTF-8 and not in the system's narrow
    // encoding.
    return std::filesystem::path(reinterpret_cast<const char8_t*>(path.c_str()));
}

}  // namespace

int RunPeakScenario(PeakScenario scenario, const std::vector<std::string>& arguments) {
    if (arguments.empty()) return 2;
    const double start = ResetPeakResident();
    const std::vector<double> results = scenario({arguments.begin() + 1, arguments.end()});
    // Layout of the message: the rise, the number of results, the results. A rise of 4096 with
    // results 3 and 4 is written as 4096, 2, 3, 4.
    std::vector<double> message = {PeakResident() - start, double(results.size())};
    message.insert(message.end(), results.begin(), results.end());
    std::ofstream out(Utf8Path(arguments[0]), std::ios::binary);
    out.write(reinterpret_cast<const char*>(message.data()),
              std::streamsize(message.size() * sizeof(double)));
    // Closing flushes the buffer, so a write that fails only then still shows in the exit code.
    out.close();
    return out ? 0 : 1;
}

PeakOutcome RunMeasuringPeak(const char* name, const std::vector<std::string>& arguments) {
    ScratchDir folder;
    std::vector<std::string> childArguments = {folder / "message"};
    childArguments.insert(childArguments.end(), arguments.begin(), arguments.end());
    ChildProcess child(name, childArguments);
    if (child.Wait() != 0) return {};
    std::ifstream in(Utf8Path(childArguments[0]), std::ios::binary);
    // Room for 1022 results after the two leading numbers.
    std::vector<double> message(1024);
    in.read(reinterpret_cast<char*>(message.data()), std::streamsize(message.size() * sizeof(double)));
    const size_t got = size_t(in.gcount()) / sizeof(double);
    PeakOutcome outcome;
    // A short message counts as a failure: 4 numbers received allow at most 2 results. The outcome
    // then keeps its peakRise of -1.
    if (got < 2 || message[1] > double(got - 2)) return outcome;
    outcome.peakRise = message[0];
    outcome.results.assign(message.begin() + 2, message.begin() + 2 + ptrdiff_t(message[1]));
    return outcome;
}
