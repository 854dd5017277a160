// SPDX-License-Identifier: MIT
// Changes to font files as a user makes them, for the tests of the font
// index and of revalidation: rewritten in place, times put back, each
// change made visible by the file's change time. POSIX only, header-only
// so that only the tests that use it build it.
#ifndef KS_TEST_SUPPORT_FONT_FILE_CHANGES_H
#define KS_TEST_SUPPORT_FONT_FILE_CHANGES_H

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "support/fixtures.h"

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The font with every spelling of its family "KsTest Sans" turned into
// "KsTest Sanz": same size, other contents.
inline std::string RenamedSans() {
    std::string font = ReadAll(FixturePath("ks_sans.ttf"));
    auto replace = [&font](const std::string& from, const std::string& to) {
        for (size_t at = font.find(from); at != std::string::npos; at = font.find(from, at + 1))
            font.replace(at, from.size(), to);
    };
    replace("KsTest Sans", "KsTest Sanz");
    std::string from16, to16;
    for (char c : std::string("KsTest Sans")) from16 += {'\0', c};
    for (char c : std::string("KsTest Sanz")) to16 += {'\0', c};
    replace(from16, to16);
    return font;
}

inline struct stat StatOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info;
}

// Puts the modification time back to what it was: only the change time
// (which nobody can set) still tells that the file changed.
inline void RestoreModified(const std::string& path, const struct stat& before) {
    const timespec times[2] = {before.st_atim, before.st_mtim};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Runs `change` on `path` until the file's change time differs from the
// one it had: timestamps are coarse, and a change inside the same tick
// would be invisible to anyone.
inline void ChangeVisibly(const std::string& path, const std::function<void()>& change) {
    const struct stat before = StatOf(path);
    for (int tries = 0; tries < 200; ++tries) {
        change();
        const struct stat after = StatOf(path);
        if (after.st_ctim.tv_sec != before.st_ctim.tv_sec || after.st_ctim.tv_nsec != before.st_ctim.tv_nsec)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    FAIL() << "the change time of " << path << " never moved";
}

#endif
