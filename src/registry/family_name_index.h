// SPDX-License-Identifier: MIT
// FamilyNameIndex: hash index over the family table by upper-cased name,
// so that registration and the family search do not walk every record.
#ifndef KSFONTMGR_REGISTRY_FAMILY_NAME_INDEX_H
#define KSFONTMGR_REGISTRY_FAMILY_NAME_INDEX_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ksfontmgr/ks_string.h"
#include "platform/char_class.h"
#include "registry/family_record.h"

namespace ks::registry {

// Case is ignored as KsString::CompareNoCase ignores it: each unit mapped by
// platform::ToUpperUnit. The ASCII units go through a table of what that
// rule gives them, taken when the index starts over, so the usual names
// cost no call into the C library; the keys are hashed as bytes and kept
// upper-cased in one buffer.
class UpperKeys {
public:
    // The units of the key of `text` appended to `out`: upper-cased, or the
    // one unit 0 for a null text (which equals only another null text).
    void Append(const char16_t* text, size_t length, std::u16string& out) const;
    char16_t Unit(char16_t unit) const { return unit < 0x80 ? ascii_[unit] : platform::ToUpperUnit(unit); }
    // Takes the ASCII table from the rule as it is now.
    void Refresh();

private:
    char16_t ascii_[128] = {};
};

// Upper-cased keys, each once, with one value each, in one buffer.
class KeyTable {
public:
    // The value of `key`, or null.
    const int32_t* Find(std::u16string_view key, uint64_t hash) const;
    // The value of `key`, added with `value` when absent; `added` says which.
    int32_t& Insert(std::u16string_view key, uint64_t hash, int32_t value, bool& added);
    // A key's text as stored, for as long as the table is not cleared.
    std::u16string_view KeyOf(uint32_t offset, uint32_t length) const {
        return std::u16string_view(units_.data() + offset, length);
    }
    // Where the key last inserted or found lies in the buffer.
    uint32_t LastOffset() const { return lastOffset_; }
    void Reserve(size_t keys);
    void Clear();
    // Applies `map` to every value.
    template <class Map>
    void MapValues(Map map) {
        for (Slot& slot : slots_) {
            if (slot.value >= 0) slot.value = map(slot.value);
        }
    }

private:
    // 16 bytes: of the hash only the upper half is kept, which places the
    // slot and tells most other keys apart before their units are compared.
    struct Slot {
        uint32_t hash = 0;
        uint32_t offset = 0;
        uint32_t length = 0;
        int32_t value = -1;  // -1: empty
    };
    size_t Probe(std::u16string_view key, uint64_t hash) const;
    void Grow(size_t slots);

    std::vector<Slot> slots_;
    std::u16string units_;
    size_t used_ = 0;
    uint32_t lastOffset_ = 0;
};

// Answers exactly what a walk over the records in order would answer. It is
// FamilyTable's own: records appended are picked up on the next query, the
// table calls Reordered() after sorting and Invalidate() after emptying, so
// the index never has to guess whether the records are still the ones it
// read. The names by Name (registration's question) and the names by base
// (the family search's) are kept separately. A load asks the second only a
// few times (the symbol font and its stand-ins), where a walk over the names
// that rejects most at their first unit costs a small part of indexing them
// all: so the first few questions after a change are answered by that walk,
// and the index by base is built for the next.
class FamilyNameIndex {
public:
    // Questions by base answered by a walk after each change of the table.
    static constexpr uint32_t kScansBeforeIndex = 4;

    // One name of a family (its Name or a localized name) without its type
    // marker, in table order.
    struct Entry {
        int family;
        int type;
    };
    // An entry and the next of its base (-1 after the last).
    struct Link {
        Entry entry;
        int32_t next;
    };

    // The entries of one base, in table order; valid until the next query or
    // change of the table.
    class Entries {
    public:
        class Iterator {
        public:
            Iterator(const std::vector<Link>* links, int32_t at) : links_(links), at_(at) {}
            const Entry& operator*() const { return (*links_)[size_t(at_)].entry; }
            Iterator& operator++() {
                at_ = (*links_)[size_t(at_)].next;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return at_ != other.at_; }

        private:
            const std::vector<Link>* links_;
            int32_t at_;
        };
        Entries() = default;
        Entries(const std::vector<Link>* links, int32_t head, size_t count)
            : links_(links), head_(head), count_(count) {}
        Iterator begin() const { return Iterator(links_, head_); }
        Iterator end() const { return Iterator(links_, -1); }
        size_t size() const { return count_; }
        const Entry& front() const { return *begin(); }

    private:
        const std::vector<Link>* links_ = nullptr;
        int32_t head_ = -1;
        size_t count_ = 0;
    };

    // First family whose Name equals `name` ignoring case, or -1.
    int FindName(const std::vector<FamilyRecord>& families, const KsString& name);
    // The names whose unmarked form equals `base` ignoring case, in the order
    // a walk over families and their localized names meets them.
    Entries FindBase(const std::vector<FamilyRecord>& families, const KsString& base);
    void Invalidate();

    // The upper-cased Name of every record, in table order, for sorting (a
    // null Name sorts as the empty text).
    std::vector<std::u16string_view> SortKeys(const std::vector<FamilyRecord>& families);
    // After the records were put in the order `order` (order[new] = old):
    // the names by Name follow, the names by base start over.
    void Reordered(const std::vector<uint32_t>& order);

private:
    struct Group {
        int32_t head;
        int32_t tail;
        uint32_t count;
    };
    struct KeyRef {
        uint32_t offset;
        uint32_t length;
        uint32_t localized;  // the record's localized names: a walk reads only those records that have some
    };

    void Start();
    void CatchUpNames(const std::vector<FamilyRecord>& families);
    void CatchUpBases(const std::vector<FamilyRecord>& families);
    void AddBase(const char16_t* text, int family);
    Entries ScanBases(const std::vector<FamilyRecord>& families, std::u16string_view key);
    void ScanBase(const char16_t* text, int family, std::u16string_view key);
    void StartBases();
    std::u16string_view Key(const char16_t* text, size_t length);

    UpperKeys upper_;
    bool started_ = false;
    std::u16string scratch_;
    // The name registration last asked for and did not find, with its key
    // still in scratch_: registration appends that very text next, and the
    // index takes the key and hash it already made. Held, so that its text
    // cannot be freed and another put where it was.
    std::optional<KsString> missed_;  // a KsString without text costs an allocation
    uint64_t missedHash_ = 0;

    KeyTable byName_;               // first family of each Name
    std::vector<KeyRef> nameKeys_;  // each record's Name key in byName_
    uint32_t namesIndexed_ = 0;

    KeyTable byBase_;  // group of each base
    std::vector<Group> groups_;
    std::vector<Link> links_;
    uint32_t basesIndexed_ = 0;
    uint32_t scans_ = 0;       // questions by base answered by a walk since the last change
    std::vector<Link> found_;  // the walk's last answer
};

}  // namespace ks::registry

#endif
