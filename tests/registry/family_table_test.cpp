// FamilyTable: records and name index kept in step by the table itself.
#include <gtest/gtest.h>

#include <string>

#include "registry/family_table.h"
#include "support/ks_text.h"

using ks::registry::FamilyRecord;
using ks::registry::FamilyTable;

namespace {

FamilyRecord Named(const KsString& name) {
    FamilyRecord record;
    record.Name = name;
    return record;
}

// The index must not take a refilled table for the one it read, even when
// the new last name's text sits in the very block the old one did (a heap
// may hand it back): here the block is kept and rewritten on purpose.
TEST(FamilyTable, RefilledTableWhoseLastNameReusesTheOldTextBlock) {
    FamilyTable table;
    table.Add(Named(KsString(u"Arial")));
    ASSERT_EQ(0, table.FindName(KsString(u"Arial")));

    KsString reused = table[0].Name;  // shares the text block
    table.RemoveAll();
    ASSERT_EQ(1u, reused.ShareCount());
    const char16_t* block = reused.Data();
    std::u16string(u"Bravo").copy(reused.Buffer(), 5);
    table.Add(Named(reused));
    ASSERT_EQ(block, table[0].Name.Data());

    EXPECT_EQ(0, table.FindName(KsString(u"Bravo")));
    EXPECT_EQ(-1, table.FindName(KsString(u"Arial")));
    EXPECT_EQ(1u, table.FindBase(KsString(u"bravo")).size());
}

TEST(FamilyTable, SortOrdersByNameIgnoringCaseAndTheIndexFollows) {
    FamilyTable table;
    for (const char16_t* name : {u"delta", u"Alpha (ps)", u"charlie", u"Bravo"})
        table.Add(Named(KsString(name)));
    ASSERT_EQ(2, table.FindName(KsString(u"CHARLIE")));
    table.Sort();
    const std::u16string sorted[] = {u"Alpha (ps)", u"Bravo", u"charlie", u"delta"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sorted[i], Text(table[i].Name));
        EXPECT_EQ(i, table.FindName(table[i].Name));
    }
    ASSERT_EQ(1u, table.FindBase(KsString(u"alpha")).size());
    EXPECT_EQ(0, table.FindBase(KsString(u"alpha"))[0].family);
}

TEST(FamilyTable, FillSlotKeepsTheFileASlotHas) {
    FamilyTable table;
    FamilyRecord record = Named(KsString(u"Sans"));
    record.FilePaths[0] = KsString(u"first.ttf");
    table.Add(record);
    table.FillSlot(0, 0, KsString(u"second.ttf"));
    table.FillSlot(0, 2, KsString(u"bold.ttf"));
    EXPECT_EQ(u"first.ttf", Text(table[0].FilePaths[0]));
    EXPECT_EQ(u"bold.ttf", Text(table[0].FilePaths[2]));
}

}  // namespace
