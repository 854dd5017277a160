// SPDX-License-Identifier: MIT
// KsDataFontFileReader: one font's section of the data font file.
#ifndef KSFONTMGR_ESTIMATE_DATA_FONT_FILE_H
#define KSFONTMGR_ESTIMATE_DATA_FONT_FILE_H

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "estimate/char_data_reader.h"
#include "estimate/data_font.h"
#include "ksfontmgr/c_ptr.h"
#include "ksfontmgr/ks_string.h"

namespace ks::estimate {

class KsDataFontFileReader {
public:
    KsDataFontFileReader(const KsString& name, EFontType type) : name_(name), type_(type) {}

    // Reads `stream` up to the end of the requested font's section; the
    // record made from it, or null when the stream has no such section.
    // The stream stays open.
    static C_ptr<KsDataFont> Read(FILE* stream, const KsString& name, EFontType type);

    // Whether `line` opens a section, and of which name (never empty).
    static bool OpensSection(std::u16string_view line, std::u16string_view& sectionName);

    // Handles one line without its end of line; false once the section of
    // the requested font has ended.
    bool Feed(std::u16string_view line);
    const C_ptr<KsDataFont>& Result() const { return record_; }

private:
    bool OpenSection(std::u16string_view sectionName);
    void StartRecord();
    void ApplyKey(std::u16string_view key, std::u16string_view value);

    KsString name_;
    EFontType type_;
    C_ptr<KsDataFont> record_;
    bool inCharData_ = false;
    KsCharDataReader charData_;
};

}  // namespace ks::estimate

#endif
