// SPDX-License-Identifier: MIT
// Finding the CAD metrics of a font that is not installed: the caches, the data font file, then the built-in
// tables.
#ifndef KSFONTMGR_ESTIMATE_DATA_FONT_LOOKUP_H
#define KSFONTMGR_ESTIMATE_DATA_FONT_LOOKUP_H

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "estimate/data_font.h"
#include "estimate/data_font_misses.h"
#include "estimate/section_index.h"
#include "ksfontmgr/c_ptr.h"
#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_string.h"

namespace ks::estimate {

// The CAD metrics records made so far and the names found nowhere: the
// estimation state of one manager.
class KsDataFontCache {
public:
    // The record for `name` (no type marker) and `type`, made from the data
    // font file at `dataFontFilePath` or the built-in tables and cached on
    // the first request; null when there are no metrics. Names of types
    // without built-in tables that have none are remembered, so requests of
    // such types do not look them up again; names of the CAD types that
    // have none are remembered while the data font file keeps its path,
    // size and modification time, and looked up again once it changed.
    C_ptr<KsDataFont> Find(const KsString& dataFontFilePath, const KsString& name, EFontType type);

    const KsSArray<C_ptr<KsDataFont>>& Records() const { return records_; }
    // Names of types without tables found nowhere.
    const KsSArray<KsString>& NamesWithoutMetrics() const { return namesWithoutMetrics_; }
    // Drops every record and remembered name, as a new manager has none.
    void Forget();

private:
    C_ptr<KsDataFont> CachedRecord(const KsString& name, EFontType type) const;
    C_ptr<KsDataFont> ReadRecord(const KsString& path, const KsString& name, EFontType type);

    KsSArray<C_ptr<KsDataFont>> records_;
    // Positions in records_ by record name, in list order.
    std::unordered_map<std::u16string, std::vector<uint32_t>> recordsByName_;
    KsSArray<KsString> namesWithoutMetrics_;
    std::unordered_set<std::u16string> namesWithoutMetricsSet_;  // the same names
    KsDataFontMisses cadNamesWithoutMetrics_;
    KsSectionIndex sections_;
};

}  // namespace ks::estimate

#endif
