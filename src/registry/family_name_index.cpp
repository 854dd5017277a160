// SPDX-License-Identifier: MIT
#include "registry/family_name_index.h"

#include <algorithm>

#include "naming/font_naming.h"
#include "platform/char_class.h"
#include "registry/index_checksum.h"

namespace ks::registry {

namespace {

constexpr size_t kWhole = size_t(-1);

uint64_t HashOf(std::u16string_view key) {
    return IndexChecksum(reinterpret_cast<const char*>(key.data()), key.size() * sizeof(char16_t));
}

uint32_t Half(uint64_t hash) { return uint32_t(hash >> 32); }

}  // namespace

void UpperKeys::Append(const char16_t* text, size_t length, std::u16string& out) const {
    if (!text) {
        out.push_back(u'\0');
        return;
    }
    // Measured first, so that the units are written without a check of the
    // string's room each.
    size_t units = 0;
    while (units < length && text[units]) ++units;
    const size_t start = out.size();
    out.resize(start + units);
    char16_t* const to = out.data() + start;
    for (size_t i = 0; i < units; ++i) to[i] = Unit(text[i]);
}

void UpperKeys::Refresh() {
    for (char16_t unit = 0; unit < 0x80; ++unit) ascii_[unit] = platform::ToUpperUnit(unit);
}

size_t KeyTable::Probe(std::u16string_view key, uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    const uint32_t half = Half(hash);
    for (size_t i = half & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.value < 0) return i;
        if (slot.hash == half && KeyOf(slot.offset, slot.length) == key) return i;
    }
}

const int32_t* KeyTable::Find(std::u16string_view key, uint64_t hash) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[Probe(key, hash)];
    return slot.value < 0 ? nullptr : &slot.value;
}

int32_t& KeyTable::Insert(std::u16string_view key, uint64_t hash, int32_t value, bool& added) {
    // At most half full, so that probes stay short.
    if ((used_ + 1) * 2 > slots_.size()) Grow(std::max<size_t>(16, slots_.size() * 2));
    Slot& slot = slots_[Probe(key, hash)];
    added = slot.value < 0;
    if (added) {
        slot = {Half(hash), uint32_t(units_.size()), uint32_t(key.size()), value};
        units_.append(key);
        ++used_;
    }
    lastOffset_ = slot.offset;
    return slot.value;
}

void KeyTable::Reserve(size_t keys) {
    size_t slots = 16;
    while (slots < keys * 2) slots *= 2;
    if (slots > slots_.size()) Grow(slots);
}

