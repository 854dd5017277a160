// SPDX-License-Identifier: MIT
// Names and texts as CAD files hand them over: UTF-16 with unpaired
// surrogates or narrow text with invalid UTF-8, through every lookup and
// naming export, the text exports, the estimate and the KsString members.
//
// Input: a flag byte, an attribute byte, a character set, a size, a family
// index and two counts, then pieces separated by 0xFF: name, English name,
// text, character set for trimming.
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "strict_host.h"

namespace {

enum Flags : uint8_t {
    kBold = 0x01,
    kItalic = 0x02,
    kUnderline = 0x04,
    kStrikeOut = 0x08,
    kUseDefault = 0x10,
    kNarrow = 0x20,
    kAddFont = 0x40,
    kRemoveAll = 0x80,
};

// Real fonts from Debian packages (scripts/install-deps): a Latin family in
// two styles and a collection with Chinese family names.
const char* const kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                              "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};

const KsSArray<KsString>& FontPaths() {
    static const KsSArray<KsString> paths = [] {
        KsSArray<KsString> list;
        struct stat st;
        for (const char* path : kFonts)
            if (stat(path, &st) == 0) list.Add(KsString(path));
        return list;
    }();
    return paths;
}

void ExerciseString(const KsString& name, const KsString& text, const KsString& set, int first, int second) {
    KsString s = name;
    KsString shared = s;
    s.Length();
    s.IsEmpty();
    s.Compare(text.Data());
    s.CompareNoCase(text.Data());
    s.Compare(nullptr);
    s.Find(set.Data());
    s.Find(text.Data());
    KsString left = s.Left(first);
    KsString right = s.Right(second);
    left.Append(right.Data(), std::clamp(second, 0, int(right.Length())));
    s.MakeUnique();
    if (KsChar16* buffer = s.Buffer(); buffer && s.Length() > 0) buffer[0] = KsChar16(0xD800);
    s.MakeLower();
    s.TrimRight(set.Data());
    s.TrimRight();
    s.Append(text.Data(), std::clamp(first, 0, int(text.Length())));
    shared.ShareCount();
    shared = s;
    s.Empty();
    s.Append(name.Data(), int(name.Length()));
}

void ExerciseKey(const KsFontKey& key, const KsString& text) {
    for (bool vector : {false, true}) {
        float width = 0, height = 0;
        FontLibGetTextBox(key, text, width, height, vector);
        ksfuzz::CheckQuiet("FontLibGetTextBox");
    }
    FontLibDrawTextByBmp(key, text);
    ksfuzz::CheckQuiet("FontLibDrawTextByBmp");
    FontLibDrawTextByVectorContour(key, text);
    ksfuzz::CheckQuiet("FontLibDrawTextByVectorContour");
    key.IsValid();
    key.HasValidFamily();
    key.GetType();
    key.GetCharSet();
    key.GetFontFamilyName().Length();
}

// Keys and family indices from the input may lie outside the table, where
// the interface raises KsStrongAssertFailed by contract; a host that passes
// such indices catches it. Any other exception escapes and is a finding.
template <class Call>
void AllowingIndexFailure(Call call) {
    try {
        call();
    } catch (const KsStrongAssertFailed&) {
        ksfuzz::CheckQuiet("a call that raised KsStrongAssertFailed");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ksfuzz::InputReader in(data, size);
    const uint8_t flags = in.Byte();
    const char attributes = char(in.Byte());
    const EPRCCharSet charSet = EPRCCharSet(in.Int());
    const unsigned short points = in.Word();
    const int family = in.Int();
    const int first = in.Int();
    const int second = in.Int();
    auto text = [&](const std::string& bytes) {
        return flags & kNarrow ? ksfuzz::NarrowFromBytes(bytes) : ksfuzz::Utf16FromBytes(bytes);
    };
    const KsString name = text(in.Piece());
    const KsString english = text(in.Piece());
    const KsString sample = text(in.Piece());
    const KsString set = text(in.Piece());
    const bool bold = flags & kBold, italic = flags & kItalic;

    ExerciseString(name, sample, set, first, second);

    ksfuzz::ManagerScope manager;
    FontLibLoadAllFontOrvex(FontPaths());
    if (flags & kAddFont) FontLibAddFont(name, english, bold, italic);
    FontLibSetDefaultFontName(english);
    FontLibSetUseDefaultFontName(flags & kUseDefault);

    KsFontKey key;
    if (FontLibFindFontKey(name, points, key, bold, italic, flags & kUnderline, flags & kStrikeOut))
        ExerciseKey(key, sample);
    if (FontLibFindFontKey(name, points, attributes, key, charSet)) ExerciseKey(key, sample);
    AllowingIndexFailure([&] {
        KsFontKey byIndex;
        if (FontLibFindFontKey(family, points, byIndex, bold, italic, false, false))
            ExerciseKey(byIndex, sample);
    });

    FontLibExistFontName(name);
    KsString englishOut;
    FontLibFindEnglishFontName(name, englishOut);
    KsSArray<KsString> families;
    FontLibRetrieveFontFamilies(families);
    int count = 0;
    FontLibFontMgrExist(&count);
    for (int i = 0; i < count; ++i) {
        KsString familyName;
        FontLibGetFontName(i, familyName);
    }
    KsString rtf = name;
    FontLibGetFontNameForRTF(rtf);
    KsString prefixed = name;
    bool trueType = false;
    FontLibGetFontNameWithPrefix(prefixed, &trueType);
    KsString typed = name;
    const EFontType type = FontLibGetTypeFontFromName(typed);
    FontLibIsSymbolFontName(name);
    KsString symbol;
    FontLibGetSymbolFontName(symbol);
    KsFontKey symbolKey;
    FontLibGetSymbolFontKey(symbolKey);

    float lineSpacing, charSpacing, descent, ascent, heightRatio;
    bool fixedWidth = flags & kUnderline, done;
    EPRCCharSet estimateCharSet;
    FontLibEstimateLength(flags & kStrikeOut, sample, name, type, lineSpacing, charSpacing, descent, ascent,
                          heightRatio, fixedWidth, estimateCharSet, done);

    // A key the host made up or kept from before: answers, never a crash.
    const KsFontKey stray(family, first, second);
    AllowingIndexFailure([&] { ExerciseKey(stray, sample); });
    AllowingIndexFailure([&] {
        stray.HasValidStyle();
        stray.FontFilePath();
    });
    if (flags & kRemoveAll) {
        FontLibRemoveAllFonts();
        AllowingIndexFailure([&] { ExerciseKey(key, sample); });
    }
    return 0;
}
