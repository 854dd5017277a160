// SPDX-License-Identifier: MIT
#include "registry/index_file.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace ks::registry {
namespace {

constexpr char kMagic[8] = {'K', 'S', 'F', 'N', 'T', 'I', 'D', 'X'};
// Magic, format version, FreeType version, payload size and checksum: 8 + 4 + 4 + 8 + 8 = 32.
// Finish writes them in this order and ParseBytes reads them back in it.
constexpr size_t kHeaderBytes = 32;
constexpr size_t kStampBytes = 1 + 5 * 8;
// The least an element can take in the payload, to bound counts by the
// bytes that remain before anything is allocated.
constexpr size_t kLeastFileBytes = 4 + kStampBytes + 8 + 1 + 4 + 4;
// Face count, driver type, flags, weight, length of the family name, counts of records and other
// names, coverage form: 24 bytes for a face with nothing in it. A value above the true minimum
// would make Count refuse valid files.
constexpr size_t kLeastFaceBytes = 4 + 4 + 1 + 2 + 4 + 4 + 4 + 1;
constexpr size_t kRangeBytes = 4;
// Leaves out the form byte, which SkipCheckedCoverage has read before it skips these.
constexpr size_t kCoverageHeaderBytes = 4 + 1 + 1;  // code pages, design class, flags
constexpr size_t kLeastRecordBytes = 2 + 4;
constexpr size_t kLeastOtherNameBytes = 2 + 4;

constexpr uint8_t kFaceBold = 1, kFaceItalic = 2, kFaceSymbols = 4, kFaceNoOutlines = 8;
// How a face's coverage is stored: none (a refused face), ranges or bits.
constexpr uint8_t kNoCoverage = 0, kCoverageRanges = 1, kCoverageBits = 2;
constexpr uint8_t kSymbolCharmap = 1;

// Appends to the string it is given.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}
    void Bytes(const void* data, size_t size) { out_.append(static_cast<const char*>(data), size); }
    template <typename T>
    void Number(T value) {
        // Lowest byte first whatever the machine's own order: 0x0102 as uint32_t becomes 02 01 00
        // 00. A negative value is widened with its sign and cut back to its own size, so -1 as
        // int32_t is stored as four FF bytes.
        uint8_t bytes[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = uint8_t(uint64_t(value) >> (8 * i));
        Bytes(bytes, sizeof bytes);
    }
    void Text(const std::string& text) {
        Number(uint32_t(text.size()));
        Bytes(text.data(), text.size());
    }
    void Text(const std::u16string& text) {
        // The length counts units, not bytes: a text of two units takes 4 + 2 * 2 = 8 bytes.
        Number(uint32_t(text.size()));
        for (char16_t unit : text) Number(uint16_t(unit));
    }
    void Stamp(const platform::FileStamp& stamp) {
        // Nothing in the bytes names the fields, so Reader::Stamp has to take them in this same
        // order.
        Number(uint8_t(stamp.kind));
        Number(stamp.device);
        Number(stamp.inode);
        Number(stamp.size);
        Number(stamp.modifiedNs);
        Number(stamp.changedNs);
    }

private:
    std::string& out_;
};

// Reads what a Writer wrote; each read is checked against the bytes that
// remain. A null destination only checks and skips.
class Reader {
public:
    Reader(const char* data, size_t size) : at_(data), end_(data + size) {}
    explicit Reader(std::string_view bytes) : Reader(bytes.data(), bytes.size()) {}
    size_t Left() const { return size_t(end_ - at_); }
    bool AtEnd() const { return at_ == end_; }
    const char* At() const { return at_; }

