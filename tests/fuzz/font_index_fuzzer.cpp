// The font index file of a font folder: outside input, read on every start.
// The input becomes the folder's index, either as it is or (first byte
// even) as the payload under a header with the right magic, versions, size
// and checksum, so that mutations reach the decoder past its checksum. A
// load through it must give the table that a load without any index gives:
// an index whose stamps do not match the files (and the fuzzer cannot guess
// the scratch folder's inodes and times) is never trusted.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "registry/index_checksum.h"
#include "strict_host.h"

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

std::vector<std::u16string> Families() {
    KsSArray<KsString> names;
    FontLibRetrieveFontFamilies(names);
    std::vector<std::u16string> out;
    for (const KsString& name : names) out.emplace_back(name.Data() ? name.Data() : u"");
    return out;
}

std::vector<std::u16string> Load(const std::string& folder) {
    ksfuzz::ManagerScope manager;
    KsSArray<KsString> folders;
    folders.Add(KsString(folder.c_str()));
    FontLibSetFontDirectories(folders);
    FontLibLoadFonts();
    return Families();
}

struct Setup {
    std::string fonts;      // the font folder
    std::string indexPath;  // its index file
    std::string header;     // the first bytes of an index the library wrote
    std::vector<std::u16string> expected;
};

const Setup& TheSetup() {
    static const Setup setup = [] {
        Setup s;
        s.fonts = ksfuzz::ScratchDir() + "/fonts";
        mkdir(s.fonts.c_str(), 0700);
        for (const char* source : kSources) {
            const std::string bytes = ReadFile(source);
            if (bytes.empty()) ksfuzz::Violation("a font of install-deps is missing");
            const std::string name = std::string(source).substr(std::string(source).rfind('/') + 1);
            if (FILE* f = std::fopen((s.fonts + "/" + name).c_str(), "wb")) {
                std::fwrite(bytes.data(), 1, bytes.size(), f);
                std::fclose(f);
            }
        }
        const std::string index = ksfuzz::ScratchDir() + "/index";
        setenv("KS_FONTMGR_CACHE_DIR", index.c_str(), 1);
        setenv("XDG_DATA_HOME", ksfuzz::ScratchDir().c_str(), 1);  // no user fonts
        setenv("KS_FONTMGR_NO_CACHE", "", 1);
        s.expected = Load(s.fonts);
        unsetenv("KS_FONTMGR_NO_CACHE");
        Load(s.fonts);
        s.indexPath = index + "/" + Hex16(Fnv1a(s.fonts.data(), s.fonts.size())) + ".fontindex";
        s.header = ReadFile(s.indexPath).substr(0, kHeaderPrefix);
        if (s.header.size() != kHeaderPrefix || s.expected.empty()) ksfuzz::Violation("no index was written");
        return s;
    }();
    return setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Setup& setup = TheSetup();
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string index;
    if (data[0] & 1) {
        index = input;
    } else {
        index = setup.header;
        const uint64_t fields[2] = {input.size(), ks::registry::IndexChecksum(input.data(), input.size())};
        for (uint64_t field : fields) {
            for (int i = 0; i < 8; ++i) index += char(field >> (8 * i));
        }
        index += input;
    }
    if (FILE* f = std::fopen(setup.indexPath.c_str(), "wb")) {
        std::fwrite(index.data(), 1, index.size(), f);
        std::fclose(f);
    }
    if (Load(setup.fonts) != setup.expected) ksfuzz::Violation("a bad index changed the family table");
    // What the load wrote over it serves the next start.
    if (Load(setup.fonts) != setup.expected)
        ksfuzz::Violation("the rewritten index changed the family table");
    return 0;
}
