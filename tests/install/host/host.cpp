// SPDX-License-Identifier: MIT
// A minimal host of the installed library: index one font folder, resolve a
// family, measure a text. Exits 0 when every step answered sensibly.
#include <ksfontmgr/ksfontmgr.h>

#include <cstdio>

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "host: %s\n", what);
    FontLibDeleteFontMgr();
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: host FONT_DIR FAMILY\n");
        return 2;
    }
    KsFontMgrInitializationData init;
    FontLibCreateFontMgr(init);
    KsSArray<KsString> directories;
    directories.Add(KsString(argv[1]));
    FontLibSetFontDirectories(directories);
    if (!FontLibLoadFonts()) return Fail("no font loaded");

    int families = 0;
    FontLibFontMgrExist(&families);
    KsString family(argv[2]);
    if (!FontLibExistFontName(family)) return Fail("family not found");
    KsFontKey key;
    if (!FontLibFindFontKey(family, 12, key, false, false, false, false) || !key.IsValid())
        return Fail("no key for the family");
    bool missing = true;
    float length = FontLibCreateTextByVector(key, KsString("Hello"), &missing);
    if (missing || !(length > 0)) return Fail("text not measured");

    std::printf("%d families; \"Hello\" in %s is %.3f capital heights long\n", families, argv[2], length);
    FontLibDeleteFontMgr();
    return 0;
}