    template <typename T>
    bool Number(T& value) {
        // A short read fails before anything moves, leaving both the position and `value` as they
        // were.
        if (Left() < sizeof(T)) return false;
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i) v |= uint64_t(uint8_t(at_[i])) << (8 * i);
        value = T(v);
        at_ += sizeof(T);
        return true;
    }
    // A count of elements each taking at least `leastBytes`.
    bool Count(uint32_t& count, size_t leastBytes) { return Number(count) && count <= Left() / leastBytes; }
    // `size` bytes as stored.
    bool Raw(std::string_view& bytes, size_t size) {
        // The view points into the buffer instead of copying it, so it is good only as long as the
        // buffer lives.
        if (Left() < size) return false;
        bytes = std::string_view(at_, size);
        at_ += size;
        return true;
    }
    // A string of `unitBytes`-byte units, as stored.
    bool Stored(std::string_view& text, size_t unitBytes) {
        uint32_t units;
        // Count divides the bytes left instead of multiplying the count, so a huge count cannot
        // overflow: with 10 bytes left and two-byte units, 5 passes and 6 fails. What it accepts
        // fits, so Raw then succeeds.
        return Count(units, unitBytes) && Raw(text, size_t(units) * unitBytes);
    }
    bool Text(std::string* text) {
        std::string_view stored;
        if (!Stored(stored, 1)) return false;
        if (text) text->assign(stored);
        return true;
    }
    bool Text(std::u16string* text) {
        std::string_view stored;
        if (!Stored(stored, 2)) return false;
        if (text) Utf16Units(stored, *text);
        return true;
    }
    bool Stamp(platform::FileStamp& stamp) {
        uint8_t kind;
        // The range is tested on the raw byte, before the cast could make a FileKind that has no
        // enumerator.
        if (!Number(kind) || kind > uint8_t(platform::FileKind::kSpecial)) return false;
        stamp.kind = platform::FileKind(kind);
        return Number(stamp.device) && Number(stamp.inode) && Number(stamp.size) &&
               Number(stamp.modifiedNs) && Number(stamp.changedNs);
    }

    // Into `text`, whose capacity a decode into a reused FileInfo keeps.
    static void Utf16Units(std::string_view stored, std::u16string& text) {
        text.resize(stored.size() / 2);
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = char16_t(uint8_t(stored[2 * i]) | uint16_t(uint8_t(stored[2 * i + 1])) << 8);
    }

private:
    const char* at_;
    const char* end_;
};

// Font types that registration can give a face it read.
bool IsKnownDriverType(int32_t type) { return type >= KS_FONT_TYPE_NONE && type <= KS_FONT_TYPE_UG; }

