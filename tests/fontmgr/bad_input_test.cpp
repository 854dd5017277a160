// SPDX-License-Identifier: MIT
// What the host gets for broken files, odd names and absurd arguments: a
// clear result, no crash, and nothing lost of what is sound.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fontmgr/font_mgr.h"
#include "support/fifos_and_links.h"
#include "support/fixtures.h"
#include "support/ks_text.h"
#include "support/manager_scope.h"
#include "support/platform_skip.h"
#include "support/scratch_dir.h"

using namespace ks::fontmgr;

namespace {

// A file that cannot be opened yields an empty string rather than an error, so a caller that needs
// the content has to check for emptiness itself.
std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The count starts at -1, so a call that left it unwritten would not pass for an empty table, and
// loops bounded by it would not run.
int FamilyCount() {
    int count = -1;
    FontLibFontMgrExist(&count);
    return count;
}

// Every query a host makes of a key, for each style of every family.
void UseEveryFamily() {
    const KsString text(u"AVo Xg!");
    for (int family = 0; family < FamilyCount(); ++family) {
        // The two low bits of the counter are the two style flags: 0 is neither, 1 only the
        // second, 2 only the first, 3 both.
        for (int style = 0; style < 4; ++style) {
            KsFontKey key;
            // On failure this assertion returns from the helper only; the calling test is marked
            // failed but carries on after the call.
            ASSERT_TRUE(FontLibFindFontKey(family, 12, key, style & 2, style & 1, true, true));
            float width = 0, height = 0;
            FontLibGetTextBox(key, text, width, height, true);
            FontLibGetTextBox(key, text, width, height, false);
            bool missing = false;
            FontLibCreateTextByVector(key, text, &missing);
            FontLibCreateTextByBmp(key, text);
            key.GetFontAscent(true);
            key.GetFontDescent(false);
            KsSArray<KsContour> contours;
            key.GetFontContours(u'o', contours, true);
        }
    }
}

// Damaged copies of four formats share one folder with a single intact font. Nothing is expected
// of any particular damaged copy; the test demands that the intact font is still found under its
// own path and that whatever families did register survive every query.
TEST(BadFontFiles, BrokenCopiesAreRefusedOrUsableAndTheSoundFontStays) {
    ScratchDir dir;
    // Each number serves twice: as the length a truncated copy keeps, and, modulo 97, as the
    // offset where the spoiling of a full-length copy starts.
    const std::pair<const char*, std::vector<size_t>> sources[] = {
        {"ks_sans.ttf", {0, 1, 12, 100, 400, 1500, 3000}},
        {"ks_pair.ttc", {12, 20, 200, 2000, 5000}},
        {"names_lang.ttf", {300, 1200}},
        {"ks_type1.pfb", {6, 100, 5000}},
    };
    for (const auto& [name, cuts] : sources) {
        const std::string bytes = Bytes(FixturePath(name));
        // An unreadable fixture would turn every copy into an empty file, and the test would pass
        // without having tried any damage.
        ASSERT_FALSE(bytes.empty()) << name;
        for (size_t cut : cuts) {
            dir.Write("cut" + std::to_string(cut) + "_" + name, bytes.substr(0, cut));
            std::string flipped = bytes;  // every 97th byte spoilt
            // With a cut of 100 the start is 100 % 97 = 3, so bytes 3, 100, 197 and so on are
            // inverted. Inverting changes the byte whatever its value.
            for (size_t i = cut % 97; i < flipped.size(); i += 97) flipped[i] = char(~flipped[i]);
            dir.Write("flip" + std::to_string(cut) + "_" + name, flipped);
        }
    }
    // A file that vanished after it was listed (a dangling link, where links
    // can be made), and a folder named like a font.
    MakeSymlink(dir / "gone.ttf", dir / "vanished.ttf");
    dir.MakeFolder("folder.ttf");
    const std::string sound = dir.Copy(FixturePath("ks_cubic.otf"), "sound.otf");

    ManagerScope manager;
    ASSERT_TRUE(manager.Load({dir.Path()}));
    KsFontKey key;
    ASSERT_TRUE(FontLibExistFontName(KsString(u"KsTest Cubic")));
    ASSERT_TRUE(FontLibFindFontKey(KsString(u"KsTest Cubic"), 12, key, false, false, false, false));
    // Comparing paths shows that the key leads to the intact copy and not to another file that
    // claims the same family.
    EXPECT_EQ(Text(KsString(sound.c_str())), Text(key.FontFilePath()));
    UseEveryFamily();
}

// The font with its name table's tag spoilt, so FreeType finds no name
// table: a TrueType face that opens and draws but has no family name.
std::string WithoutNameTable(const char* fixture) {
    std::string bytes = Bytes(FixturePath(fixture));
    // The table count is a big-endian 16-bit number at offset 4: bytes 0x00 0x0C give 12. The
    // casts to uint8_t keep a byte of 0x80 or more from being sign-extended.
    const size_t tables = size_t(uint8_t(bytes.at(4))) << 8 | uint8_t(bytes.at(5));
    // Directory entries start at offset 12 and take 16 bytes each, tag first. With 12 tables the
    // loop visits offsets 12 to 188 and stops at 204.
    for (size_t entry = 12; entry < 12 + 16 * tables; entry += 16) {
        // Only the first letter of the tag changes, giving "xame"; the file keeps its length, so
        // the offsets of the other tables still hold.
        if (bytes.compare(entry, 4, "name") == 0) bytes[entry] = 'x';
    }
    return bytes;
}

// Two nameless faces are used because a single one could not show merging. Had they been accepted
// under an empty name, the folder would give a second family beside the sound one.
TEST(BadFontFiles, FacesWithoutAnyFamilyNameAreRefusedNotMergedUnderAnEmptyName) {
    ScratchDir dir;
    const std::string regular = dir.Write("nameless.ttf", WithoutNameTable("ks_sans.ttf"));
    dir.Write("nameless_italic.ttf", WithoutNameTable("ks_sans_italic.ttf"));
    dir.Copy(FixturePath("ks_cubic.otf"), "sound.otf");

    KsSArray<KsScannedFace> faces;
    // The scan reports failure yet still adds an entry for the face, which carries the reason and
    // the format.
    EXPECT_FALSE(FontLibScanFontFile(KsString(regular.c_str()), faces));
    ASSERT_EQ(1u, faces.Count());
    EXPECT_EQ(EFontScanResult::NoFamilyName, faces[0].Result);
    EXPECT_EQ(u"TrueType", Text(faces[0].Format));

    ManagerScope manager;
    ASSERT_TRUE(manager.Load({dir.Path()}));
    ASSERT_EQ(1, FamilyCount());
    KsString family;
    FontLibGetFontName(0, family);
    EXPECT_EQ(u"KsTest Cubic", Text(family));
}

// Opening a pipe for reading normally waits for a writer, and none ever comes here, so a loader
// that opened it would hang the test. The pipe is offered twice: found in a folder, then named
// directly in a list.
TEST(BadFontFiles, PipesInAFontFolderAreSkippedWithoutBlocking) {
    KS_SKIP_ON_WINDOWS("no FIFO has a path");
    ScratchDir dir;
    ASSERT_TRUE(MakeFifo(dir / "waiting.ttf"));
    dir.Copy(FixturePath("ks_cubic.otf"), "sound.otf");

    ManagerScope manager;
    ASSERT_TRUE(manager.Load({dir.Path()}));
    EXPECT_EQ(1, FamilyCount());
    EXPECT_TRUE(FontLibExistFontName(KsString(u"KsTest Cubic")));

    KsSArray<KsString> listed;
    listed.Add(KsString((dir / "waiting.ttf").c_str()));
    FontLibLoadAllFontOrvex(listed);
    EXPECT_EQ(1, FamilyCount());
}

TEST(BadFontFiles, LoneSurrogateInANameTableKeepsTheFamilyFindable) {
    ManagerScope manager;
    KsSArray<KsString> files;
    files.Add(KsString(FixturePath("names_surrogate.ttf").c_str()));
    FontLibLoadAllFontOrvex(files);
    ASSERT_EQ(1, FamilyCount());
    // 0xDC00 is a low surrogate with no high one before it. The closing 0 is needed because a
    // braced array gets no terminator of its own.
    const char16_t name[] = {u'K', u's', u' ', 0xDC00, 0};
    KsString family;
    FontLibGetFontName(0, family);
    EXPECT_EQ(name, Text(family));
    EXPECT_TRUE(FontLibExistFontName(KsString(name)));
    // The record's text cannot be kept as UTF-8, so its localized name has no
    // text, which matches no request, not even one whose base is empty.
    ASSERT_EQ(1u, g_fontMgr->Families()[0].LocalizedNames.size());
    EXPECT_EQ(nullptr, g_fontMgr->Families()[0].LocalizedNames[0].Text());
    EXPECT_FALSE(FontLibExistFontName(KsString(u" (ps)")));
    EXPECT_FALSE(FontLibExistFontName(KsString(u"(creofnx)")));
    UseEveryFamily();
}

// Names are UTF-16 units as the host gives them: unpaired surrogates are
// kept, found and handed back unchanged.
TEST(BadNames, UnpairedSurrogatesRoundTrip) {
    // The cases place a lone high surrogate in the middle, a lone low one at the start, a pair in
    // reversed order, and a high one at the very end, where a decoder would look past the text for
    // its partner.
    const std::u16string names[] = {
        {u'A', char16_t(0xD800), u'B'},
        {char16_t(0xDC00), u'x'},
        {u'y', char16_t(0xDC00), char16_t(0xD800)},
        {u'z', char16_t(0xDBFF)},
    };
    ManagerScope manager;
    for (const std::u16string& text : names)
        FontLibAddFont(KsString(text.c_str()), KsString(text.c_str()), false, false);
    ASSERT_EQ(int(std::size(names)), FamilyCount());
    for (int i = 0; i < int(std::size(names)); ++i) {
        const KsString name(names[i].c_str());
        KsString english;
        EXPECT_EQ(i, FontLibFindEnglishFontName(name, english)) << i;
        EXPECT_EQ(names[i], Text(english));
        // The suffix functions change their argument in place, so each gets a fresh copy of the
        // name.
        KsString withSuffix = name;
        FontLibGetFontNameWithPrefix(withSuffix, nullptr);
        EXPECT_EQ(names[i] + u" (ps)", Text(withSuffix));
        KsString richText = name;
        FontLibGetFontNameForRTF(richText);
        EXPECT_EQ(names[i] + u" (TrueType)", Text(richText));
    }
    KsSArray<KsString> paths;
    paths.Add(KsString(names[0].c_str()));
    FontLibLoadAllFontOrvex(paths);  // not a file
    EXPECT_EQ(int(std::size(names)), FamilyCount());
    // These families were added with their names as paths, so the queries run on keys that have no
    // font file behind them.
    UseEveryFamily();
}

TEST(BadArguments, HugePathsAreNotFound) {
    const std::u16string huge(100000, u'a');
    // One unit past the longest file name of Linux and NTFS alike.
    const std::u16string longComponent = u"/tmp/" + std::u16string(256, u'b');
    ManagerScope manager;
    KsSArray<KsString> paths;
    paths.Add(KsString(huge.c_str()));
    paths.Add(KsString(longComponent.c_str()));
    FontLibLoadAllFontOrvex(paths);
    EXPECT_EQ(0, FamilyCount());
    // The setter keeps directories that do not exist, in the order given and at full length; only
    // the load reports that nothing was found.
    FontLibSetFontDirectories(paths);
    EXPECT_FALSE(FontLibLoadFonts());
    KsSArray<KsString> directories;
    FontLibGetFontDirectories(directories);
    ASSERT_EQ(2u, directories.Count());
    EXPECT_EQ(huge, Text(directories[0]));
}

TEST(BadArguments, AbsurdIndicesAndSizes) {
    ManagerScope manager;
    FontLibAddFont(KsString(u"Arial"), KsString(u"Arial"), false, false);
    // The threes are a recognisable starting value, so a failed lookup that wrote to the key would
    // show.
    KsFontKey key(3, 3, 3);
    EXPECT_FALSE(FontLibFindFontKey(INT_MAX, 12, key, false, false, false, false));
    EXPECT_EQ(3, key.FontFamilyIndex()) << "a failed lookup leaves the key alone";
    // The two ends differ for this lookup: an index too large returns false, while a negative one
    // raises the strong assertion. The name query below throws for both.
    EXPECT_THROW(FontLibFindFontKey(INT_MIN, 12, key, false, false, false, false), KsStrongAssertFailed);
    KsString name(u"kept");
    EXPECT_THROW(FontLibGetFontName(INT_MAX, name), KsStrongAssertFailed);
    EXPECT_THROW(FontLibGetFontName(INT_MIN, name), KsStrongAssertFailed);
    EXPECT_EQ(u"kept", Text(name));

    ASSERT_TRUE(FontLibFindFontKey(KsString(u"Arial"), 65535, key, true, true, false, false));
    EXPECT_EQ(65535, key.GetFontSize());
    // The first three keys put one field out of range and leave the others at 0, so each field's
    // check is tried alone. Unlike the lookups above, the getters must answer with neutral values
    // and not throw.
    const KsFontKey outsideKeys[] = {KsFontKey(INT_MAX, 0, 0), KsFontKey(0, INT_MAX, 0),
                                     KsFontKey(0, 0, INT_MAX), KsFontKey(INT_MIN, INT_MIN, INT_MIN)};
    for (const KsFontKey& outside : outsideKeys) {
        EXPECT_FALSE(outside.IsValid());
        EXPECT_EQ(KS_FONT_TYPE_NONE, outside.GetType());
        EXPECT_EQ(0, outside.GetFontSize());
        EXPECT_TRUE(outside.GetFontFamilyName().IsEmpty());
    }
}

}  // namespace
