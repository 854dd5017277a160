/*
 * Drives the font library through its public functions, handing over each file as a list of one
 * path. The manager_ member creates the manager before the constructor body registers anything and
 * deletes it when the scope ends.
 */
#include "support/font_manager_scope.h"

#include <gtest/gtest.h>

FontManagerScope::FontManagerScope(std::initializer_list<std::string> fontPaths) {
    for (const std::string& path : fontPaths) Register(path);
}

void FontManagerScope::Register(const std::string& fontPath) {
    KsSArray<KsString> paths;
    paths.Add(KsString(fontPath.c_str()));
    FontLibLoadAllFontOrvex(paths);
}

KsFontKey FontManagerScope::Key(const char* family, unsigned short points, bool bold, bool italic) const {
    KsFontKey key;
    FontLibFindFontKey(KsString(family), points, key, bold, italic, false, false);
    EXPECT_TRUE(key.IsValid()) << family;
    EXPECT_EQ(key.GetFontFamilyName().Compare(KsString(family).Data()), 0) << family;
    return key;
}