// A name that can be joined to the directory to give one of its entries.
bool IsEntryName(std::string_view name) {
    // Refuses the empty name, the directory itself, its parent and anything with a separator, such
    // as "a/b", which would lead out of the directory or below it. An embedded zero would cut the
    // path short in a C call.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Layout: the form byte, then code pages, design class and flags, then either the bit table or a
// count and its ranges. A null coverage is the form byte alone.
void WriteCoverage(Writer& out, const SharedCoverage& shared) {
    if (!shared) {
        out.Number(kNoCoverage);
        return;
    }
    const FaceCoverage& coverage = *shared;
    const std::vector<uint8_t>& bits = coverage.Characters.Bits();
    out.Number(bits.empty() ? kCoverageRanges : kCoverageBits);
    out.Number(coverage.CodePages);
    out.Number(uint8_t(coverage.Class));
    out.Number(uint8_t(coverage.SymbolCharmap ? kSymbolCharmap : 0));
    if (!bits.empty()) {
        // No length is stored: ReadCoverage and SkipCheckedCoverage both take exactly
        // kCoverageByteBound bytes here.
        out.Bytes(bits.data(), bits.size());
        return;
    }
    const std::vector<CharCoverage::Range>& ranges = coverage.Characters.Ranges();
    out.Number(uint32_t(ranges.size()));
    for (const CharCoverage::Range& range : ranges) {
        out.Number(range.first);
        out.Number(range.last);
    }
}

// A coverage as WriteCoverage stored it, within the bound and in the form
// CharCoverage makes; into `coverage` when given. `present`: one is stored.
bool ReadCoverage(Reader& in, FaceCoverage* coverage, bool& present) {
    uint8_t form, designClass, flags;
    if (!in.Number(form) || form > kCoverageBits) return false;
    present = form != kNoCoverage;
    // Having no coverage is a valid result, not a failure: `coverage` stays untouched and only
    // `present` tells the caller.
    if (!present) return true;
    FaceCoverage read;
    if (!in.Number(read.CodePages) || !in.Number(designClass) || designClass > uint8_t(DesignClass::Mono) ||
        !in.Number(flags) || flags > kSymbolCharmap)
        return false;
    read.Class = DesignClass(designClass);
    read.SymbolCharmap = flags & kSymbolCharmap;
    // Checked as it is read; made only when it is wanted.
    std::optional<CharCoverage> characters;
    if (form == kCoverageBits) {
        std::string_view stored;
        if (!in.Raw(stored, CharCoverage::kCoverageByteBound)) return false;
        const auto* bits = reinterpret_cast<const uint8_t*>(stored.data());
        // With no destination the bits are judged in place, so checking a whole index builds no
        // tables.
        if (!coverage) return CharCoverage::AreKeptBits(bits, stored.size());
        characters = CharCoverage::FromBits(bits, stored.size());
    } else {
        uint32_t count;
        // Two bounds apply: the ranges must fit in the bytes that remain, and their number must be
        // one that CharCoverage allows.
        if (!in.Count(count, kRangeBytes) || count > CharCoverage::kMaxRanges) return false;
        std::vector<CharCoverage::Range> ranges;
        if (coverage) ranges.reserve(count);
        // Each range is checked against the end of the one before it, so one number is all the
        // state the check needs; the start value stands for having no predecessor.
        int32_t lastBefore = CharCoverage::kNoRangeBefore;
        for (uint32_t i = 0; i < count; ++i) {
            CharCoverage::Range range;
            if (!in.Number(range.first) || !in.Number(range.last) ||
                !CharCoverage::MayFollow(lastBefore, range))
                return false;
            lastBefore = range.last;
            if (coverage) ranges.push_back(range);
        }
        if (!coverage) return true;
        characters = CharCoverage::FromRanges(std::move(ranges));
    }
    // Up to here `coverage` has not been written, so a refused one leaves the caller's object as
    // it was.
    if (!characters) return false;
    read.Characters = std::move(*characters);
    *coverage = std::move(read);
    return true;
}

// Past a coverage of bytes that ReadCoverage checked; whether one is stored.
bool SkipCheckedCoverage(Reader& in) {
    // Results of the reads are ignored because ReadCoverage has accepted the same bytes. The skip
    // must end exactly where ReadCoverage would, or the next face is read from the wrong place.
    uint8_t form = kNoCoverage;
    in.Number(form);
    if (form == kNoCoverage) return false;
    std::string_view skipped;
    in.Raw(skipped, kCoverageHeaderBytes);
    if (form == kCoverageBits) {
        in.Raw(skipped, CharCoverage::kCoverageByteBound);
    } else {
        uint32_t count = 0;
        in.Number(count);
        in.Raw(skipped, size_t(count) * kRangeBytes);
    }
    return true;
}

}  // namespace

// The records of a load share the coverages they took from an index, so
// the file's bytes stay while one is in use; each is made once, when first
// asked for (the coverage fallback, a comparison).
class IndexBytes final : public CoverageSource, public std::enable_shared_from_this<IndexBytes> {
public:
    explicit IndexBytes(std::string bytes) : bytes_(std::move(bytes)) {}
    const std::string& Bytes() const { return bytes_; }
    // `at`: the coverage's first byte in Bytes(), checked by Parse.
    const FaceCoverage& At(uint32_t at) const override {
        // Faces of several records may ask from different threads; the lock covers both the lookup
        // and the decoding, so no caller sees a half-made coverage. The returned reference
        // outlives the lock because entries are never erased and nodes stay put.
        const std::lock_guard<std::mutex> lock(mutex_);
        auto [made, added] = made_.try_emplace(at);
        if (added) {
            // The reader runs to the end of the file, not of the coverage, since ReadCoverage
            // finds the end itself.
            Reader in(bytes_.data() + at, bytes_.size() - at);
            bool present = false;
            if (!ReadCoverage(in, &made->second, present)) made->second = FaceCoverage();
        }
        return made->second;
    }

private:
    // Constant because coverages refer to it by offset and the entries of an IndexView by pointer;
    // a change would leave both pointing at other data.
    const std::string bytes_;
    mutable std::mutex mutex_;
    mutable std::unordered_map<uint32_t, FaceCoverage> made_;  // its nodes never move
};

