// SPDX-License-Identifier: MIT
#include "support/family_table.h"

#include <algorithm>
#include <filesystem>

#include "fontmgr/font_mgr.h"
#include "platform/text_codec.h"

using namespace ks::fontmgr;
using namespace ks::platform;
using ks::registry::FamilyRecord;

namespace {

// A null string prints as "<null>", so that a field never set differs from one set to empty text.
std::string Utf8(const KsString& text) {
    return text.Data() ? ks::platform::Utf16ToUtf8(text.Data()) : std::string("<null>");
}

}  // namespace

// The result is meant for comparison as a whole string. Each list entry ends in "|", so empty
// entries still count: two empty paths print as "||", no paths as nothing.
std::string DescribeFamily(const FamilyRecord& family) {
    std::string line = "name=" + Utf8(family.Name) + " english=" + Utf8(family.EnglishName) + " localized=[";
    for (const Qorm::TString& name : family.LocalizedNames)
        line += std::string(name.Text() ? name.Text() : "") + "|";
    line += "] type=" + std::to_string(family.Type) + " charset=" + std::to_string(family.CharSet) +
            " face=" + std::to_string(family.FaceIndex) + " paths=[";
    for (const KsString& path : family.FilePaths) line += Utf8(path) + "|";
    line += "] faces=[";
    for (int32_t face : family.SlotFaces) line += std::to_string(face) + "|";
    // Each slot's coverage as a digest: its codes, form, size and other fields.
    line += "] coverage=[";
    // A slot without coverage adds only its "|", which keeps later slots in position. The second
    // number is the range count, and it is 0 when the characters are held as bits.
    for (const ks::registry::SharedCoverage& coverage : family.SlotCoverage) {
        if (coverage)
            line += std::to_string((*coverage).Characters.CountIn(0, 0xFFFF)) + "/" +
                    std::to_string(
                        (*coverage).Characters.Bits().empty() ? (*coverage).Characters.Ranges().size() : 0) +
                    "/" + std::to_string((*coverage).Characters.ByteSize()) + "/" +
                    std::to_string((*coverage).CodePages) + "/" + std::to_string(int((*coverage).Class)) +
                    "/" + std::to_string((*coverage).SymbolCharmap);
        line += "|";
    }
    line += "] styles=" + std::to_string(family.Styles.Count());
    return line;
}

// Without a manager the table stays empty and symbolFamily stays -1.
FamilyTable CurrentFamilyTable() {
    FamilyTable table;
    if (!g_fontMgr) return table;
    for (const FamilyRecord& family : g_fontMgr->Families()) table.records.push_back(DescribeFamily(family));
    table.symbolFamily = g_fontMgr->SymbolFontKey().FontFamilyIndex();
    return table;
}

::testing::AssertionResult SameFamilyTables(const FamilyTable& expected, const FamilyTable& actual) {
    // The shared length is compared first, so a differing record is shown before a mere difference
    // in count. With 3 records against 5 and the first 3 equal, the failure reads "3 records
    // expected, 5 found".
    const size_t common = std::min(expected.records.size(), actual.records.size());
    for (size_t i = 0; i < common; ++i) {
        if (expected.records[i] != actual.records[i])
            return ::testing::AssertionFailure()
                   << "record " << i << " differs:\n  expected " << expected.records[i] << "\n  actual   "
                   << actual.records[i];
    }
    if (expected.records.size() != actual.records.size())
        return ::testing::AssertionFailure()
               << expected.records.size() << " records expected, " << actual.records.size() << " found";
    if (expected.symbolFamily != actual.symbolFamily)
        return ::testing::AssertionFailure() << "symbol family " << expected.symbolFamily << " expected, "
                                             << actual.symbolFamily << " found";
    return ::testing::AssertionSuccess() << expected.records.size() << " records";
}

std::vector<std::string> MachineFontFolders() {
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts", "/usr/share/wine/fonts"}) {
        std::error_code error;
        // The error_code overload makes a missing root a skip instead of an exception.
        if (!fs::is_directory(root, error)) continue;
        folders.emplace_back(root);
        // The increment overwrites error before the condition reads it, so a failed is_directory
        // skips one entry, while a failed increment ends the walk of this root and keeps the
        // folders found so far. Links to folders are listed, because is_directory follows them,
        // but by default the iterator does not descend into them.
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_directory(error)) folders.push_back(it->path().string());
        }
    }
    // Directory iteration has no fixed order; sorting makes the result repeatable.
    std::sort(folders.begin(), folders.end());
    return folders;
}
