// SPDX-License-Identifier: MIT
#include "support/system_alias.h"

#include "support/private_fontconfig.h"
#include "support/scratch_dir.h"

// Member order matters: config is built from dir, so dir must be constructed first and is
// destroyed last.
struct SystemAlias::Held {
    ScratchDir dir;
    PrivateFontconfig config;
    explicit Held(const std::string& rules) : config(dir, {}, rules) {}
};

SystemAlias::SystemAlias(const std::string& name, const std::string& family)
    : held_(std::make_unique<Held>("  <alias binding=\"same\"><family>" + name + "</family><prefer><family>" +
                                   family + "</family></prefer></alias>\n")) {}

// Defaulted here, where Held is complete, as unique_ptr needs the full type to delete it.
SystemAlias::~SystemAlias() = default;
