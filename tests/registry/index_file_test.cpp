// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "freetype/freetype_library.h"
#include "freetype/registration_library.h"
#include "registry/face_coverage.h"
#include "registry/index_file.h"
#include "support/fixtures.h"

using namespace ks::registry;
using ks::platform::FileKind;
using ks::platform::FileStamp;

namespace {

FileStamp Stamp(FileKind kind, uint64_t seed) {
    return {kind, seed, seed * 3, seed * 1000, -int64_t(seed) * 7, int64_t(seed) << 40};
}

// A coverage of `codes`, with the other fields set.
SharedCoverage Coverage(const std::vector<uint16_t>& codes, DesignClass designClass, bool symbolCharmap) {
    FaceCoverage coverage;
    coverage.Characters = CharCoverage::FromSortedCodes(codes);
    coverage.CodePages = kCodePageJapanese | 1;
    coverage.Class = designClass;
    coverage.SymbolCharmap = symbolCharmap;
    return SharedCoverage(std::move(coverage));
}

std::vector<uint16_t> EveryOther(uint32_t first, uint32_t count) {
    std::vector<uint16_t> codes;
    for (uint32_t i = 0; i < count; ++i) codes.push_back(uint16_t(first + 2 * i));
    return codes;
}

// `payload` under the first 16 bytes of the index `good`, with its size and
// checksum: what anyone can forge.
std::string Resummed(const std::string& good, const std::string& payload) {
    std::string bytes = good.substr(0, 16);
    const uint64_t size = payload.size();
    const uint64_t sum = IndexChecksum(payload.data(), payload.size());
    for (int i = 0; i < 8; ++i) bytes += char(size >> (8 * i));
    for (int i = 0; i < 8; ++i) bytes += char(sum >> (8 * i));
    return bytes + payload;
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
    first.coverage = Coverage({0x20, 0x21, 0x41, 0x4E00, 0xFFFF}, DesignClass::Serif, false);
    FaceInfo second = first;
    second.coverage = {};  // refused: none kept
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
    face.coverage = Coverage(EveryOther(0x4E00, CharCoverage::kMaxRanges + 1), DesignClass::Mono, true);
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
    const auto resummed = [&good](const std::string& changed) { return Resummed(good, changed); };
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

// A coverage block is checked as the rest: every value, the bound and the
// form CharCoverage keeps (a set read back answers as the face does).
TEST(IndexFile, MalformedCoverageDoesNotDecode) {
    // One file of one face, whose coverage ends the payload before the
    // walk's error (4 bytes): form, code pages, class, flags, then the set.
    const auto indexOf = [](SharedCoverage coverage) {
        DirectoryIndex index;
        IndexedFile& file = index.files.emplace_back();
        file.name = "f.ttf";
        FaceInfo& face = file.file.faces.emplace_back();
        face.faceCount = 1;
        face.coverage = std::move(coverage);
        return EncodeIndex(index);
    };
    const std::vector<uint16_t> threeRanges = {0x20, 0x40, 0x60};
    const std::string ranges = indexOf(Coverage(threeRanges, DesignClass::Sans, false));
    const std::string atBound =
        indexOf(Coverage(EveryOther(0, CharCoverage::kMaxRanges), DesignClass::Sans, false));
    const std::string bits =
        indexOf(Coverage(EveryOther(0, CharCoverage::kMaxRanges + 1), DesignClass::Sans, false));
    constexpr size_t kSetHead = 1 + 4 + 1 + 1;  // form, code pages, class, flags
    const auto blockOf = [](const std::string& index, size_t setBytes) {
        return index.size() - 32 - 4 - setBytes - kSetHead;  // in the payload
    };
    const size_t rangesAt = blockOf(ranges, 4 + 3 * 4);
    const size_t boundAt = blockOf(atBound, 4 + CharCoverage::kMaxRanges * 4);
    const size_t bitsAt = blockOf(bits, CharCoverage::kCoverageByteBound);
    const auto patched = [&](const std::string& index, size_t at, const std::string& bytes) {
        std::string payload = index.substr(32);
        payload.replace(at, bytes.size(), bytes);
        return Resummed(index, payload);
    };
    DirectoryIndex decoded;
    for (const std::string* good : {&ranges, &atBound, &bits}) ASSERT_TRUE(DecodeIndex(*good, decoded));

    // One range more than the bound, its bytes present.
    std::string pastBound = atBound.substr(32);
    pastBound.insert(pastBound.size() - 4, std::string("\xfe\xff\xfe\xff", 4));
    const uint32_t pastCount = CharCoverage::kMaxRanges + 1;
    for (int i = 0; i < 4; ++i) pastBound[boundAt + kSetHead + size_t(i)] = char(pastCount >> (8 * i));
    const std::string allBits(CharCoverage::kCoverageByteBound, '\xff');
    const size_t firstRange = rangesAt + kSetHead + 4;
    struct Case {
        const char* what;
        std::string index;
    };
    const Case cases[] = {
        {"an unknown form", patched(ranges, rangesAt, "\x03")},
        {"an unknown design class", patched(ranges, rangesAt + 5, "\x04")},
        {"unknown flags", patched(ranges, rangesAt + 6, "\x02")},
        {"more ranges than bytes", patched(ranges, rangesAt + kSetHead, std::string("\x04\0\0\0", 4))},
        {"more ranges than the bound", Resummed(atBound, pastBound)},
        {"ranges descending", patched(ranges, firstRange, std::string("\x70\0\x70\0", 4))},
        {"a range ending before it starts", patched(ranges, firstRange, std::string("\x21\0\x20\0", 4))},
        {"ranges adjacent", patched(ranges, firstRange, std::string("\x20\0\x3f\0", 4))},
        {"bits that ranges would hold", patched(bits, bitsAt + kSetHead, allBits)},
        {"bits cut short", patched(ranges, rangesAt, "\x02")},
    };
    for (const Case& c : cases) EXPECT_FALSE(DecodeIndex(c.index, decoded)) << c.what;
}

// What the walk read from a face comes back from the index as it was, for a
// face kept as ranges, one at the bound and one kept as bits.
TEST(IndexFile, CoverageReadBackEqualsTheFaces) {
    const ks::ft::RegistrationLibrary library;
    const ks::ft::LibraryRef freeType = ks::ft::Acquire();  // ReadFaceCoverage's faces
    for (const char* name : {"ks_han_jp.ttf", "ks_scatter_ranges.ttf", "ks_scatter_bits.ttf"}) {
        SCOPED_TRACE(name);
        const KsString path(FixturePath(name).c_str());
        DirectoryIndex index;
        IndexedFile& file = index.files.emplace_back();
        file.name = name;
        file.file = ReadFontFile(library.Get(), path);
        ASSERT_EQ(file.file.faces.size(), 1u);
        const SharedCoverage& walked = file.file.faces[0].coverage;
        ASSERT_TRUE(walked);
        EXPECT_EQ(*walked, ReadFaceCoverage(path, 0));
        DirectoryIndex decoded;
        ASSERT_TRUE(DecodeIndex(EncodeIndex(index), decoded));
        ASSERT_TRUE(decoded.files[0].file.faces[0].coverage);
        EXPECT_EQ(*decoded.files[0].file.faces[0].coverage, ReadFaceCoverage(path, 0));
    }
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

// A FileInfo refilled entry after entry keeps nothing of the entry before:
// every ordered pair, with a face without coverage, names or outlines
// where the one before had them (the ttc's faces swapped).
TEST(IndexFile, RefilledFacesEqualAFreshDecode) {
    DirectoryIndex index = Sample();
    IndexedFile swapped = index.files[0];
    swapped.name = "swapped.ttc";
    std::swap(swapped.file.faces[0], swapped.file.faces[1]);
    index.files.push_back(swapped);
    IndexView view;
    ASSERT_TRUE(view.Parse(EncodeIndex(index)));
    for (const IndexView::Entry& before : view.Files()) {
        for (size_t i = 0; i < view.Files().size(); ++i) {
            FileInfo refilled;
            IndexView::Faces(before, refilled);
            refilled.complete = false;
            IndexView::Faces(view.Files()[i], refilled);
            EXPECT_EQ(index.files[i].file, refilled) << before.name << " then " << index.files[i].name;
            EXPECT_TRUE(refilled.complete) << before.name << " then " << index.files[i].name;
        }
    }
}

TEST(IndexFile, NamesDifferByDirectory) {
    EXPECT_NE(IndexFileName("/usr/share/fonts"), IndexFileName("/usr/share/fonts/"));
    EXPECT_EQ(IndexFileName("/a"), IndexFileName("/a"));
    EXPECT_EQ(std::string::npos, IndexFileName("/a/b").find('/'));
}

}  // namespace
