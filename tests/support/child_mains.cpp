// SPDX-License-Identifier: MIT
// The registry of functions a test runs in a second process
// (child_process.h), and the two that every test program has.
#include <chrono>
#include <map>
#include <thread>

#include "support/child_process.h"

namespace {

std::map<std::string, ChildMain>& Registry() {
    static std::map<std::string, ChildMain> registry;
    return registry;
}

int Exits(const std::vector<std::string>&) { return 0; }

int Sleeps(const std::vector<std::string>&) {
    std::this_thread::sleep_for(std::chrono::minutes(1));
    return 0;
}

}  // namespace

bool RegisterChildMain(const char* name, ChildMain main) { return Registry().emplace(name, main).second; }

ChildMain FindChildMain(const std::string& name) {
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

KS_CHILD_MAIN(kChildExits, Exits);
KS_CHILD_MAIN(kChildSleeps, Sleeps);