namespace {

// ReadFace reads these fields in the same order, so the two change together, and kLeastFaceBytes
// with them when a fixed field comes or goes.
void WriteFace(Writer& out, const FaceInfo& face) {
    out.Number(face.faceCount);
    out.Number(face.driverType);
    // Outlines are stored by their absence: a bold face with outlines gives 1, an italic
    // bitmap-only face 2 | 8 = 10.
    out.Number(uint8_t((face.bold ? kFaceBold : 0) | (face.italic ? kFaceItalic : 0) |
                       (face.symbols ? kFaceSymbols : 0) | (face.outlines ? 0 : kFaceNoOutlines)));
    out.Number(face.weightClass);
    out.Text(face.names.freetypeFamily);
    out.Number(uint32_t(face.names.records.size()));
    for (const ft::FamilyNameRecord& record : face.names.records) {
        out.Number(record.language);
        out.Text(record.text);
    }
    out.Number(uint32_t(face.names.others.size()));
    for (const ft::OtherFaceName& other : face.names.others) {
        out.Number(other.nameId);
        out.Text(other.text);
    }
    WriteCoverage(out, face.coverage);
}

// Decodes a face into `face`, or only checks it when null; its coverage
// stays in `stored`, when given, the bytes `in` reads.
bool ReadFace(Reader& in, FaceInfo* face, const IndexBytes* stored) {
    // Takes the plain numbers when there is no destination, so one path serves both uses; names
    // and coverage are not stored in it.
    FaceInfo checked;
    FaceInfo& out = face ? *face : checked;
    uint8_t flags;
    uint32_t records;
    std::string_view family;
    if (!in.Number(out.faceCount) || !in.Number(out.driverType) || !IsKnownDriverType(out.driverType) ||
        !in.Number(flags) || flags > (kFaceBold | kFaceItalic | kFaceSymbols | kFaceNoOutlines) ||
        !in.Number(out.weightClass) || !in.Stored(family, 1) || family.find('\0') != std::string_view::npos ||
        !in.Count(records, kLeastRecordBytes))
        return false;
    out.bold = flags & kFaceBold;
    out.italic = flags & kFaceItalic;
    out.symbols = flags & kFaceSymbols;
    out.outlines = !(flags & kFaceNoOutlines);
    if (face) {
        face->names.freetypeFamily.assign(family);
        // Count has bounded `records` by the remaining bytes, six per record, so a false count
        // cannot ask for a huge allocation. Resizing also keeps the strings of a reused FaceInfo.
        face->names.records.resize(records);
    }
    for (uint32_t i = 0; i < records; ++i) {
        uint16_t language;
        if (!in.Number(language) || !in.Text(face ? &face->names.records[i].text : nullptr)) return false;
        if (face) face->names.records[i].language = language;
    }
    uint32_t others;
    if (!in.Count(others, kLeastOtherNameBytes)) return false;
    if (face) face->names.others.resize(others);
    for (uint32_t i = 0; i < others; ++i) {
        uint16_t nameId;
        if (!in.Number(nameId) || !in.Text(face ? &face->names.others[i].text : nullptr)) return false;
        if (face) face->names.others[i].nameId = nameId;
    }
    bool present = false;
    // The check-only pass, which ReadEntry makes for each file of a parsed index, examines the
    // coverage in full. Later decoding relies on that when it merely skips it.
    if (!face) return ReadCoverage(in, nullptr, present);
    if (stored) {
        // Taken before the skip moves the reader, so it is the offset of the form byte, where
        // IndexBytes::At starts to read. It is kept in 32 bits, which kMaxIndexBytes has to
        // respect.
        const auto at = uint32_t(in.At() - stored->Bytes().data());
        face->coverage =
            SkipCheckedCoverage(in) ? SharedCoverage(stored->shared_from_this(), at) : SharedCoverage();
        return true;
    }
    // Without index bytes to refer to, the coverage is decoded at once and the face gets its own.
    FaceCoverage read;
    if (!ReadCoverage(in, &read, present)) return false;
    face->coverage = present ? SharedCoverage(std::move(read)) : SharedCoverage();
    return true;
}

// The faces of a file and the walk's end, into `file` or only checked.
bool ReadFaces(Reader& in, FileInfo* file, const IndexBytes* stored = nullptr) {
    uint32_t faces;
    if (!in.Count(faces, kLeastFaceBytes)) return false;
    if (file) {
        file->faces.resize(faces);
        // Set explicitly because a reused FileInfo may still hold false from an earlier walk.
        file->complete = true;  // only whole files are kept
    }
    for (uint32_t i = 0; i < faces; ++i) {
        if (!ReadFace(in, file ? &file->faces[i] : nullptr, stored)) return false;
    }
    int32_t openError;
    if (!in.Number(openError)) return false;
    if (file) file->openError = openError;
    return true;
}

// The metrics file's stamp and name are present only after a flag of 1; ReadEntry tests the flag
// before it looks for them. FileInfo::complete is not stored, so the caller must pass only
// complete files.
void WriteFile(Writer& out, const IndexedFile& file) {
    out.Text(file.name);
    out.Stamp(file.stamp);
    out.Number(file.readNs);
    out.Number(uint8_t(file.hasPfm ? 1 : 0));
    if (file.hasPfm) {
        out.Stamp(file.pfmStamp);
        out.Text(file.pfmName);
    }
    out.Number(uint32_t(file.file.faces.size()));
    for (const FaceInfo& face : file.file.faces) WriteFace(out, face);
    out.Number(file.file.openError);
}

// Checks one file's record and notes where its parts lie, copying no text and decoding no faces.
// The faces have no stored byte length, so reading through them is what finds the end of the
// record.
bool ReadEntry(Reader& in, IndexView::Entry& entry) {
    const char* start = in.At();
    uint8_t hasPfm;
    if (!in.Stored(entry.name, 1) || !IsEntryName(entry.name) || !in.Stamp(entry.stamp) ||
        !in.Number(entry.readNs) || !in.Number(hasPfm) || hasPfm > 1)
        return false;
    entry.hasPfm = hasPfm;
    if (entry.hasPfm && (!in.Stamp(entry.pfmStamp) || !in.Stored(entry.pfmName, 2))) return false;
    // The noted part begins at the face count and ends after the open error, which is just what
    // ReadFaces expects when Faces decodes it later.
    const char* faces = in.At();
    if (!ReadFaces(in, nullptr)) return false;
    entry.faces = std::string_view(faces, size_t(in.At() - faces));
    entry.bytes = std::string_view(start, size_t(in.At() - start));
    return true;
}

}  // namespace

