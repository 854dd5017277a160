// SPDX-License-Identifier: MIT
#include "registry/index_file.h"

#include <cstring>

namespace ks::registry {
namespace {

constexpr char kMagic[8] = {'K', 'S', 'F', 'N', 'T', 'I', 'D', 'X'};
constexpr size_t kHeaderBytes = 32;
constexpr size_t kStampBytes = 1 + 5 * 8;
// The least an element can take in the payload, to bound counts by the
// bytes that remain before anything is allocated.
constexpr size_t kLeastFileBytes = 4 + kStampBytes + 8 + 1 + 4 + 4;
constexpr size_t kLeastFaceBytes = 4 + 4 + 1 + 2 + 4 + 4 + 4;
constexpr size_t kLeastRecordBytes = 2 + 4;
constexpr size_t kLeastOtherNameBytes = 2 + 4;

constexpr uint8_t kFaceBold = 1, kFaceItalic = 2, kFaceSymbols = 4, kFaceNoOutlines = 8;

class Writer {
public:
    void Bytes(const void* data, size_t size) { out_.append(static_cast<const char*>(data), size); }
    template <typename T>
    void Number(T value) {
        uint8_t bytes[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = uint8_t(uint64_t(value) >> (8 * i));
        Bytes(bytes, sizeof bytes);
    }
    void Text(const std::string& text) {
        Number(uint32_t(text.size()));
        Bytes(text.data(), text.size());
    }
    void Text(const std::u16string& text) {
        Number(uint32_t(text.size()));
        for (char16_t unit : text) Number(uint16_t(unit));
    }
    void Stamp(const platform::FileStamp& stamp) {
        Number(uint8_t(stamp.kind));
        Number(stamp.device);
        Number(stamp.inode);
        Number(stamp.size);
        Number(stamp.modifiedNs);
        Number(stamp.changedNs);
    }
    std::string& Out() { return out_; }

private:
    std::string out_;
};

class Reader {
public:
    Reader(const char* data, size_t size) : at_(data), end_(data + size) {}
    size_t Left() const { return size_t(end_ - at_); }
    bool AtEnd() const { return at_ == end_; }

