// SPDX-License-Identifier: MIT
// FreeType's own names of its error codes, as the trace prints them.
#include <gtest/gtest.h>

#include "freetype/ft_errors.h"

TEST(FreeTypeErrorName, GivesFreeTypesOwnNames) {
    struct Case {
        FT_Error code;
        const char* name;
    };
    const Case cases[] = {
        {FT_Err_Ok, "FT_Err_Ok"},
        {FT_Err_Cannot_Open_Resource, "FT_Err_Cannot_Open_Resource"},
        {FT_Err_Unknown_File_Format, "FT_Err_Unknown_File_Format"},
        {FT_Err_Invalid_Outline, "FT_Err_Invalid_Outline"},
        {FT_Err_Invalid_Pixel_Size, "FT_Err_Invalid_Pixel_Size"},
        {0x7FFF, "FT_Err_?"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.name, ks::ft::FreeTypeErrorName(c.code)) << c.code;
}
