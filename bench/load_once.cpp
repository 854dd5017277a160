// SPDX-License-Identifier: MIT
// The whole life of a short-lived host: create the manager, load the font
// folders given as arguments (none: the system's fonts), find "Arial",
// measure one text, exit. bench/whole_process.sh times it against fc-match.
#include "ksfontmgr/ksfontmgr.h"

int main(int argc, char** argv) {
    FontLibCreateFontMgr(KsFontMgrInitializationData());
    KsSArray<KsString> folders;
    for (int i = 1; i < argc; ++i) folders.Add(KsString(argv[i]));
    FontLibSetFontDirectories(folders);
    if (!FontLibLoadFonts()) return 1;
    KsFontKey key;
    FontLibFindFontKey(KsString("Arial"), 12, key, false, false, false, false);
    bool missing = false;
    const float length = FontLibCreateTextByVector(key, KsString("Hello"), &missing);
    FontLibDeleteFontMgr();
    return length > 0 ? 0 : 2;
}
