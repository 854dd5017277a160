// SPDX-License-Identifier: MIT
#include "support/user_folders.h"

UserFolders::UserFolders(const std::string& root)
    : fonts_(root + "/Microsoft/Windows/Fonts"), index_(root + "/ksfontmgr") {
    variables_.push_back(std::make_unique<ScopedEnv>("LOCALAPPDATA", root.c_str()));
}
