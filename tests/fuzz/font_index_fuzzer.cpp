// SPDX-License-Identifier: MIT
// The font index file of a font folder: outside input, read on every start.
// The input becomes the folder's index, either as it is or (first byte
// even) as the payload under a header with the right magic, versions, size
// and checksum, so that mutations reach the decoder past its checksum. A
// load through it must give the table that a load without any index gives:
// an index whose stamps do not match the files (and the fuzzer cannot guess
// the scratch folder's inodes and times) is never trusted.
//
// The attacker's case (bit 1 of the first byte): an index that would be
// believed, since it has the stamps of the files and names "DejaVu Sanz"
// instead of "DejaVu Sans", with the rest of the input laid over its
// payload and the checksum made right, is planted in a folder that the user
// does not own (as root: owned by nobody) and anyone can write (mode bits,
// or an ACE for Everyone on Windows). The load must ignore it and write
// nothing there.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "fuzz_support.h"
#include "registry/index_checksum.h"
#include "strict_host.h"
#include "support/file_access.h"
#include "support/scoped_env.h"
#include "support/user_folders.h"

namespace {

// Debian's fonts-dejavu-core and fonts-urw-base35 (scripts/install-deps).
constexpr const char* kSources[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1",
};
constexpr size_t kHeaderPrefix = 16;  // magic, format version, FreeType version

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

uint64_t Fnv1a(const char* data, size_t size) {
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) {
        hash ^= uint8_t(data[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex16(uint64_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[size_t(i)] = digits[value & 15];
    return text;
}

std::vector<std::basic_string<KsChar16>> Families() {
    KsSArray<KsString> names;
    FontLibRetrieveFontFamilies(names);
    std::vector<std::basic_string<KsChar16>> out;
    for (const KsString& name : names) out.emplace_back(name.Data() ? name.Data() : KS_TEXT(""));
    return out;
}

std::vector<std::basic_string<KsChar16>> Load(const std::string& folder) {
    ksfuzz::ManagerScope manager;
    KsSArray<KsString> folders;
    folders.Add(KsString(folder.c_str()));
    FontLibSetFontDirectories(folders);
    FontLibLoadFonts();
    return Families();
}

struct Setup {
    std::string fonts;      // the font folder
    std::string index;      // the folder of the index files
    std::string indexName;  // the font folder's index file
    std::string header;     // the first bytes of an index the library wrote
    std::string forged;     // the index the library wrote, family renamed
    std::string planted;    // a folder of someone else where anyone can write
    std::vector<std::basic_string<KsChar16>> expected;
};

void WriteFile(const std::string& path, const std::string& bytes) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

void ReplaceAll(std::string& bytes, const std::string& from, const std::string& to) {
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
}

std::string Utf16Le(const std::string& ascii) {
    std::string wide;
    for (char c : ascii) wide += {c, '\0'};
    return wide;
}

// `payload` under the header's first bytes, with its size and checksum.
std::string WithHeader(const std::string& prefix, const std::string& payload) {
    std::string index = prefix;
    const uint64_t fields[2] = {payload.size(), ks::registry::IndexChecksum(payload.data(), payload.size())};
    for (uint64_t field : fields) {
        for (int i = 0; i < 8; ++i) index += char(field >> (8 * i));
    }
    return index + payload;
}

constexpr size_t kHeaderSize = 32;

const Setup& TheSetup() {
    static const Setup setup = [] {
        Setup s;
        s.fonts = ksfuzz::ScratchDir() + "/fonts";
        std::filesystem::create_directory(s.fonts);
        for (const char* source : kSources) {
            const std::string bytes = ReadFile(source);
            if (bytes.empty()) ksfuzz::Violation("a font of install-deps is missing");
            const std::string name = std::string(source).substr(std::string(source).rfind('/') + 1);
            if (FILE* f = std::fopen((s.fonts + "/" + name).c_str(), "wb")) {
                std::fwrite(bytes.data(), 1, bytes.size(), f);
                std::fclose(f);
            }
        }
        // An index entry taken within 2 s of its file's last change is not
        // believed (file times are coarse); the forged index must be one
        // that would be.
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
        s.index = ksfuzz::ScratchDir() + "/index";
        PutEnvironment("KS_FONTMGR_CACHE_DIR", s.index.c_str());
        static const UserFolders* const noUserFonts = new UserFolders(ksfuzz::ScratchDir());
        static_cast<void>(noUserFonts);
        PutEnvironment("KS_FONTMGR_NO_CACHE", "");
        s.expected = Load(s.fonts);
        PutEnvironment("KS_FONTMGR_NO_CACHE", nullptr);
        Load(s.fonts);
        s.indexName = Hex16(Fnv1a(s.fonts.data(), s.fonts.size())) + ".fontindex";
        const std::string written = ReadFile(s.index + "/" + s.indexName);
        s.header = written.substr(0, kHeaderPrefix);
        if (s.header.size() != kHeaderPrefix || s.expected.empty()) ksfuzz::Violation("no index was written");

        std::string payload = written.substr(kHeaderSize);
        ReplaceAll(payload, "DejaVu Sans", "DejaVu Sanz");
        ReplaceAll(payload, Utf16Le("DejaVu Sans"), Utf16Le("DejaVu Sanz"));
        s.forged = WithHeader(s.header, payload);
        // Believed where the user alone can write: the case tests the check.
        WriteFile(s.index + "/" + s.indexName, s.forged);
        if (Load(s.fonts) == s.expected)
            ksfuzz::Violation("the forged index is not believed even in the user's folder");
        WriteFile(s.index + "/" + s.indexName, written);

        s.planted = ksfuzz::ScratchDir() + "/planted";
        std::filesystem::create_directory(s.planted);
        if (!LetOthersWrite(s.planted))
            ksfuzz::Violation("the planted folder cannot be made writable by others");
        if (RunsAsRoot() && !GiveToAnotherUser(s.planted))
            ksfuzz::Violation("root cannot give the planted folder away");
        return s;
    }();
    return setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Setup& setup = TheSetup();
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 2) {
        std::string payload = setup.forged.substr(kHeaderSize);
        for (size_t i = 0; i < input.size(); ++i) payload[i % payload.size()] ^= input[i];
        const std::string index = WithHeader(setup.header, payload);
        const std::string path = setup.planted + "/" + setup.indexName;
        WriteFile(path, index);
        PutEnvironment("KS_FONTMGR_CACHE_DIR", setup.planted.c_str());
        const bool same = Load(setup.fonts) == setup.expected;
        PutEnvironment("KS_FONTMGR_CACHE_DIR", setup.index.c_str());
        if (!same) ksfuzz::Violation("an index planted in a folder of others changed the family table");
        if (ReadFile(path) != index) ksfuzz::Violation("the load wrote into a folder of others");
        return 0;
    }
    const std::string index = data[0] & 1 ? input : WithHeader(setup.header, input);
    WriteFile(setup.index + "/" + setup.indexName, index);
    if (Load(setup.fonts) != setup.expected) ksfuzz::Violation("a bad index changed the family table");
    // What the load wrote over it serves the next start.
    if (Load(setup.fonts) != setup.expected)
        ksfuzz::Violation("the rewritten index changed the family table");
    return 0;
}
