// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "registry/index_file.h"

using namespace ks::registry;
using ks::platform::FileKind;
using ks::platform::FileStamp;

namespace {

FileStamp Stamp(FileKind kind, uint64_t seed) {
    return {kind, seed, seed * 3, seed * 1000, -int64_t(seed) * 7, int64_t(seed) << 40};
}

// An index with every kind of value the format holds.
DirectoryIndex Sample() {
    DirectoryIndex index;
    index.freetypeVersion = 0x020C01;
    index.directory = "/usr/share/fonts/t\xc3\xa9st";
    index.stamp = Stamp(FileKind::kDirectory, 1);
    index.listedNs = 1700000000123456789;

    IndexedFile ttc;
    ttc.name = "pair.ttc";
    ttc.stamp = Stamp(FileKind::kRegular, 2);
    ttc.readNs = 42;
    FaceInfo first;
    first.faceCount = 2;
    first.driverType = 0;
    first.bold = true;
    first.names.records = {{1033, u"KsTest Alpha"}, {2052, u"\u6587\u6cc9"}, {1031, u""}, {1033, u"\xd800x"}};
    first.names.freetypeFamily = "KsTest Alpha";
    first.names.others = {{16, u"KsTest A"}, {4, u"KsTest Alpha Bold"}, {6, u"KsTestAlpha-Bold"}};
    first.weightClass = 700;
    FaceInfo second = first;
    second.bold = false;
    second.italic = true;
    second.symbols = true;
    second.outlines = false;
    second.names.records.clear();
    second.names.others.clear();
    second.names.freetypeFamily = "";
    ttc.file.faces = {first, second};

    IndexedFile type1;
    type1.name = "a.pfb";
    type1.stamp = Stamp(FileKind::kRegular, 3);
    type1.hasPfm = true;
    type1.pfmStamp = Stamp(FileKind::kMissing, 0);
    type1.pfmName = u"Foo Bar";
    FaceInfo face;
    face.faceCount = 1;
    face.driverType = 3;
    face.names.freetypeFamily = "Nimbus Sans";
    type1.file.faces = {face};

    IndexedFile refused;  // a file without faces (refused, or not read)
    refused.name = "10x20.pcf.gz";
    refused.stamp = Stamp(FileKind::kSpecial, 4);

    index.files = {ttc, type1, refused};
    return index;
}

TEST(IndexFile, EncodedIndexDecodesToTheSameIndex) {
    const DirectoryIndex index = Sample();
    DirectoryIndex decoded;
    ASSERT_TRUE(DecodeIndex(EncodeIndex(index), decoded));
    EXPECT_EQ(index, decoded);

    DirectoryIndex empty;
    ASSERT_TRUE(DecodeIndex(EncodeIndex(DirectoryIndex()), empty));
    EXPECT_EQ(DirectoryIndex(), empty);
}

TEST(IndexFile, NoPrefixAndNoChangedByteDecodes) {
    const std::string bytes = EncodeIndex(Sample());
    DirectoryIndex decoded;
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(DecodeIndex(bytes.substr(0, size), decoded)) << size << " bytes";
    constexpr size_t kFreeTypeVersionAt = 12;  // decodes; the loader compares it
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] ^= 0x01;
        if (at >= kFreeTypeVersionAt && at < kFreeTypeVersionAt + 4) {
            ASSERT_TRUE(DecodeIndex(changed, decoded));
            EXPECT_NE(Sample().freetypeVersion, decoded.freetypeVersion);
        } else {
            EXPECT_FALSE(DecodeIndex(changed, decoded)) << "byte " << at;
        }
    }
}

