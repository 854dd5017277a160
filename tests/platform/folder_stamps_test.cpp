// SPDX-License-Identifier: MIT
// StampsOf: a long list stamped on two threads gives each name its own
// stamp, in order, as one by one.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_stamps.h"
#include "support/scratch_dir.h"

using namespace ks::platform;

namespace {

TEST(FolderStamps, EachNameItsOwnStampInOrderSplitOrNot) {
    const ScratchDir scratch;
    std::vector<std::string> texts;
    for (int i = 0; i < 9; ++i) {
        // Sizes differ, so a stamp given to the wrong name shows.
        texts.push_back("f" + std::to_string(i));
        if (i != 4) scratch.Write(texts.back(), std::string(size_t(i + 1), 'x'));
    }
    texts.push_back("sub");
    scratch.MakeFolder("sub");
    const std::vector<std::string_view> names(texts.begin(), texts.end());
    const OpenedFolder folder(scratch.Path());

    for (size_t splitFrom : {size_t(1), size_t(2), names.size(), names.size() + 1, kSplitStampsFrom}) {
        SCOPED_TRACE(testing::Message() << "split from " << splitFrom);
        const std::vector<FileStamp> stamps = StampsOf(folder, names, splitFrom);
        ASSERT_EQ(names.size(), stamps.size());
        for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(folder.StampOf(texts[i]), stamps[i]) << texts[i];
        EXPECT_EQ(FileKind::kMissing, stamps[4].kind) << "the name that is not there";
        EXPECT_EQ(FileKind::kDirectory, stamps.back().kind);
        EXPECT_EQ(9u, stamps[8].size);
    }
    EXPECT_TRUE(StampsOf(folder, {}, 0).empty());
}

}  // namespace