    template <typename T>
    bool Number(T& value) {
        if (Left() < sizeof(T)) return false;
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i) v |= uint64_t(uint8_t(at_[i])) << (8 * i);
        value = T(v);
        at_ += sizeof(T);
        return true;
    }
    // A count of elements each taking at least `leastBytes`.
    bool Count(uint32_t& count, size_t leastBytes) { return Number(count) && count <= Left() / leastBytes; }
    bool Text(std::string& text) {
        uint32_t size;
        if (!Count(size, 1)) return false;
        text.assign(at_, size);
        at_ += size;
        return true;
    }
    bool Text(std::u16string& text) {
        uint32_t size;
        if (!Count(size, 2)) return false;
        text.resize(size);
        for (char16_t& unit : text) {
            uint16_t v = 0;
            Number(v);
            unit = char16_t(v);
        }
        return true;
    }
    bool Stamp(platform::FileStamp& stamp) {
        uint8_t kind;
        if (!Number(kind) || kind > uint8_t(platform::FileKind::kSpecial)) return false;
        stamp.kind = platform::FileKind(kind);
        return Number(stamp.device) && Number(stamp.inode) && Number(stamp.size) &&
               Number(stamp.modifiedNs) && Number(stamp.changedNs);
    }

private:
    const char* at_;
    const char* end_;
};

// Font types that registration can give a face it read.
bool IsKnownDriverType(int32_t type) { return type >= KS_FONT_TYPE_NONE && type <= KS_FONT_TYPE_UG; }

// A name that can be joined to the directory to give one of its entries.
bool IsEntryName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

void WriteFace(Writer& out, const FaceInfo& face) {
    out.Number(face.faceCount);
    out.Number(face.driverType);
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
}

bool ReadFace(Reader& in, FaceInfo& face) {
    uint8_t flags;
    uint32_t records;
    if (!in.Number(face.faceCount) || !in.Number(face.driverType) || !IsKnownDriverType(face.driverType) ||
        !in.Number(flags) || flags > (kFaceBold | kFaceItalic | kFaceSymbols | kFaceNoOutlines) ||
        !in.Number(face.weightClass) || !in.Text(face.names.freetypeFamily) ||
        face.names.freetypeFamily.find('\0') != std::string::npos || !in.Count(records, kLeastRecordBytes))
        return false;
    face.bold = flags & kFaceBold;
    face.italic = flags & kFaceItalic;
    face.symbols = flags & kFaceSymbols;
    face.outlines = !(flags & kFaceNoOutlines);
    face.names.records.resize(records);
    for (ft::FamilyNameRecord& record : face.names.records) {
        if (!in.Number(record.language) || !in.Text(record.text)) return false;
    }
    uint32_t others;
    if (!in.Count(others, kLeastOtherNameBytes)) return false;
    face.names.others.resize(others);
    for (ft::OtherFaceName& other : face.names.others) {
        if (!in.Number(other.nameId) || !in.Text(other.text)) return false;
    }
    return true;
}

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

bool ReadFile(Reader& in, IndexedFile& file) {
    uint8_t hasPfm;
    uint32_t faces;
    if (!in.Text(file.name) || !IsEntryName(file.name) || !in.Stamp(file.stamp) || !in.Number(file.readNs) ||
        !in.Number(hasPfm) || hasPfm > 1)
        return false;
    file.hasPfm = hasPfm;
    if (file.hasPfm && (!in.Stamp(file.pfmStamp) || !in.Text(file.pfmName))) return false;
    if (!in.Count(faces, kLeastFaceBytes)) return false;
    file.file.faces.resize(faces);
    for (FaceInfo& face : file.file.faces) {
        if (!ReadFace(in, face)) return false;
    }
    return in.Number(file.file.openError);
}

}  // namespace

uint64_t IndexChecksum(const char* data, size_t size) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (size_t i = 0; i < size; ++i) {
        hash ^= uint8_t(data[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string EncodeIndex(const DirectoryIndex& index) {
    Writer payload;
    payload.Text(index.directory);
    payload.Stamp(index.stamp);
    payload.Number(index.listedNs);
    payload.Number(uint32_t(index.files.size()));
    for (const IndexedFile& file : index.files) WriteFile(payload, file);

    Writer out;
    out.Bytes(kMagic, sizeof kMagic);
    out.Number(kIndexFormatVersion);
    out.Number(index.freetypeVersion);
    out.Number(uint64_t(payload.Out().size()));
    out.Number(IndexChecksum(payload.Out().data(), payload.Out().size()));
    out.Out() += payload.Out();
    return std::move(out.Out());
}

bool DecodeIndex(const std::string& bytes, DirectoryIndex& index) {
    if (bytes.size() < kHeaderBytes || bytes.size() > kMaxIndexBytes ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return false;
    Reader header(bytes.data() + sizeof kMagic, kHeaderBytes - sizeof kMagic);
    uint32_t version;
    uint64_t size, checksum;
    header.Number(version);
    header.Number(index.freetypeVersion);
    header.Number(size);
    header.Number(checksum);
    const char* payload = bytes.data() + kHeaderBytes;
    if (version != kIndexFormatVersion || size != bytes.size() - kHeaderBytes ||
        checksum != IndexChecksum(payload, size_t(size)))
        return false;

    Reader in(payload, size_t(size));
    uint32_t files;
    if (!in.Text(index.directory) || !in.Stamp(index.stamp) || !in.Number(index.listedNs) ||
        !in.Count(files, kLeastFileBytes))
        return false;
    index.files.resize(files);
    for (IndexedFile& file : index.files) {
        if (!ReadFile(in, file)) return false;
    }
    return in.AtEnd();
}

std::string IndexFileName(const std::string& directory) {
    static const char digits[] = "0123456789abcdef";
    uint64_t hash = IndexChecksum(directory.data(), directory.size());
    std::string name(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) name[size_t(i)] = digits[hash & 15];
    return name + ".fontindex";
}

}  // namespace ks::registry