// With a valid checksum (anyone can compute one) the contents are still
// checked: counts beyond the bytes, unknown values, unusable names.
TEST(IndexFile, WellSummedButMalformedPayloadsDoNotDecode) {
    const std::string good = EncodeIndex(Sample());
    const std::string payload = good.substr(32);
    const auto resummed = [&good](std::string changed) {
        std::string bytes = good.substr(0, 16);
        const uint64_t size = changed.size();
        const uint64_t sum = IndexChecksum(changed.data(), changed.size());
        for (int i = 0; i < 8; ++i) bytes += char(size >> (8 * i));
        for (int i = 0; i < 8; ++i) bytes += char(sum >> (8 * i));
        return bytes + changed;
    };
    DirectoryIndex decoded;
    ASSERT_TRUE(DecodeIndex(resummed(payload), decoded));

    const size_t directoryEnd = 4 + Sample().directory.size();
    const size_t filesCountAt = directoryEnd + 41 + 8;
    const size_t firstNameAt = filesCountAt + 4;
    const auto patched = [&payload](size_t at, const std::string& bytes) {
        std::string changed = payload;
        changed.replace(at, bytes.size(), bytes);
        return changed;
    };
    struct Case {
        const char* what;
        std::string payload;
    };
    const Case cases[] = {
        {"a directory name longer than the file", patched(0, std::string("\xff\xff\xff\x7f", 4))},
        {"four billion files", patched(filesCountAt, std::string("\xff\xff\xff\xff", 4))},
        {"one file more than there are", patched(filesCountAt, std::string("\x04\0\0\0", 4))},
        {"an unknown stamp kind", patched(directoryEnd, std::string("\x09", 1))},
        {"a file name with a slash", patched(firstNameAt + 4, "pa/r.ttc")},
        {"the file name ..", patched(firstNameAt, std::string("\x02\0\0\0..", 6)).erase(firstNameAt + 6, 6)},
        {"trailing bytes", payload + "x"},
    };
    for (const Case& c : cases) EXPECT_FALSE(DecodeIndex(resummed(c.payload), decoded)) << c.what;
}

// XXH64 as its reference tool (xxhsum -H64) gives it, through every tail:
// lanes of 32 bytes, words of 8, a word of 4 and single bytes.
TEST(IndexFile, ChecksumIsXxh64) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += char(32 + i % 90);
    struct Case {
        std::string bytes;
        uint64_t sum;
    };
    const Case cases[] = {{"", 0xef46db3751d8e999},
                          {"abc", 0x44bc2cf5ad770999},
                          {text.substr(0, 37), 0x28af446e802799f9},
                          {text, 0xc073f906c58dad78}};
    for (const Case& c : cases)
        EXPECT_EQ(c.sum, IndexChecksum(c.bytes.data(), c.bytes.size())) << c.bytes.size() << " bytes";
}

// The view reads entries in place, and an entry written back as stored
// gives the same index.
TEST(IndexFile, ViewReadsEntriesInPlaceAndWritesThemBackAsStored) {
    const DirectoryIndex index = Sample();
    IndexView view;
    ASSERT_TRUE(view.Parse(EncodeIndex(index)));
    EXPECT_EQ(index.directory, view.Directory());
    ASSERT_EQ(index.files.size(), view.Files().size());
    IndexWriter writer(index.directory, index.stamp, index.listedNs, index.files.size());
    for (size_t i = 0; i < index.files.size(); ++i) {
        const IndexView::Entry& entry = view.Files()[i];
        EXPECT_EQ(index.files[i].name, entry.name);
        EXPECT_EQ(index.files[i].stamp, entry.stamp);
        EXPECT_EQ(index.files[i].pfmName, IndexView::PfmName(entry));
        EXPECT_EQ(index.files[i].file, IndexView::Faces(entry));
        if (i == 1)
            writer.Add(index.files[i]);
        else
            writer.AddStored(entry);
    }
    EXPECT_EQ(EncodeIndex(index), writer.Finish(index.freetypeVersion));

    EXPECT_FALSE(view.Parse("KSFNTIDX"));
    EXPECT_TRUE(view.Files().empty());
}

TEST(IndexFile, NamesDifferByDirectory) {
    EXPECT_NE(IndexFileName("/usr/share/fonts"), IndexFileName("/usr/share/fonts/"));
    EXPECT_EQ(IndexFileName("/a"), IndexFileName("/a"));
    EXPECT_EQ(std::string::npos, IndexFileName("/a/b").find('/'));
}

}  // namespace
