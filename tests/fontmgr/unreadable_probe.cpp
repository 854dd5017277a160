// SPDX-License-Identifier: MIT
// A host that loads font folders and estimates with one data font file,
// then prints what it got. The unreadable-files test runs it as a user who
// may not read some of the files.
//   unreadable_probe FOLDER[:FOLDER...] DATA_FONT_FILE [FILE...]
// Prints "readable FILE yes|no" for every FILE (what this user may read),
// "family NAME" for every registered family, and "estimate VALUE" for the
// CAD font "KANJ".
#include <cstdio>
#include <string>

#include "ksfontmgr/ksfontmgr.h"

namespace {

std::string Utf8(const KsString& text) {
    std::string out;
    for (unsigned i = 0; i < text.Length(); ++i) {
        const char16_t c = text.Data()[i];
        out += c < 0x80 ? char(c) : '?';
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    for (int i = 3; i < argc; ++i) {
        FILE* f = std::fopen(argv[i], "rb");
        std::printf("readable %s %s\n", argv[i], f ? "yes" : "no");
        if (f) std::fclose(f);
    }
    KsFontMgrInitializationData data;
    data.DataFontFilePath = KsString(argv[2]);
    FontLibCreateFontMgr(data);
    KsSArray<KsString> folders;
    const std::string list = argv[1];
    for (size_t start = 0, end; start <= list.size(); start = end + 1) {
        end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        folders.Add(KsString(list.substr(start, end - start).c_str()));
    }
    FontLibSetFontDirectories(folders);
    FontLibLoadFonts();
    KsSArray<KsString> families;
    FontLibRetrieveFontFamilies(families);
    for (const KsString& family : families) std::printf("family %s\n", Utf8(family).c_str());
    float lineSpacing, charSpacing, descent, ascent, heightRatio;
    bool fixedWidth = false, done;
    EPRCCharSet charSet;
    const float length =
        FontLibEstimateLength(true, KsString("AB"), KsString("KANJ"), KS_FONT_TYPE_CATIA, lineSpacing,
                              charSpacing, descent, ascent, heightRatio, fixedWidth, charSet, done);
    std::printf("estimate %.4f\n", length);
    FontLibDeleteFontMgr();
    return 0;
}
