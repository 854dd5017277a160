// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "freetype/freetype_library.h"
#include "freetype/ft_face.h"
#include "freetype/registration_library.h"
#include "support/fixtures.h"
#include "support/scratch_dir.h"

using namespace ks::ft;

namespace {

// A one-glyph BDF font, as X11 bitmap fonts are written before compiling.
const char kBdf[] =
    "STARTFONT 2.1\nFONT -misc-kstest-medium-r-normal--8-80-75-75-c-80-iso10646-1\nSIZE 8 75 75\n"
    "FONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES 2\nFONT_ASCENT 8\nFONT_DESCENT 0\nENDPROPERTIES\nCHARS 1\n"
    "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\n"
    "FF\n81\n81\n81\n81\n81\n81\nFF\nENDCHAR\nENDFONT\n";

// Files of every kind the full library reads, with the driver that reads
// them there; only the first three kinds may open for registration.
TEST(RegistrationLibrary, OpensOnlyTheFormatsRegistrationTakes) {
    const ks::ft::LibraryRef full = ks::ft::Acquire();
    const RegistrationLibrary registration;
    ASSERT_NE(nullptr, registration.Get());
    ScratchDir dir;
    struct Case {
        std::string path;
        const char* driver;
        bool registrable;
    };
    const Case cases[] = {
        {FixturePath("ks_sans.ttf"), "truetype", true},
        {FixturePath("ks_cubic.otf"), "cff", true},
        {FixturePath("ks_type1.pfb"), "type1", true},
        {"/usr/share/fonts/X11/misc/10x20-ISO8859-1.pcf.gz", "pcf", false},
        {"/usr/share/wine/fonts/sserife.fon", "winfonts", false},
        {dir.Write("a.bdf", kBdf), "bdf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FTFace everywhere(c.path.c_str(), 0);
        ASSERT_TRUE(everywhere.IsOpen());
        EXPECT_STREQ(c.driver, everywhere.DriverName());

        const FTFace registering(registration.Get(), c.path.c_str(), 0);
        EXPECT_EQ(c.registrable, registering.IsOpen());
        if (c.registrable) {
            EXPECT_STREQ(c.driver, registering.DriverName());
        } else {
            // No driver of the library even recognised the file.
            EXPECT_EQ(FT_Err_Unknown_File_Format, registering.Error());
        }
    }
}

}  // namespace
