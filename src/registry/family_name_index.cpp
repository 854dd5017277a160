// SPDX-License-Identifier: MIT
#include "registry/family_name_index.h"

#include "naming/font_naming.h"
#include "platform/char_class.h"

namespace ks::registry {

std::u16string FamilyNameIndex::UpperKey(const char16_t* text) {
    std::u16string key;
    if (!text) return key;
    for (const char16_t* p = text; *p; ++p) key.push_back(ks::platform::ToUpperUnit(*p));
    return key;
}

// A name without text equals only another name without text (it compares
// unequal to the empty text), so it has a key that no text gives.
std::u16string FamilyNameIndex::NameKey(const KsString& name) {
    return name.Data() ? UpperKey(name.Data()) : std::u16string(1, u'\0');
}

int FamilyNameIndex::FindName(const KsSArray<FamilyRecord>& families, const KsString& name) {
    CatchUp(families);
    const auto found = byName_.find(NameKey(name));
    return found == byName_.end() ? -1 : found->second;
}

const std::vector<FamilyNameIndex::Entry>& FamilyNameIndex::FindBase(const KsSArray<FamilyRecord>& families,
                                                                     const KsString& base) {
    static const std::vector<Entry> kNone;
    CatchUp(families);
    const auto found = byBase_.find(NameKey(base));
    return found == byBase_.end() ? kNone : found->second;
}

void FamilyNameIndex::Invalidate() {
    byName_.clear();
    byBase_.clear();
    indexed_ = 0;
}

void FamilyNameIndex::CatchUp(const KsSArray<FamilyRecord>& families) {
    // Only an append can grow the records behind the index's back.
    if (families.Count() < indexed_) Invalidate();
    for (; indexed_ < families.Count(); ++indexed_) {
        const int family = int(indexed_);
        const FamilyRecord& record = families[family];
        byName_.emplace(NameKey(record.Name), family);
        AddBase(record.Name, family);
        for (const Qorm::TString& localized : record.LocalizedNames) AddBase(KsString(localized), family);
    }
}

void FamilyNameIndex::AddBase(const KsString& name, int family) {
    KsString base = name;
    const int type = ks::naming::TypeFromName(base);
    byBase_[NameKey(base)].push_back({family, type});
}

}  // namespace ks::registry