// Drops the directory and entries along with the bytes they point into. Coverages already handed
// out hold their own share of the bytes and stay usable.
void IndexView::Clear() {
    bytes_.reset();
    freetypeVersion_ = 0;
    directory_ = {};
    stamp_ = {};
    listedNs_ = 0;
    files_.clear();
}

bool IndexView::Parse(std::string bytes) {
    Clear();
    bytes_ = std::make_shared<IndexBytes>(std::move(bytes));
    const bool parsed = ParseBytes();
    // A failure can come after some entries were filled in; clearing leaves an empty view instead
    // of a partial one.
    if (!parsed) Clear();
    return parsed;
}

bool IndexView::ParseBytes() {
    const std::string& bytes = bytes_->Bytes();
    // The size test comes first: it guarantees that the magic and the whole header are there to
    // read.
    if (bytes.size() < kHeaderBytes || bytes.size() > kMaxIndexBytes ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return false;
    // The 24 bytes after the magic are exactly what the four reads below take, so their results
    // need no test.
    Reader header(bytes.data() + sizeof kMagic, kHeaderBytes - sizeof kMagic);
    uint32_t version;
    uint64_t size, checksum;
    header.Number(version);
    // Kept for the caller to compare; a different FreeType version does not fail the parse.
    header.Number(freetypeVersion_);
    header.Number(size);
    header.Number(checksum);
    const char* payload = bytes.data() + kHeaderBytes;
    // The stored size must equal the real one before the checksum runs, so the sum never reads
    // past the buffer.
    if (version != kIndexFormatVersion || size != bytes.size() - kHeaderBytes ||
        checksum != IndexChecksum(payload, size_t(size)))
        return false;

    Reader in(payload, size_t(size));
    uint32_t files;
    if (!in.Stored(directory_, 1) || !in.Stamp(stamp_) || !in.Number(listedNs_) ||
        !in.Count(files, kLeastFileBytes))
        return false;
    files_.resize(files);
    for (Entry& entry : files_) {
        if (!ReadEntry(in, entry)) return false;
        // A plain pointer, valid only while the bytes live: entries must not be used after this
        // view is cleared or parses again, unless something else still shares the bytes.
        entry.stored = bytes_.get();
    }
    // Bytes left over after the last file mean that the count and the content disagree, so the
    // index is refused.
    return in.AtEnd();
}

FileInfo IndexView::Faces(const Entry& entry) {
    FileInfo file;
    Faces(entry, file);
    return file;
}

// Decodes into a FileInfo that the caller may reuse from entry to entry, saving allocations.
// Coverages are not decoded here; they refer to the index's bytes until first asked for.
void IndexView::Faces(const Entry& entry, FileInfo& file) {
    Reader in(entry.faces);
    ReadFaces(in, &file, entry.stored);  // checked when parsed
}

std::u16string IndexView::PfmName(const Entry& entry) {
    std::u16string name;
    Reader::Utf16Units(entry.pfmName, name);
    return name;
}

// The number of files is written before any of them, so exactly `files` calls of Add or AddStored
// must follow. With one too few, Parse runs out of bytes; with one too many, it finds bytes left
// over.
IndexWriter::IndexWriter(const std::string& directory, const platform::FileStamp& stamp, int64_t listedNs,
                         size_t files) {
    Writer out(payload_);
    out.Text(directory);
    out.Stamp(stamp);
    out.Number(listedNs);
    out.Number(uint32_t(files));
}

void IndexWriter::Add(const IndexedFile& file) {
    Writer out(payload_);
    WriteFile(out, file);
}

// Copies a record unchanged, without decoding its faces. This works because Parse accepts only the
// current format version, so the record already has the layout WriteFile gives.
void IndexWriter::AddStored(const IndexView::Entry& entry) { payload_.append(entry.bytes); }

// The header is made last because it holds the size and checksum of the finished payload. The
// checksum covers the payload only, not the header's own fields.
std::string IndexWriter::Finish(uint32_t freetypeVersion) {
    std::string bytes;
    Writer out(bytes);
    out.Bytes(kMagic, sizeof kMagic);
    out.Number(kIndexFormatVersion);
    out.Number(freetypeVersion);
    out.Number(uint64_t(payload_.size()));
    out.Number(IndexChecksum(payload_.data(), payload_.size()));
    bytes += payload_;
    return bytes;
}

std::string EncodeIndex(const DirectoryIndex& index) {
    IndexWriter writer(index.directory, index.stamp, index.listedNs, index.files.size());
    for (const IndexedFile& file : index.files) writer.Add(file);
    return writer.Finish(index.freetypeVersion);
}

bool DecodeIndex(const std::string& bytes, DirectoryIndex& index) {
    IndexView view;
    // On failure `index` is left untouched; it is written only after the whole file has been
    // accepted.
    if (!view.Parse(bytes)) return false;
    index.freetypeVersion = view.FreetypeVersion();
    index.directory.assign(view.Directory());
    index.stamp = view.Stamp();
    index.listedNs = view.ListedNs();
    index.files.clear();
    index.files.reserve(view.Files().size());
    for (const IndexView::Entry& entry : view.Files()) {
        IndexedFile& file = index.files.emplace_back();
        file.name.assign(entry.name);
        file.stamp = entry.stamp;
        file.readNs = entry.readNs;
        file.hasPfm = entry.hasPfm;
        file.pfmStamp = entry.pfmStamp;
        file.pfmName = IndexView::PfmName(entry);
        // The view ends with this function, but each coverage taken here shares ownership of the
        // bytes and keeps them alive. The texts are copied out.
        file.file = IndexView::Faces(entry);
    }
    return true;
}

std::string IndexFileName(const std::string& directory) {
    static const char digits[] = "0123456789abcdef";
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    // The cast matters where char is signed: a byte such as 0xC3 would otherwise be widened with
    // its sign and give another file name on such machines.
    for (char c : directory) hash = (hash ^ uint8_t(c)) * 1099511628211ull;
    std::string name(16, '0');
    // Fills from the right, lowest four bits last, so leading zeros stay and the name always has
    // 16 digits. An empty directory leaves the start value and gives cbf29ce484222325. Different
    // directories could share a hash; the payload holds the directory's own text to tell them
    // apart.
    for (int i = 15; i >= 0; --i, hash >>= 4) name[size_t(i)] = digits[hash & 15];
    return name + ".fontindex";
}

}  // namespace ks::registry
