// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/file_utils.h"
#include "support/scoped_env.h"

namespace {

using Qorm::TAutoCloseSection;
using Qorm::TFileUtils;
using Qorm::TString;

// Exercises how TFileUtils opens and closes streams, and how it splits UTF-16 paths into
// directory, name and extension. The stream tests depend on two pieces of process-wide state: an
// environment variable that carries a section's address as text, and the section that TFileUtils
// remembers until ForgetSection is called. The fixture resets both around a test. A test that
// wants registration builds a TAutoCloseSection, sizes its sets, publishes its address and then
// opens. The split tests need no fixture, since they work on buffers of their own.
constexpr const char* kVariable = "Qorm::TFileUtils::AutoCloseSection";

// The test plays the host: it owns a section and publishes its address.
class AutoCloseTest : public ::testing::Test {
protected:
    // Both resets are needed: clearing just the variable would leave a remembered section, and
    // that one lived on the stack of an earlier test.
    void SetUp() override {
        TFileUtils::ForgetSection();
        PutEnvironment(kVariable, nullptr);
        // The process id in the name keeps test processes that run side by side from writing and
        // removing the same file.
        path_ =
            std::filesystem::temp_directory_path() / ("ks_file_utils_" + std::to_string(getpid()) + ".txt");
        std::FILE* f = std::fopen(path_.string().c_str(), "w");
        std::fputs("data", f);
        std::fclose(f);
    }
    // The published section is a local of the test body and is already destroyed here, so its
    // address is withdrawn and must not be followed.
    void TearDown() override {
        PutEnvironment(kVariable, nullptr);
        TFileUtils::ForgetSection();
        std::filesystem::remove(path_);
    }
    // The section is not owned. It has to outlive any OpenFile or CloseFile that can find it,
    // because what travels through the variable is a bare address printed with %p.
    void Publish(const void* section) {
        char text[32];
        std::snprintf(text, sizeof text, "%p", section);
        PutEnvironment(kVariable, text);
    }
    TString Path() const { return TString(path_.string().c_str()); }

