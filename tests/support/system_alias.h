// SPDX-License-Identifier: MIT
// SystemAlias: the system's font configuration substitutes one family for
// a name while the object lives: a private fontconfig configuration with
// that alias (and no font folders) on POSIX, a value of the registry's
// FontSubstitutes key on Windows. A manager asks its aliases once, so make
// the object before the manager.
#ifndef KS_TEST_SUPPORT_SYSTEM_ALIAS_H
#define KS_TEST_SUPPORT_SYSTEM_ALIAS_H

#include <memory>
#include <string>

class SystemAlias {
public:
    // `name` and `family` as the system writes them (on Windows a name or
    // family may end in ",charset").
    SystemAlias(const std::string& name, const std::string& family);
    ~SystemAlias();
    SystemAlias(const SystemAlias&) = delete;
    SystemAlias& operator=(const SystemAlias&) = delete;

    // Why the alias could not be made (a test skips then), or null.
    const char* Unavailable() const { return unavailable_; }

private:
    struct Held;
    std::unique_ptr<Held> held_;
    const char* unavailable_ = nullptr;
};

#endif
