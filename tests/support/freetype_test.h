// SPDX-License-Identifier: MIT
// Base fixture for tests that open faces: the process-wide FreeType library
// exists for the whole suite (fonts of a test must be gone by its end).
#ifndef KS_TEST_SUPPORT_FREETYPE_TEST_H
#define KS_TEST_SUPPORT_FREETYPE_TEST_H

#include <gtest/gtest.h>

#include "freetype/freetype_library.h"

namespace kstest {

class FreeTypeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Library() = ks::ft::Acquire(); }
    static void TearDownTestSuite() { Library().reset(); }

private:
    static ks::ft::LibraryRef& Library() {
        static ks::ft::LibraryRef library;
        return library;
    }
};

}  // namespace kstest

#endif
