// SPDX-License-Identifier: MIT
// The system's own font aliases: the families its font configuration puts
// in place of a name (a user's fonts.conf included), and the families it
// prefers for the generic names.
#ifndef KSFONTMGR_PLATFORM_SYSTEM_ALIASES_H
#define KSFONTMGR_PLATFORM_SYSTEM_ALIASES_H

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ks::platform {

enum class GenericFamily { kSans, kSerif, kMonospace };

// Asks fontconfig's configuration, parsed on the first question and kept
// for the object's life (FONTCONFIG_FILE and FONTCONFIG_PATH apply then).
// No font set is built and no font cache is read or written. A system
// without a font configuration answers empty lists.
class SystemAliases {
public:
    SystemAliases();
    ~SystemAliases();
    SystemAliases(const SystemAliases&) = delete;
    SystemAliases& operator=(const SystemAliases&) = delete;

    // The families the configuration substitutes for `family`, in its order,
    // without `family` itself and duplicates, and cut before the generic
    // tail that every name gets (the families of "sans-serif", "serif" or
    // "monospace"): only what the configuration says about this name.
    std::vector<std::u16string> For(const std::u16string& family);

    // The families the configuration prefers for a generic name, in order:
    // the system's default sans, serif or monospace first.
    const std::vector<std::u16string>& Generic(GenericFamily generic);

private:
    struct Config;
    Config* Loaded();

    std::unique_ptr<Config> config_;
    bool loaded_ = false;
    std::array<std::vector<std::u16string>, 3> generic_;
    std::array<bool, 3> genericKnown_{};
};

}  // namespace ks::platform

#endif
