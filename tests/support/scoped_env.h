// SPDX-License-Identifier: MIT
// ScopedEnv: sets (or, with a null value, removes) one environment variable
// and puts the earlier state back when the object goes.
#ifndef KS_TEST_SUPPORT_SCOPED_ENV_H
#define KS_TEST_SUPPORT_SCOPED_ENV_H

#include <optional>
#include <string>

// Sets the variable, or removes it when `value` is null, in the environment
// the library reads (on every system).
void PutEnvironment(const char* name, const char* value);

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

#endif
