// SPDX-License-Identifier: MIT
// A Type 1 metrics file (.pfm) beside a real Type 1 font: the family name
// comes from it, so registration, naming and lookup all read what it says.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "strict_host.h"

namespace {

// Debian's fonts-urw-base35 (scripts/install-deps).
constexpr const char* kType1Source = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";

const std::string& Type1Path() {
    static const std::string path = [] {
        std::vector<uint8_t> bytes;
        if (FILE* f = std::fopen(kType1Source, "rb")) {
            uint8_t buffer[65536];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                bytes.insert(bytes.end(), buffer, buffer + n);
            std::fclose(f);
        }
        if (bytes.empty()) ksfuzz::Violation("the Type 1 font of fonts-urw-base35 is missing");
        // The metrics file is found by the outline file's extension.
        return ksfuzz::WriteScratchFile("type1.pfb", bytes.data(), bytes.size());
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& type1 = Type1Path();
    ksfuzz::WriteScratchFile("type1.pfm", data, size);
    ksfuzz::ManagerScope manager;
    FontLibLoadAllFontOrvex(ksfuzz::PathList(type1));
    KsSArray<KsString> names;
    FontLibRetrieveFontFamilies(names);
    for (const KsString& name : names) {
        KsString english;
        FontLibFindEnglishFontName(name, english);
        FontLibExistFontName(name);
        KsString prefixed = name;
        bool trueType = false;
        FontLibGetFontNameWithPrefix(prefixed, &trueType);
        KsString typed = name;
        FontLibGetTypeFontFromName(typed);
        KsFontKey key;
        if (FontLibFindFontKey(name, 12, key, false, false, false, false)) {
            float width = 0, height = 0;
            FontLibGetTextBox(key, KsString(KS_TEXT("Ag")), width, height, false);
            FontLibGetTextBox(key, KsString(KS_TEXT("Ag")), width, height, true);
            ksfuzz::CheckQuiet("FontLibGetTextBox");
        }
    }
    return 0;
}
