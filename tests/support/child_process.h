// SPDX-License-Identifier: MIT
// A second process for a test, as a second host on the machine is: a
// function of the test program run in a process of its own. POSIX forks;
// Windows, which cannot fork, starts the test program again
// (CreateProcessW), and that process runs the function named on its
// command line instead of its tests. So the function is registered by name
// and takes its input as strings.
#ifndef KS_TEST_SUPPORT_CHILD_PROCESS_H
#define KS_TEST_SUPPORT_CHILD_PROCESS_H

#include <cstdint>
#include <string>
#include <vector>

using ChildMain = int (*)(const std::vector<std::string>& arguments);

// Registers `main` under `name`; call it at static initialisation, through
// KS_CHILD_MAIN.
bool RegisterChildMain(const char* name, ChildMain main);
#define KS_CHILD_MAIN(name, function) \
    [[maybe_unused]] static const bool ks_child_main_##function = RegisterChildMain(name, function)

// Two functions every test program has: "exit" ends at once with status 0,
// "sleep" waits a minute (a live process that is not this one).
inline constexpr char kChildExits[] = "exit";
inline constexpr char kChildSleeps[] = "sleep";

class ChildProcess {
public:
    // Starts the function registered as `name` with `arguments`.
    ChildProcess(const char* name, const std::vector<std::string>& arguments = {});
    // Ends a child still running, and waits for it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return id_ > 0; }
    // The system's id of the process.
    int64_t Id() const { return id_; }
    // Waits for the end: the function's result, 128 + the signal that ended
    // it, or -1 when it never started.
    int Wait();

private:
    int64_t id_ = -1;
    intptr_t handle_ = 0;  // what the system waits on: the process handle, or the pid
    bool waited_ = false;
    int status_ = -1;
};

// The id of this process, as ChildProcess::Id gives that of a child.
int64_t CurrentProcessId();

// The function registered as `name`, or null.
ChildMain FindChildMain(const std::string& name);

#endif
