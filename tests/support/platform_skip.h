// SPDX-License-Identifier: MIT
// Skips a test whose subject does not exist on Windows (symbolic links a
// test may make, FIFOs, the Linux stand-ins of Windows calls), saying why.
// The first statement of the test.
#ifndef KS_TEST_SUPPORT_PLATFORM_SKIP_H
#define KS_TEST_SUPPORT_PLATFORM_SKIP_H

#include <gtest/gtest.h>

#if defined(_WIN32)
#define KS_SKIP_ON_WINDOWS(reason) GTEST_SKIP() << "not on Windows: " << reason
#else
#define KS_SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif

// The first on POSIX, the second on Windows: the one setup or expectation
// of a test that differs by system, so that the test itself is written
// once. Both must compile everywhere.
#if defined(_WIN32)
#define KS_POSIX_OR_WINDOWS(posix, windows) windows
#else
#define KS_POSIX_OR_WINDOWS(posix, windows) posix
#endif

#endif
