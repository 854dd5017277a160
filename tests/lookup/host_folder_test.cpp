// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "fontmgr/font_mgr.h"
#include "ksfontmgr/ksfontmgr.h"
#include "lookup/host_folder.h"
#include "platform/text_codec.h"
#include "support/loaded_library.h"
#include "support/scratch_dir.h"

using namespace ks::fontmgr;
using namespace ks::lookup;
using namespace ks::platform;

namespace {

// Checks when the folder of the loaded host library joins the font directories: the library must
// be loaded and its folder must hold the default font file. The tests copy the library into a
// scratch folder, load it from there, and then call the lookup function directly or go through the
// manager. The scratch folder is declared before the library, so the library object is destroyed
// first.
std::string Narrow(const KsString& s) { return ks::platform::Utf16ToUtf8(s.Data()); }

KsSArray<KsString> Directories(std::initializer_list<const char16_t*> texts) {
    KsSArray<KsString> names;
    for (const char16_t* t : texts) names.Add(KsString(t));
    return names;
}

TEST(HostFolderTest, NotLoadedAddsNothing) {
    KsSArray<KsString> directories = Directories({u"/a"});
    AddHostFolderIfItHoldsDefaultFont(directories);
    EXPECT_EQ(1u, directories.Count());
}

TEST(HostFolderTest, FolderWithoutTheDefaultFontIsNotAdded) {
    ScratchDir dir;
    // Another name: on POSIX case makes one, on Windows it does not.
    dir.Write(KS_POSIX_OR_WINDOWS("dozurirav.otf", "DozuriRAV.ttf"), "x");
    LoadedLibrary host(dir.Copy(KS_TEST_M4XLIBS, kHostLibraryFile));
    ASSERT_TRUE(host.IsLoaded());
    KsSArray<KsString> directories;
    AddHostFolderIfItHoldsDefaultFont(directories);
    EXPECT_EQ(0u, directories.Count());
}

TEST(HostFolderTest, FolderHoldingTheDefaultFontIsAppended) {
    ScratchDir dir;
    // One byte is enough as content: the file's name is what counts, and it is not opened as a
    // font.
    dir.Write("DozuriRAV.otf", "x");
    LoadedLibrary host(dir.Copy(KS_TEST_M4XLIBS, KS_POSIX_OR_WINDOWS("libM4XLibs.so.2", "M4XLibs.dll")));
    ASSERT_TRUE(host.IsLoaded());
    // The function itself appends, so the host folder comes after "/first";
    // FontLibSetFontDirectories is what puts it in front.
    KsSArray<KsString> directories = Directories({u"/first"});
    AddHostFolderIfItHoldsDefaultFont(directories);
    ASSERT_EQ(2u, directories.Count());
    EXPECT_TRUE(SamePath(dir.Path(), Narrow(directories[1]))) << Narrow(directories[1]);
    EXPECT_NE('/', Narrow(directories[1]).back()) << "the folder, no trailing separator";
    EXPECT_NE('\\', Narrow(directories[1]).back()) << "the folder, no trailing separator";
}

TEST(HostFolderTest, SetFontDirectoriesPutsTheHostFolderFirst) {
    ScratchDir dir;
    dir.Write("DozuriRAV.otf", "x");
    LoadedLibrary host(dir.Copy(KS_TEST_M4XLIBS, kHostLibraryFile));
    ASSERT_TRUE(host.IsLoaded());
    FontLibCreateFontMgr(KsFontMgrInitializationData());
    FontLibSetFontDirectories(Directories({u"/x", u"/y"}));
    KsSArray<KsString> got;
    FontLibGetFontDirectories(got);
    ASSERT_EQ(3u, got.Count());
    EXPECT_TRUE(SamePath(dir.Path(), Narrow(got[0]))) << Narrow(got[0]);
    EXPECT_EQ(0, got[1].Compare(u"/x"));
    EXPECT_EQ(0, got[2].Compare(u"/y"));

    FontLibSetFontDirectories(KsSArray<KsString>());
    // The array still holds three entries from above; a count of 1 shows that the getter replaces
    // the content.
    FontLibGetFontDirectories(got);
    EXPECT_EQ(1u, got.Count()) << "the host folder even with no given directory";
    FontLibDeleteFontMgr();
}

}  // namespace
