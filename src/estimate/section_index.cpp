// SPDX-License-Identifier: MIT
#include "estimate/section_index.h"

#include "core/file_utils.h"
#include "core/tstring.h"
#include "estimate/data_font_file.h"
#include "estimate/text_line_reader.h"

namespace ks::estimate {

FILE* OpenDataFontFile(const KsString& path, bool binary) {
    if (path.IsEmpty()) return nullptr;
    return Qorm::TFileUtils::OpenFile(Qorm::TString(path.Data()), Qorm::TString(binary ? "rb" : "r"), false);
}

KsSectionIndex::Where KsSectionIndex::Find(const KsString& path, const KsString& name, uint64_t& offset) {
    if (version_.Changed(path)) Build(path);
    if (!usable_) return Where::kUnknown;
    const auto found = sections_.find(UnitsOf(name));
    if (found == sections_.end()) return Where::kNowhere;
    offset = found->second;
    return Where::kAt;
}

// The pieces are those the reader of a section sees, so a section opened by
// the continuation of a long line is found too. Reading from the first
// opening of a name gives what reading from the start gives: before it,
// the reader holds no record and skips everything.
void KsSectionIndex::Build(const KsString& path) {
    sections_.clear();
    usable_ = false;
    FILE* stream = OpenDataFontFile(path, true);
    if (!stream) {
        version_.Forget();  // tried again, as a read would be, at the next name
        return;
    }
    KsTextLineReader lines(stream);
    std::u16string line;
    size_t units = 0;
    bool fits = true;
    for (uint64_t at = 0; fits && lines.Next(line); at = lines.Offset()) {
        std::u16string_view name;
        if (!KsDataFontFileReader::OpensSection(line, name)) continue;
        const auto [entry, added] = sections_.emplace(std::u16string(name), at);
        if (added) units += name.size();
        fits = sections_.size() <= kSectionLimit && units <= kUnitLimit;
    }
    // After a read error names are read from the start until the file
    // changes. A change during this pass shows as another state next time.
    usable_ = fits && !std::ferror(stream);
    Qorm::TFileUtils::CloseFile(stream);
    if (!usable_) sections_ = {};
}

}  // namespace ks::estimate
