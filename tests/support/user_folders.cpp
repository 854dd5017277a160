// SPDX-License-Identifier: MIT
#include "support/user_folders.h"

UserFolders::UserFolders(const std::string& root)
    : fonts_(root + "/fonts"), index_(root + "/cache/ksfontmgr") {
    // ScopedEnv can be neither copied nor moved, so the vector holds pointers. Destroying them
    // puts the earlier values back.
    variables_.push_back(std::make_unique<ScopedEnv>("XDG_DATA_HOME", root.c_str()));
    variables_.push_back(std::make_unique<ScopedEnv>("XDG_CACHE_HOME", (root + "/cache").c_str()));
}

std::string SystemFontsFolder() { return std::string(); }
