// SPDX-License-Identifier: MIT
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
    const bool haveIndex = settings.enabled && ReadIndex(bytes) && AcceptIndex(bytes);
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
        KS_TRACE_AT(kIndex, 2, "%s: listing from the index, %zu files", folderUtf8_.c_str(),
                    candidates_.size());
        return;
    }

    // A folder that cannot be listed has no candidates, and no index to write.
    std::vector<platform::StampedEntry> entries;
    changed_ = platform::ListStamped(folderUtf8_, entries);
    if (!changed_) {
        if (folderStamp_.kind == FileKind::kMissing)
            KS_TRACE_AT(kRegistry, 2, "%s: no such folder", folderUtf8_.c_str());
        else
            KS_TRACE_AT(kRegistry, 1, "%s: folder cannot be listed", folderUtf8_.c_str());
        return;
    }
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
    KS_TRACE_AT(kIndex, 2, "%s: listed, %zu files%s", folderUtf8_.c_str(), candidates_.size(),
                haveIndex ? " (changed since indexed)" : "");
}

bool FolderScan::AcceptIndex(const std::string& bytes) {
    const char* refusal = !DecodeIndex(bytes, old_)       ? "not a whole index of this format"
                          : old_.directory != folderUtf8_ ? "it is the index of another folder"
                                                          : nullptr;
    if (refusal) {
        KS_TRACE_AT(kIndex, 1, "%s: index refused: %s", folderUtf8_.c_str(), refusal);
        return false;
    }
    if (old_.freetypeVersion != settings_.freetypeVersion) {
        KS_TRACE_AT(kIndex, 2, "%s: index of another FreeType (%u.%u.%u): read again", folderUtf8_.c_str(),
                    old_.freetypeVersion >> 16, old_.freetypeVersion >> 8 & 0xFF,
                    old_.freetypeVersion & 0xFF);
        return false;
    }
    return true;
}

bool FolderScan::ReadIndex(std::string& bytes) const {
    const std::string name = IndexFileName(folderUtf8_);
    switch (platform::ReadPrivateFile(settings_.folder, name, kMaxIndexBytes, bytes)) {
        case platform::PrivateRead::kRead:
            return true;
        case platform::PrivateRead::kMissing:
            KS_TRACE_AT(kIndex, 2, "%s: no index yet", folderUtf8_.c_str());
            break;
        case platform::PrivateRead::kNotPrivate:
            KS_TRACE_AT(kIndex, 1, "%s: loaded without the index %s/%s: others could have written it",
                        folderUtf8_.c_str(), settings_.folder.c_str(), name.c_str());
            break;
        case platform::PrivateRead::kUnreadable:
            KS_TRACE_AT(kIndex, 1, "%s: index %s/%s refused: not a readable file of at most %zu bytes",
                        folderUtf8_.c_str(), settings_.folder.c_str(), name.c_str(), kMaxIndexBytes);
            break;
    }
    return false;
}

bool FolderScan::Racy(const FileStamp& stamp, int64_t readNs) const {
    if (stamp.kind == FileKind::kMissing) return false;
    const int64_t safeBefore = readNs - settings_.racyWindowNs;
    return stamp.changedNs >= safeBefore || stamp.modifiedNs >= safeBefore;
}

const char* FolderScan::Distrust(const Candidate& candidate) const {
    const IndexedFile* indexed = candidate.indexed;
    if (!indexed) return "not in the index";
    if (candidate.stamp.kind == FileKind::kMissing) return "gone";
    if (indexed->stamp.kind == FileKind::kMissing) return "not read wholly last time";
    if (indexed->stamp != candidate.stamp) return "changed";
    if (Racy(indexed->stamp, indexed->readNs)) return "changed too close to its reading";
    if (!indexed->hasPfm) return nullptr;
    const FileStamp pfm = platform::StampOf(Narrow(PfmPath(candidate.path)));
    if (pfm != indexed->pfmStamp) return "its metrics file changed";
    return Racy(pfm, indexed->readNs) ? "its metrics file changed too close to its reading" : nullptr;
}

const FileInfo& FolderScan::Info(size_t i, FT_Library library) {
    Candidate& candidate = candidates_[i];
    if (candidate.resolved) return candidate.entry.file;
    candidate.resolved = true;
    const char* distrust = Distrust(candidate);
    if (!distrust) {
        KS_TRACE_AT(kIndex, 3, "%s/%s: from the index", folderUtf8_.c_str(), candidate.name.c_str());
        ++stats_.filesFromIndex;
        candidate.entry = *candidate.indexed;
    } else {
        if (settings_.enabled)
            KS_TRACE_AT(kIndex, 2, "%s/%s: read: %s", folderUtf8_.c_str(), candidate.name.c_str(), distrust);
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
    // FreeType would wait forever on a pipe without writer.
    if (candidate.stamp.kind == FileKind::kSpecial)
        KS_TRACE_AT(kRegistry, 1, "%s/%s: refused: a pipe, socket or device", folderUtf8_.c_str(),
                    candidate.name.c_str());
    candidate.pfmName = KsString(candidate.entry.pfmName.c_str());
    return candidate.entry.file;
}

void FolderScan::Save() {
    if (!settings_.enabled) return;
    if (!changed_) {
        KS_TRACE_AT(kIndex, 3, "%s: index holds", folderUtf8_.c_str());
        return;
    }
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
        KS_TRACE_AT(kIndex, 2, "%s: index rewritten, %zu files", folderUtf8_.c_str(), index.files.size());
        ++stats_.indexesWritten;
    } else {
        static const char* const kWhy[] = {"", "others can write its folder", "it would not fit",
                                           "the write failed"};
        KS_TRACE_AT(kIndex, 1, "%s: index %s/%s not written: %s", folderUtf8_.c_str(),
                    settings_.folder.c_str(), name.c_str(), kWhy[int(written)]);
    }
}

}  // namespace ks::registry
