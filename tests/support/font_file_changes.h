// SPDX-License-Identifier: MIT
// Changes to font files as a user makes them, for the tests of the font
// index and of revalidation: rewritten in place, times put back, each
// change made visible by the file's change time (the status change time,
// on Windows the change time of the file's basic information; neither can
// be set back by anyone).
#ifndef KS_TEST_SUPPORT_FONT_FILE_CHANGES_H
#define KS_TEST_SUPPORT_FONT_FILE_CHANGES_H

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "platform/file_stamp.h"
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

inline ks::platform::FileStamp StatOf(const std::string& path) { return ks::platform::StampOf(path); }

// Sets the modification time of `path` (ns since the epoch); false when
// the system refused.
bool SetModifiedTime(const std::string& path, int64_t modifiedNs);

// Puts the modification time back to what it was: only the change time
// (which nobody can set) still tells that the file changed.
inline void RestoreModified(const std::string& path, const ks::platform::FileStamp& before) {
    EXPECT_TRUE(SetModifiedTime(path, before.modifiedNs)) << path;
}

// Runs `change` on `path` until the file's change time differs from the
// one it had: timestamps are coarse, and a change inside the same tick
// would be invisible to anyone.
inline void ChangeVisibly(const std::string& path, const std::function<void()>& change) {
    const int64_t before = StatOf(path).changedNs;
    for (int tries = 0; tries < 200; ++tries) {
        change();
        if (StatOf(path).changedNs != before) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    FAIL() << "the change time of " << path << " never moved";
}

#endif
