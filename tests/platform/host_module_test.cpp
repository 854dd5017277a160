// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "platform/host_module.h"
#include "platform/text_codec.h"
#include "support/loaded_library.h"
#include "support/scratch_dir.h"

using namespace ks::platform;

namespace {

TEST(LoadedModulePathTest, NotLoadedIsNotFound) {
    std::u16string path = u"unchanged";
    EXPECT_FALSE(ks::platform::LoadedModulePath(u"M4XLibs.dll", path));
    EXPECT_FALSE(ks::platform::LoadedModulePath(nullptr, path));
}

// The names a copy of the stand-in is loaded under, and whether the library
// finds it as "M4XLibs.dll": on POSIX the shared object's name with an
// optional version, on Windows the DLL's own name, in any case.
struct NameCase {
    const char* fileName;
    bool found;
};
[[maybe_unused]] const NameCase kPosixNames[] = {
    {"libM4XLibs.so", true},        {"libM4XLibs.so.1", true}, {"libM4XLibs.so.1.2", true},
    {"libM4XLibs.so.12.0.3", true}, {"libM4XLibs.so.", false}, {"libM4XLibs.so.x", false},
    {"libM4XLibs.so.1a", false},    {"libM4XLibs.sox", false}, {"libM4XLibsX.so", false},
    {"M4XLibs.so", false},          {"libm4xlibs.so", false},
};
[[maybe_unused]] const NameCase kWindowsNames[] = {
    {"M4XLibs.dll", true},     {"m4xlibs.DLL", true},    {"M4XLibsX.dll", false},
    {"libM4XLibs.dll", false}, {"M4XLibs.dll.1", false},
};

TEST(LoadedModulePathTest, TheHostLibraryIsFoundByItsFileName) {
    for (const NameCase& c : KS_POSIX_OR_WINDOWS(kPosixNames, kWindowsNames)) {
        ScratchDir dir;
        LoadedLibrary library(dir.Copy(KS_TEST_M4XLIBS, c.fileName));
        ASSERT_TRUE(library.IsLoaded()) << c.fileName;
        std::u16string path;
        EXPECT_EQ(c.found, ks::platform::LoadedModulePath(u"M4XLibs.dll", path)) << c.fileName;
        if (c.found) {
            EXPECT_TRUE(SamePath(dir / c.fileName, ks::platform::Utf16ToUtf8(path.c_str())))
                << ks::platform::Utf16ToUtf8(path.c_str());
        }
    }
}

// Windows itself adds ".dll" to a name without an extension.
TEST(LoadedModulePathTest, ExtensionCaseDoesNotMatterOnTheWindowsName) {
    ScratchDir dir;
    LoadedLibrary library(dir.Copy(KS_TEST_M4XLIBS, kHostLibraryFile));
    ASSERT_TRUE(library.IsLoaded());
    std::u16string path;
    EXPECT_TRUE(ks::platform::LoadedModulePath(u"M4XLibs.DLL", path));
    EXPECT_EQ(KS_POSIX_OR_WINDOWS(false, true), ks::platform::LoadedModulePath(u"M4XLibs", path));
}

}  // namespace
