// SPDX-License-Identifier: MIT
// ManagerScope: one font manager for the length of a test, created through
// the exported functions, with the per-user fonts folder pointed at an
// empty folder so that the machine's own fonts stay out of the table, and
// a font index folder of its own. Single font files can be registered, and
// keys looked up by family name.
#ifndef KS_TEST_SUPPORT_MANAGER_SCOPE_H
#define KS_TEST_SUPPORT_MANAGER_SCOPE_H

#include <initializer_list>
#include <string>
#include <vector>

#include "ksfontmgr/ksfontmgr.h"
#include "support/scratch_dir.h"
#include "support/user_folders.h"

class ManagerScope {
public:
    explicit ManagerScope(const KsFontMgrInitializationData& data = {});
    // Registers each file.
    explicit ManagerScope(std::initializer_list<std::string> fontPaths);
    ~ManagerScope();
    ManagerScope(const ManagerScope&) = delete;
    ManagerScope& operator=(const ManagerScope&) = delete;

    // Sets the font directories and loads them.
    bool Load(const std::vector<std::string>& directories);
    // Registers one file through FontLibLoadAllFontOrvex.
    void Register(const std::string& fontPath);
    // The key of `family` at `points`; the test fails when the lookup falls
    // back to another family.
    KsFontKey Key(const char* family, unsigned short points, bool bold = false, bool italic = false) const;
    // The folder that stands for the user's data folder, and in it the
    // per-user fonts folder that loading scans last (not made) and the
    // default font index folder.
    const ScratchDir& UserData() const { return userData_; }
    const std::string& UserFontsFolder() const { return userFolders_.Fonts(); }
    const std::string& IndexFolder() const { return userFolders_.Index(); }
    // The family names in table order, read without side effects.
    std::vector<std::u16string> Families() const;

private:
    ScratchDir userData_;
    UserFolders userFolders_;
};

#endif
