// SPDX-License-Identifier: MIT
// The user's own folders that the library finds through the environment:
// the per-user fonts folder and the default font index folder, put under
// one scratch folder for the object's lifetime, each system by its own
// variables (XDG_DATA_HOME and XDG_CACHE_HOME; LOCALAPPDATA on Windows).
#ifndef KS_TEST_SUPPORT_USER_FOLDERS_H
#define KS_TEST_SUPPORT_USER_FOLDERS_H

#include <memory>
#include <string>
#include <vector>

#include "support/scoped_env.h"

class UserFolders {
public:
    explicit UserFolders(const std::string& root);
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

    // The per-user fonts folder (not made): root/fonts, on Windows
    // root/Microsoft/Windows/Fonts.
    const std::string& Fonts() const { return fonts_; }
    // The font index folder when KS_FONTMGR_CACHE_DIR is not set:
    // root/cache/ksfontmgr, on Windows root/ksfontmgr.
    const std::string& Index() const { return index_; }

private:
    std::string fonts_;
    std::string index_;
    std::vector<std::unique_ptr<ScopedEnv>> variables_;
};

// The system's fonts folder on Windows (CSIDL_FONTS); "" elsewhere, where
// fontconfig's configuration names the folders.
std::string SystemFontsFolder();

#endif
