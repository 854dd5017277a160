// SPDX-License-Identifier: MIT
// FamilyTable: every field of every record of the manager's family table,
// in table order, one line per record, so that two loads can be compared
// field by field and a difference printed as the two records that differ.
#ifndef KS_TEST_SUPPORT_FAMILY_TABLE_H
#define KS_TEST_SUPPORT_FAMILY_TABLE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ksfontmgr/ks_array.h"
#include "registry/family_record.h"

struct FamilyTable {
    std::vector<std::string> records;
    int symbolFamily = -1;  // the symbol key's family index
};

// The table of the current manager.
FamilyTable CurrentFamilyTable();
std::string DescribeFamily(const ks::registry::FamilyRecord& family);

// Success when both tables hold the same records in the same order; the
// failure names the first record that differs.
::testing::AssertionResult SameFamilyTables(const FamilyTable& expected, const FamilyTable& actual);

// Every folder below the machine's font roots (/usr/share/fonts,
// /usr/local/share/fonts, Wine's fonts), roots included, sorted.
std::vector<std::string> MachineFontFolders();

#endif