    std::filesystem::path path_;
};

// A usable section is published and auto-close is asked for, yet modulePointers stays empty. The
// path is therefore rejected before the section is joined, for empty text as well as for a
// default-constructed string.
TEST_F(AutoCloseTest, EmptyPathOpensNothingAndTouchesNoSection) {
    TAutoCloseSection section;
    section.sets.resize(1);
    Publish(&section);
    EXPECT_EQ(nullptr, TFileUtils::OpenFile(TString(""), TString("r"), true));
    EXPECT_EQ(nullptr, TFileUtils::OpenFile(TString(), TString("r"), true));
    EXPECT_TRUE(section.modulePointers.empty());
}

// Registration is optional: with no section the stream still reads the 'd' of the "data" that
// SetUp wrote. Closing null reports 0, the same result as a successful close.
TEST_F(AutoCloseTest, WithoutSectionTheStreamStaysUnregistered) {
    std::FILE* f = TFileUtils::OpenFile(Path(), TString("rb"), true);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ('d', std::fgetc(f));
    EXPECT_EQ(0, TFileUtils::CloseFile(f));
    EXPECT_EQ(0, TFileUtils::CloseFile(nullptr));
}

TEST_F(AutoCloseTest, UnusableVariableLeavesStreamUnregistered) {
    // "(nil)" is how glibc prints a null pointer with %p. None of these values yields a section,
    // and the open must succeed all the same.
    for (const char* value : {"", "(nil)", "not an address"}) {
        PutEnvironment(kVariable, value);
        std::FILE* f = TFileUtils::OpenFile(Path(), TString("r"), true);
        ASSERT_NE(nullptr, f) << value;
        EXPECT_EQ(0, TFileUtils::CloseFile(f));
    }
}

TEST_F(AutoCloseTest, StreamJoinsTheInnermostSet) {
    TAutoCloseSection section;
    // The sets form a stack whose last element is the innermost, so with two sets the stream
    // belongs in sets[1].
    section.sets.resize(2);
    Publish(&section);

    std::FILE* f = TFileUtils::OpenFile(Path(), TString("r"), true);
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(1u, section.modulePointers.size()) << "this module joined once";
    // The entry is the address of a pointer that holds &section, hence the extra dereference. The
    // section's owner can reach the module's own pointer through it.
    EXPECT_EQ(&section, *section.modulePointers[0]);
    EXPECT_EQ(0u, section.sets[0].count(f));
    EXPECT_EQ(1u, section.sets[1].count(f));

    section.sets[0].insert(f);  // the host placed it in the outer set too
    // The search runs from the back and stops at the first holder: with f in both sets, sets[1]
    // goes from 1 to 0 and sets[0] keeps its 1. That leftover entry names a closed stream, so just
    // the set's size is read afterwards.
    EXPECT_EQ(0, TFileUtils::CloseFile(f));
    EXPECT_EQ(0u, section.sets[1].size());
    EXPECT_EQ(1u, section.sets[0].size()) << "only the innermost holder loses it";
}

// Joining a section and inserting into a set are separate steps. Without auto-close neither
// happens; with it the module joins even though there is no set to take the stream, and closing
// still returns 0.
TEST_F(AutoCloseTest, WithoutAutoCloseOrSetsNothingIsInserted) {
    TAutoCloseSection section;
    Publish(&section);
    std::FILE* f = TFileUtils::OpenFile(Path(), TString("r"), false);
    EXPECT_TRUE(section.modulePointers.empty()) << "no registration was attempted";
    TFileUtils::CloseFile(f);

    f = TFileUtils::OpenFile(Path(), TString("r"), true);
    EXPECT_EQ(1u, section.modulePointers.size()) << "found, but its stack is empty";
    EXPECT_EQ(0, TFileUtils::CloseFile(f));

    std::FILE* missing = TFileUtils::OpenFile(TString("/nonexistent/ks/file"), TString("r"), true);
    EXPECT_EQ(nullptr, missing);
}

// A failed lookup must not be remembered. The first open finds no section, and the second, after
// publishing, has to look again or the late stream would stay out of sets[0].
TEST_F(AutoCloseTest, SectionIsLookedUpUntilFound) {
    std::FILE* early = TFileUtils::OpenFile(Path(), TString("r"), true);
    TFileUtils::CloseFile(early);

    TAutoCloseSection section;
    section.sets.resize(1);
    Publish(&section);
    std::FILE* late = TFileUtils::OpenFile(Path(), TString("r"), true);
    EXPECT_EQ(1u, section.sets[0].count(late));
    TFileUtils::CloseFile(late);
}

// Both slash kinds separate, and the last one wins. It is dropped from the directory, while a
// drive colon is kept: "C:\\" and "C:arial.ttf" both give "C:". The extension starts after the
// last dot of the final component, so "fonts.dir/file" has none and ".hidden" is all extension.
TEST(SplitPathTest, WindowsAndPosixPaths) {
    struct Case {
        const char16_t* path;
        const char16_t* directory;
        const char16_t* name;
        const char16_t* extension;
    };
    const Case cases[] = {
        {u"C:\\fonts\\arial.ttf", u"C:\\fonts", u"arial", u"ttf"},
        {u"C:\\fonts\\arial", u"C:\\fonts", u"arial", u""},
        {u"C:\\fonts\\", u"C:\\fonts", u"", u""},
        {u"C:/fonts/sub\\a.b.otf", u"C:/fonts/sub", u"a.b", u"otf"},
        {u"C:arial.ttf", u"C:", u"arial", u"ttf"},
        {u"C:\\", u"C:", u"", u""},
        {u"/usr/lib/libM4XLibs.so", u"/usr/lib", u"libM4XLibs", u"so"},
        {u"/usr/lib/libM4XLibs.so.1", u"/usr/lib", u"libM4XLibs.so", u"1"},
        {u"fonts.dir/file", u"fonts.dir", u"file", u""},
        {u"name.", u"", u"name", u""},
        {u".hidden", u"", u"", u"hidden"},
        {u"plain", u"", u"plain", u""},
        {u"", u"", u"", u""},
        {nullptr, u"", u"", u""},
    };
    for (const Case& c : cases) {
        // The leading '?' shows that a part is written even when it is empty; a buffer left
        // untouched would read back as "?".
        char16_t directory[TFileUtils::kPathComponentUnits] = {u'?'};
        char16_t name[TFileUtils::kPathComponentUnits] = {u'?'};
        char16_t extension[TFileUtils::kPathComponentUnits] = {u'?'};
        TFileUtils::SplitPath(c.path, directory, name, extension);
        SCOPED_TRACE(int(&c - cases));
        EXPECT_EQ(std::u16string(c.directory), std::u16string(directory));
        EXPECT_EQ(std::u16string(c.name), std::u16string(name));
        EXPECT_EQ(std::u16string(c.extension), std::u16string(extension));
    }
}

TEST(SplitPathTest, OverlongPartsAreCutToTheBuffer) {
    std::u16string path = u"/" + std::u16string(TFileUtils::kPathComponentUnits + 10, u'd') + u"/" +
                          std::u16string(TFileUtils::kPathComponentUnits + 10, u'n') + u".ttf";
    // No zero is among the filled units, so a part stored without its terminator would read back
    // one unit too long and miss the expected kPathComponentUnits - 1.
    std::u16string directory(TFileUtils::kPathComponentUnits, u'?');
    std::u16string name(TFileUtils::kPathComponentUnits, u'?');
    std::u16string extension(TFileUtils::kPathComponentUnits, u'?');
    TFileUtils::SplitPath(path.c_str(), directory.data(), name.data(), extension.data());
    EXPECT_EQ(TFileUtils::kPathComponentUnits - 1, std::u16string(directory.c_str()).size());
    EXPECT_EQ(TFileUtils::kPathComponentUnits - 1, std::u16string(name.c_str()).size());
    EXPECT_EQ(u"ttf", std::u16string(extension.c_str()));
}

}  // namespace
