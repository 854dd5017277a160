// SPDX-License-Identifier: MIT
// The kept list of the system's font folders: outside input, read beside
// the font index on every start that sets no font directories. The input
// becomes the list, either as it is or (first byte even) under the list's
// header line, so that mutations reach the line parser. A list is believed
// only while the stamps it holds match, and the fuzzer cannot guess the
// scratch folder's inodes and times: a load through it finds no family that
// a load without it does not.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "strict_host.h"
#include "support/file_access.h"
#include "support/scoped_env.h"
#include "support/user_folders.h"

namespace {

// Debian's fonts-dejavu-core (scripts/install-deps).
constexpr const char* kSource = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr char kListName[] = "system-folders.list";
constexpr char kListHeader[] = "ksfontmgr system font folders 1\n";

std::string ReadFile(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

std::vector<std::basic_string<KsChar16>> Load() {
    ksfuzz::ManagerScope manager;
    FontLibLoadFonts();
    KsSArray<KsString> names;
    FontLibRetrieveFontFamilies(names);
    std::vector<std::basic_string<KsChar16>> out;
    for (const KsString& name : names) out.emplace_back(name.Data() ? name.Data() : KS_TEXT(""));
    return out;
}

struct Setup {
    std::string list;  // where the kept list lives
    std::vector<std::basic_string<KsChar16>> expected;
};

const Setup& TheSetup() {
    static const Setup setup = [] {
        Setup s;
        // The system's fonts are the per-user folder with one font in it:
        // a private configuration names no other folder, so that each input
        // loads fast.
        const std::string configuration = ksfuzz::ScratchDir() + "/fonts.conf";
        WriteFile(configuration, "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
        PutEnvironment("FONTCONFIG_FILE", configuration.c_str());
        const std::string index = ksfuzz::ScratchDir() + "/index";
        PutEnvironment("KS_FONTMGR_CACHE_DIR", index.c_str());
        static const UserFolders* const user = new UserFolders(ksfuzz::ScratchDir());
        std::filesystem::create_directories(user->Fonts());
        const std::string bytes = ReadFile(kSource);
        if (bytes.empty()) ksfuzz::Violation("a font of install-deps is missing");
        WriteFile(user->Fonts() + "/DejaVuSans.ttf", bytes);
        s.expected = Load();
        std::sort(s.expected.begin(), s.expected.end());
        if (s.expected.empty()) ksfuzz::Violation("the system's fonts gave no family");
        std::filesystem::create_directories(index);
        if (!MakePrivate(index)) ksfuzz::Violation("the index folder cannot be made private");
        s.list = index + "/" + kListName;
        return s;
    }();
    return setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Setup& setup = TheSetup();
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    WriteFile(setup.list, data[0] & 1 ? input : kListHeader + input);
    MakePrivate(setup.list);
    // A list that depends on nothing may be believed (it is the user's own
    // file), but it can only leave folders out, never add a family.
    for (const auto& family : Load()) {
        if (!std::binary_search(setup.expected.begin(), setup.expected.end(), family))
            ksfuzz::Violation("a kept folder list added a family");
    }
    return 0;
}
