// SPDX-License-Identifier: MIT
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "strict_host.h"
#include "support/unique_folder.h"

namespace ksfuzz {

namespace {

std::string MakeScratchDir() {
    std::error_code error;
    // An empty result means no folder could be made. Violation never returns, so callers always
    // get a non-empty path.
    const std::string folder = MakeUniqueFolder(std::filesystem::temp_directory_path(error), "ksfuzz.");
    if (folder.empty()) Violation("cannot make a scratch folder");
    return folder;
}

void RemoveScratchDir();

// Never destroyed: the exit handler that removes the folder runs after the
// destructors of statics made later.
const std::string& ScratchPath() {
    // The folder is made once, on the first call. The exit handler is registered only after that,
    // so it finds the finished path and never creates a folder just to delete it.
    static const std::string* const path = [] {
        auto* made = new std::string(MakeScratchDir());
        std::atexit(RemoveScratchDir);
        return made;
    }();
    return *path;
}

void RemoveScratchDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of an exit handler, which
    // would end in std::terminate.
    std::filesystem::remove_all(ScratchPath(), ignored);
}

}  // namespace

const std::string& ScratchDir() { return ScratchPath(); }

// Reusing a name truncates the earlier file, so each input can replace the last one's. With size 0
// the write is skipped and an empty file is left, so data may then be null.
std::string WriteScratchFile(const char* name, const uint8_t* data, size_t size) {
    const std::string path = ScratchDir() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) Violation("cannot write a scratch file");
    if (size && std::fwrite(data, 1, size, f) != size) Violation("cannot write a scratch file");
    std::fclose(f);
    return path;
}

KsSArray<KsString> PathList(const std::string& path) {
    KsSArray<KsString> list;
    list.Add(KsString(path.c_str()));
    return list;
}

ManagerScope::ManagerScope(const KsFontMgrInitializationData& data) {
    InstallStrictHost();
    FontLibCreateFontMgr(data);
}

ManagerScope::~ManagerScope() { FontLibDeleteFontMgr(); }

// Seven UTF-16 units, since U+1F600 takes two (D83D DE00). ExerciseKey asks for contours unit by
// unit, so each surrogate half is also tried alone.
const KsChar16 kProbeText[] = KS_TEXT("Ag \u6C38\U0001F600\uFDD0");

namespace {

// The state check follows each drawing or measuring call separately, so a message names the call
// that left something open.
void ExerciseKey(const KsFontKey& key, const KsString& text) {
    for (bool vector : {false, true}) {
        float width = 0, height = 0;
        FontLibGetTextBox(key, text, width, height, vector);
        CheckQuiet("FontLibGetTextBox");
        key.GetFontAscent(vector);
        key.GetFontDescent(vector);
        key.GetFontAdvance(text, vector);
        const KsChar16* units = text.Data();
        for (unsigned i = 0; units && i < text.Length(); ++i) {
            KsSArray<KsContour> contours;
            key.GetFontContours(units[i], contours, vector);
            CheckQuiet("KsFontKey::GetFontContours");
        }
    }
    key.GetFontScale();
    key.GetFontScalePixel();
    FontLibCreateTextByBmp(key, text);
    CheckQuiet("FontLibCreateTextByBmp");
    FontLibDrawTextByBmp(key, text);
    CheckQuiet("FontLibDrawTextByBmp");
    bool missing = false;
    FontLibCreateTextByVector(key, text, &missing);
    CheckQuiet("FontLibCreateTextByVector");
    KsFontBox box;
    FontLibDrawTextByVector(key, text, nullptr, &box);
    CheckQuiet("FontLibDrawTextByVector");
    FontLibDrawTextByVectorContour(key, text);
    CheckQuiet("FontLibDrawTextByVectorContour");
    KsString info;
    key.GetFontFamilyInfo(1, info);
    key.GetFontFamilyInfo(4, info);
}

}  // namespace

void ExerciseFamilies(const KsString& text) {
    int families = 0;
    if (!FontLibFontMgrExist(&families)) return;
    for (int family = 0; family < families; ++family) {
        KsString name;
        FontLibGetFontName(family, name);
        // The four style slots; the last one also underlined and struck out,
        // which draws the decorations.
        for (int style = 0; style < 4; ++style) {
            // Bits of the slot number: 0 is plain, 1 bold, 2 italic, 3 both and decorated.
            const bool bold = style & 1, italic = style & 2, decorated = style == 3;
            KsFontKey key;
            if (!FontLibFindFontKey(family, 12, key, bold, italic, decorated, decorated)) continue;
            ExerciseKey(key, text);
        }
    }
}

// Past the end this yields 0 without reading, so an input too short for the fixed fields still
// decodes.
uint8_t InputReader::Byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
}

uint16_t InputReader::Word() {
    // Read in its own statement because the operands of | have no fixed evaluation order. Bytes 34
    // 12 give 0x1234.
    const uint16_t low = Byte();
    return uint16_t(low | Byte() << 8);
}

int32_t InputReader::Int() {
    const uint32_t low = Word();
    return int32_t(low | uint32_t(Word()) << 16);
}

// The 0xFF is consumed but not returned. Two in a row give an empty piece, as does every call
// after the end.
std::string InputReader::Piece() {
    std::string piece;
    while (size_ > 0) {
        const uint8_t b = Byte();
        if (b == 0xFF) break;
        piece.push_back(char(b));
    }
    return piece;
}

KsString Utf16FromBytes(const std::string& bytes) {
    std::basic_string<KsChar16> units;
    // An odd last byte is dropped. The uint8_t casts stop a negative char from spreading its sign
    // into the high byte.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(KsChar16(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
    // A zero unit would end the text early; keep what follows it reachable.
    for (KsChar16& u : units)
        if (u == 0) u = KsChar16('?');
    return KsString(units.c_str());
}

KsString NarrowFromBytes(const std::string& bytes) {
    std::string text = bytes;
    for (char& c : text)
        if (c == '\0') c = '?';
    return KsString(text.c_str());
}

}  // namespace ksfuzz
