// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "platform/host_module.h"
#include "platform/text_codec.h"
#include "support/loaded_library.h"
#include "support/platform_skip.h"
#include "support/scratch_dir.h"

using namespace ks::platform;

namespace {

TEST(LoadedModulePathTest, NotLoadedIsNotFound) {
    std::u16string path = u"unchanged";
    EXPECT_FALSE(ks::platform::LoadedModulePath(u"M4XLibs.dll", path));
    EXPECT_FALSE(ks::platform::LoadedModulePath(nullptr, path));
}

TEST(LoadedModulePathTest, DllNameMapsToSharedObjectWithOptionalVersion) {
    KS_SKIP_ON_WINDOWS("GetModuleHandleW finds the DLL by its own name");
    struct Case {
        const char* fileName;
        bool found;
    };
    const Case cases[] = {
        {"libM4XLibs.so", true},        {"libM4XLibs.so.1", true}, {"libM4XLibs.so.1.2", true},
        {"libM4XLibs.so.12.0.3", true}, {"libM4XLibs.so.", false}, {"libM4XLibs.so.x", false},
        {"libM4XLibs.so.1a", false},    {"libM4XLibs.sox", false}, {"libM4XLibsX.so", false},
        {"M4XLibs.so", false},          {"libm4xlibs.so", false},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        LoadedLibrary library(dir.Copy(KS_TEST_M4XLIBS, c.fileName));
        ASSERT_TRUE(library.IsLoaded()) << c.fileName;
        std::u16string path;
        EXPECT_EQ(c.found, ks::platform::LoadedModulePath(u"M4XLibs.dll", path)) << c.fileName;
        if (c.found) {
            EXPECT_EQ(dir / c.fileName, ks::platform::Utf16ToUtf8(path.c_str()));
        }
    }
}

TEST(LoadedModulePathTest, ExtensionCaseDoesNotMatterOnTheWindowsName) {
    KS_SKIP_ON_WINDOWS("GetModuleHandleW finds the DLL by its own name");
    ScratchDir dir;
    LoadedLibrary library(dir.Copy(KS_TEST_M4XLIBS, "libM4XLibs.so"));
    ASSERT_TRUE(library.IsLoaded());
    std::u16string path;
    EXPECT_TRUE(ks::platform::LoadedModulePath(u"M4XLibs.DLL", path));
    EXPECT_FALSE(ks::platform::LoadedModulePath(u"M4XLibs", path));
}

}  // namespace