void KeyTable::Grow(size_t slots) {
    std::vector<Slot> old(slots, Slot{});
    old.swap(slots_);
    const size_t mask = slots - 1;
    for (const Slot& slot : old) {
        if (slot.value < 0) continue;
        size_t i = size_t(slot.hash) & mask;
        while (slots_[i].value >= 0) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

void KeyTable::Clear() {
    slots_.clear();
    units_.clear();
    used_ = 0;
}

std::u16string_view FamilyNameIndex::Key(const char16_t* text, size_t length) {
    Start();
    missed_.reset();
    scratch_.clear();
    upper_.Append(text, length, scratch_);
    return scratch_;
}

void FamilyNameIndex::Start() {
    if (started_) return;
    upper_.Refresh();
    started_ = true;
}

int FamilyNameIndex::FindName(const std::vector<FamilyRecord>& families, const KsString& name) {
    CatchUpNames(families);
    const std::u16string_view key = Key(name.Data(), kWhole);
    const uint64_t hash = HashOf(key);
    const int32_t* found = byName_.Find(key, hash);
    if (found) return *found;
    missed_.emplace(name);
    missedHash_ = hash;
    return -1;
}

FamilyNameIndex::Entries FamilyNameIndex::FindBase(const std::vector<FamilyRecord>& families,
                                                   const KsString& base) {
    if (scans_ < kScansBeforeIndex) {
        ++scans_;
        CatchUpNames(families);  // the walk reads the Names' keys
        return ScanBases(families, Key(base.Data(), kWhole));
    }
    CatchUpBases(families);
    const std::u16string_view key = Key(base.Data(), kWhole);
    const int32_t* found = byBase_.Find(key, HashOf(key));
    if (!found) return Entries();
    const Group& group = groups_[size_t(*found)];
    return Entries(&links_, group.head, group.count);
}

void FamilyNameIndex::Invalidate() {
    byName_.Clear();
    nameKeys_.clear();
    namesIndexed_ = 0;
    missed_.reset();
    StartBases();
    started_ = false;
}

void FamilyNameIndex::StartBases() {
    byBase_.Clear();
    groups_.clear();
    links_.clear();
    basesIndexed_ = 0;
    scans_ = 0;
}

void FamilyNameIndex::CatchUpNames(const std::vector<FamilyRecord>& families) {
    // Only an append can grow the records behind the index's back.
    if (families.size() < namesIndexed_ || families.size() < basesIndexed_) Invalidate();
    if (namesIndexed_ == families.size()) return;
    // Registration appends one record between two questions: room for all
    // the table has room for, so that neither grows a step at a time.
    byName_.Reserve(families.capacity());
    if (nameKeys_.capacity() < families.size()) nameKeys_.reserve(families.capacity());
    for (; namesIndexed_ < families.size(); ++namesIndexed_) {
        const KsString& name = families[namesIndexed_].Name;
        const bool missed = missed_ && name.Data() && name.Data() == missed_->Data();
        const std::u16string_view key = missed ? std::u16string_view(scratch_) : Key(name.Data(), kWhole);
        bool added = false;
        byName_.Insert(key, missed ? missedHash_ : HashOf(key), int32_t(namesIndexed_), added);
        nameKeys_.push_back({byName_.LastOffset(), uint32_t(key.size()),
                             uint32_t(families[namesIndexed_].LocalizedNames.size())});
        missed_.reset();
    }
}

void FamilyNameIndex::CatchUpBases(const std::vector<FamilyRecord>& families) {
    if (families.size() < namesIndexed_ || families.size() < basesIndexed_) Invalidate();
    if (basesIndexed_ == families.size()) return;
    byBase_.Reserve(families.size());
    for (; basesIndexed_ < families.size(); ++basesIndexed_) {
        const FamilyRecord& record = families[basesIndexed_];
        AddBase(record.Name.Data(), int(basesIndexed_));
        for (const Qorm::TString& localized : record.LocalizedNames)
            AddBase(localized.GetWide(), int(basesIndexed_));
    }
}

void FamilyNameIndex::AddBase(const char16_t* text, int family) {
    size_t length = 0;
    // A name without text has no marker and keeps its own key.
    const int type = text ? naming::TypeOfText(text, length) : KS_FONT_TYPE_NONE;
    const std::u16string_view key = Key(text, length);
    const int32_t link = int32_t(links_.size());
    links_.push_back({{family, type}, -1});
    bool added = false;
    const int32_t group = byBase_.Insert(key, HashOf(key), int32_t(groups_.size()), added);
    if (added) {
        groups_.push_back({link, link, 1});
        return;
    }
    Group& existing = groups_[size_t(group)];
    links_[size_t(existing.tail)].next = link;
    existing.tail = link;
    ++existing.count;
}

FamilyNameIndex::Entries FamilyNameIndex::ScanBases(const std::vector<FamilyRecord>& families,
                                                    std::u16string_view key) {
    // A base is a prefix of its name, so only a name whose key starts with
    // the key asked for has its marker looked for: a Name's key is at hand,
    // a localized name is upper-cased as far as it agrees. A record is read
    // only for such a name or for its localized names, so that the walk
    // stays in the index's own arrays for most families.
    const auto startsWithKey = [&](const char16_t* text) {
        if (!text) return true;  // ScanBase decides
        for (size_t i = 0; i < key.size(); ++i) {
            if (!text[i] || upper_.Unit(text[i]) != key[i]) return false;
        }
        return true;
    };
    found_.clear();
    for (size_t family = 0; family < families.size(); ++family) {
        const KeyRef name = nameKeys_[family];
        if (byName_.KeyOf(name.offset, name.length).starts_with(key))
            ScanBase(families[family].Name.Data(), int(family), key);
        if (name.localized == 0) continue;
        for (const Qorm::TString& localized : families[family].LocalizedNames) {
            // An ASCII first byte is the first unit: most are rejected before
            // their 16-bit form is made or looked up. (A text that has none,
            // being malformed, matches only the key of no text, never cut here.)
            const char* utf8 = localized.Text();
            if (!key.empty() && key[0] != u'\0' && utf8 && uint8_t(utf8[0]) < 0x80 &&
                upper_.Unit(char16_t(utf8[0])) != key[0])
                continue;
            const char16_t* text = localized.GetWide();
            if (startsWithKey(text)) ScanBase(text, int(family), key);
        }
    }
    for (size_t i = 0; i + 1 < found_.size(); ++i) found_[i].next = int32_t(i + 1);
    return Entries(&found_, found_.empty() ? -1 : 0, found_.size());
}

void FamilyNameIndex::ScanBase(const char16_t* text, int family, std::u16string_view key) {
    // Answers as AddBase files the name: a name without text has the key of
    // one unit 0, which no text's key is.
    if (!text) {
        if (key.size() == 1 && key[0] == u'\0') found_.push_back({{family, KS_FONT_TYPE_NONE}, -1});
        return;
    }
    size_t length = 0;
    const int type = naming::TypeOfText(text, length);
    if (length == key.size()) found_.push_back({{family, type}, -1});
}

std::vector<std::u16string_view> FamilyNameIndex::SortKeys(const std::vector<FamilyRecord>& families) {
    CatchUpNames(families);
    std::vector<std::u16string_view> keys;
    keys.reserve(families.size());
    // A null Name's key is the one unit 0, which no text's key is: told
    // apart without reading the record.
    for (const KeyRef ref : nameKeys_) {
        const std::u16string_view key = byName_.KeyOf(ref.offset, ref.length);
        keys.push_back(key.size() == 1 && key[0] == u'\0' ? std::u16string_view() : key);
    }
    return keys;
}

void FamilyNameIndex::Reordered(const std::vector<uint32_t>& order) {
    if (order.size() != namesIndexed_) {
        Invalidate();
        return;
    }
    // A stable order keeps the first of equal names first, so each name's
    // family only moves.
    std::vector<int32_t> moved(order.size());
    std::vector<KeyRef> keys(order.size());
    for (size_t to = 0; to < order.size(); ++to) {
        moved[order[to]] = int32_t(to);
        keys[to] = nameKeys_[order[to]];
    }
    byName_.MapValues([&](int32_t family) { return moved[size_t(family)]; });
    nameKeys_.swap(keys);
    StartBases();
}

}  // namespace ks::registry
