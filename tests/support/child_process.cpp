// SPDX-License-Identifier: MIT
#include "support/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

ChildProcess::ChildProcess(const char* name, const std::vector<std::string>& arguments) {
    const ChildMain main = FindChildMain(name);
    if (!main) return;
    const pid_t pid = fork();
    // The child leaves through _exit, so it runs no exit handlers or static destructors and does
    // not flush stdio buffers copied from the parent.
    if (pid == 0) _exit(main(arguments));
    id_ = pid;
    handle_ = pid;
}

ChildProcess::~ChildProcess() {
    // After Wait has reaped the child, its pid may belong to another process, so no signal is
    // sent.
    if (Started() && !waited_) kill(pid_t(handle_), SIGKILL);
    Wait();
}

int ChildProcess::Wait() {
    if (!Started() || waited_) return status_;
    int status = 0;
    if (waitpid(pid_t(handle_), &status, 0) == pid_t(handle_))
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    waited_ = true;
    return status_;
}

int64_t CurrentProcessId() { return getpid(); }
