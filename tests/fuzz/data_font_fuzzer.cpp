// SPDX-License-Identifier: MIT
// The data font file: CAD character metrics read by the length estimate, for
// every font type, the built-in names and the names the file itself opens.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"

namespace {

// Names the file may describe: built-in rows of each table, an unknown one.
const char* const kFixedNames[] = {"GOTH",  "KANJ", "Monospac821 BT", "blockfont", "TTF_DEFAULT_CREO",
                                   "NOSUCH"};

// Sections the input opens ("FontName=" at a line start), so that mutated
// files keep being read for a name they describe.
std::vector<std::string> SectionNames(const uint8_t* data, size_t size, size_t limit) {
    std::vector<std::string> names;
    static const char kPrefix[] = "FontName=";
    const size_t prefix = sizeof kPrefix - 1;
    for (size_t at = 0; at < size && names.size() < limit;) {
        size_t end = at;
        while (end < size && data[end] != '\n') ++end;
        if (end - at > prefix && std::memcmp(data + at, kPrefix, prefix) == 0) {
            std::string name(reinterpret_cast<const char*>(data + at + prefix), end - at - prefix);
            if (!name.empty() && name.back() == '\r') name.pop_back();
            if (name.find('\0') == std::string::npos && !name.empty()) names.push_back(name);
        }
        at = end + 1;
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = ksfuzz::WriteScratchFile("cad-fonts.dat", data, size);
    KsFontMgrInitializationData init;
    init.DataFontFilePath = KsString(path.c_str());
    ksfuzz::ManagerScope manager(init);

    std::vector<std::string> names(std::begin(kFixedNames), std::end(kFixedNames));
    for (const std::string& name : SectionNames(data, size, 4)) {
        names.push_back(name);
        names.push_back(name + " (font)");  // a type marker is cut off
    }
    const KsString texts[] = {KsString(KS_TEXT("Hello, World 42")),
                              KsString(KS_TEXT("\uFF21\uFF22\u3000x\U0001F600")), KsString(KS_TEXT(""))};
    for (int type = KS_FONT_TYPE_NONE; type <= KS_FONT_TYPE_CREO_TRUETYPE; ++type) {
        for (size_t i = 0; i < names.size(); ++i) {
            const KsString fontName(names[i].c_str());
            // One text per name and type: every pairing across the types,
            // and a name missing from the file is read for only once each.
            {
                const KsString& text = texts[(size_t(type + 1) + i) % std::size(texts)];
                float lineSpacing, charSpacing, descent, ascent, heightRatio;
                bool fixedWidth = type == KS_FONT_TYPE_CATIA, done;
                EPRCCharSet charSet;
                FontLibEstimateLength(type % 2 == 0, text, fontName, EFontType(type), lineSpacing,
                                      charSpacing, descent, ascent, heightRatio, fixedWidth, charSet, done);
            }
        }
    }
    return 0;
}
