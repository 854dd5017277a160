// SPDX-License-Identifier: MIT
// A new folder of a random name, for scratch folders. Header only: the fuzz
// replays use it too, without the rest of the test support.
#ifndef KS_TEST_SUPPORT_UNIQUE_FOLDER_H
#define KS_TEST_SUPPORT_UNIQUE_FOLDER_H

#include <filesystem>
#include <random>
#include <string>

// create_directory makes the folder only when no folder of that name
// exists, so two callers never share one. The path in UTF-8 with '/'
// separators, or "" when none could be made.
inline std::string MakeUniqueFolder(const std::filesystem::path& base, const std::string& prefix) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / (prefix + std::to_string(random() % 1000000000));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            const std::u8string utf8 = candidate.generic_u8string();
            return std::string(utf8.begin(), utf8.end());
        }
    }
    return std::string();
}

#endif
