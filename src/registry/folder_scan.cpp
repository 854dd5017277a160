#include "registry/folder_scan.h"

#include <cstring>

#include "platform/cache_folder.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace ks::registry {
namespace {

using platform::FileKind;
using platform::FileStamp;

std::u16string Widen(const std::string& narrow) {
    std::u16string wide;
    platform::Utf8ToUtf16(narrow.data(), narrow.size(), false, wide);
    return wide;
}

std::string Narrow(const std::u16string& wide) { return platform::Utf16ToUtf8(wide.data(), wide.size()); }

}  // namespace

IndexSettings IndexSettingsFromEnvironment(FT_Library library) {
    IndexSettings settings;
    settings.enabled = library && platform::FontIndexFolder(settings.folder);
    if (library) {
        FT_Int major = 0, minor = 0, patch = 0;
        FT_Library_Version(library, &major, &minor, &patch);
        settings.freetypeVersion = uint32_t(major) << 16 | uint32_t(minor) << 8 | uint32_t(patch);
    }
    return settings;
}

FolderScan::FolderScan(const std::u16string& folder, bool (*isCandidate)(const std::u16string& path),
                       const IndexSettings& settings, IndexStats& stats)
    : folder_(folder),
      folderUtf8_(Narrow(folder)),
      settings_(settings),
      stats_(stats),
      startNs_(platform::NowNs()) {
    folderStamp_ = platform::StampOf(folderUtf8_);
    std::string bytes;
    const bool haveIndex = settings.enabled && ReadIndex(bytes) && DecodeIndex(bytes, old_) &&
                           old_.directory == folderUtf8_ && old_.freetypeVersion == settings.freetypeVersion;
    if (!haveIndex) old_ = DirectoryIndex();

    // An unchanged directory lists as it did: its candidates are the index's.
    if (haveIndex && folderStamp_.kind == FileKind::kDirectory && old_.stamp == folderStamp_ &&
        !Racy(folderStamp_, old_.listedNs)) {
        ++stats_.foldersFromIndex;
        candidates_.reserve(old_.files.size());
        for (const IndexedFile& file : old_.files) {
            const std::u16string path = folder_ + u"/" + Widen(file.name);
            Candidate& candidate = candidates_.emplace_back();
            candidate.name = file.name;
            candidate.path = KsString(path.c_str());
            candidate.stamp = platform::StampOf(Narrow(path));
            candidate.indexed = &file;
        }
        return;
    }

    // A folder that cannot be listed has no candidates, and no index to write.
    std::vector<platform::StampedEntry> entries;
    changed_ = platform::ListStamped(folderUtf8_, entries);
    if (!changed_) return;
    ++stats_.foldersListed;
    std::unordered_map<std::string, const IndexedFile*> byName;
    for (const IndexedFile& file : old_.files) byName.emplace(file.name, &file);
    for (platform::StampedEntry& entry : entries) {
        if (entry.stamp.kind == FileKind::kDirectory) continue;
        const std::u16string path = folder_ + u"/" + Widen(entry.name);
        if (!isCandidate(path)) continue;
        Candidate& candidate = candidates_.emplace_back();
        const auto indexed = byName.find(entry.name);
        if (indexed != byName.end()) candidate.indexed = indexed->second;
        candidate.name = std::move(entry.name);
        candidate.path = KsString(path.c_str());
        candidate.stamp = entry.stamp;
    }
}

bool FolderScan::ReadIndex(std::string& bytes) const {
    const std::string name = IndexFileName(folderUtf8_);
    const platform::PrivateRead read =
        platform::ReadPrivateFile(settings_.folder, name, kMaxIndexBytes, bytes);
    if (read == platform::PrivateRead::kNotPrivate)
        KS_TRACE_AT(kIndex, 1, "%s: loaded without the index %s/%s: others could have written it",
                    folderUtf8_.c_str(), settings_.folder.c_str(), name.c_str());
    return read == platform::PrivateRead::kRead;
}

bool FolderScan::Racy(const FileStamp& stamp, int64_t readNs) const {
    if (stamp.kind == FileKind::kMissing) return false;
    const int64_t safeBefore = readNs - settings_.racyWindowNs;
    return stamp.changedNs >= safeBefore || stamp.modifiedNs >= safeBefore;
}

bool FolderScan::Trusted(const Candidate& candidate) const {
    const IndexedFile* indexed = candidate.indexed;
    if (!indexed || candidate.stamp.kind == FileKind::kMissing || indexed->stamp != candidate.stamp ||
        Racy(indexed->stamp, indexed->readNs))
        return false;
    if (!indexed->hasPfm) return true;
    const FileStamp pfm = platform::StampOf(Narrow(PfmPath(candidate.path)));
    return pfm == indexed->pfmStamp && !Racy(pfm, indexed->readNs);
}

const FileInfo& FolderScan::Info(size_t i, FT_Library library) {
    Candidate& candidate = candidates_[i];
    if (candidate.resolved) return candidate.entry.file;
    candidate.resolved = true;
    if (Trusted(candidate)) {
        ++stats_.filesFromIndex;
        candidate.entry = *candidate.indexed;
    } else {
        ++stats_.filesRead;
        changed_ = true;
        IndexedFile& entry = candidate.entry;
        entry.name = candidate.name;
        entry.readNs = startNs_;
        entry.stamp = candidate.stamp;
        if (candidate.stamp.kind != FileKind::kSpecial) entry.file = ReadFontFile(library, candidate.path);
        // A file not wholly read is not kept: a missing stamp matches nothing.
        if (!entry.file.complete) entry.stamp = FileStamp();
        const std::u16string pfmPath = entry.file.NeedsPfm() ? PfmPath(candidate.path) : std::u16string();
        entry.hasPfm = !pfmPath.empty();
        if (entry.hasPfm) {
            entry.pfmStamp = platform::StampOf(Narrow(pfmPath));
            const KsString pfmName = PfmFaceName(candidate.path);
            entry.pfmName = pfmName.Data() ? pfmName.Data() : u"";
        }
    }
    candidate.pfmName = KsString(candidate.entry.pfmName.c_str());
    return candidate.entry.file;
}

void FolderScan::Save() {
    if (!settings_.enabled || !changed_) return;
    DirectoryIndex index;
    index.freetypeVersion = settings_.freetypeVersion;
    index.directory = folderUtf8_;
    index.stamp = folderStamp_;
    index.listedNs = startNs_;
    index.files.reserve(candidates_.size());
    for (const Candidate& candidate : candidates_) {
        if (candidate.resolved) {
            index.files.push_back(candidate.entry);
        } else if (candidate.indexed) {
            index.files.push_back(*candidate.indexed);  // not needed this time: kept as it was
        } else {
            IndexedFile unread;  // known by name only, read on the next start
            unread.name = candidate.name;
            index.files.push_back(std::move(unread));
        }
    }
    const std::string name = IndexFileName(folderUtf8_);
    const platform::PrivateWrite written =
        platform::WritePrivateFile(settings_.folder, name, EncodeIndex(index));
    if (written == platform::PrivateWrite::kWritten) {
        ++stats_.indexesWritten;
    } else {
        static const char* const kWhy[] = {"", "others can write its folder", "it would not fit",
                                           "the write failed"};
        KS_TRACE_AT(kIndex, 1, "%s: no index written to %s/%s: %s", folderUtf8_.c_str(),
                    settings_.folder.c_str(), name.c_str(), kWhy[int(written)]);
    }
}

}  // namespace ks::registry
