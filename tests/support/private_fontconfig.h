// SPDX-License-Identifier: MIT
// PrivateFontconfig: a fontconfig configuration file naming the given font
// folders, made the process's configuration (FONTCONFIG_FILE) while the
// object lives, so that "the system's fonts" are exactly those folders and
// its aliases exactly the rules given.
#ifndef KS_TEST_SUPPORT_PRIVATE_FONTCONFIG_H
#define KS_TEST_SUPPORT_PRIVATE_FONTCONFIG_H

#include <string>
#include <vector>

#include "support/scoped_env.h"
#include "support/scratch_dir.h"

class PrivateFontconfig {
public:
    // The file is written into `dir` as fonts.conf; `rules` is copied into
    // it as written (<alias> and <match> elements).
    PrivateFontconfig(const ScratchDir& dir, const std::vector<std::string>& roots,
                      const std::string& rules = "");

private:
    std::string file_;
    ScopedEnv variable_;
};

#endif
