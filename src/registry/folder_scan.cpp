// SPDX-License-Identifier: MIT
#include "registry/folder_scan.h"

#include <algorithm>
#include <cstring>

#include "platform/cache_folder.h"
#include "platform/folder_stamps.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace ks::registry {
namespace {

using platform::FileKind;
using platform::FileStamp;

// Finds a font folder's candidate files and what each holds, reusing a stored index as far as file
// stamps still vouch for it. The constructor settles the listing, from the index or from the
// system, and fills candidates_, names_ and stamps_, which share one numbering. Info then resolves
// a candidate on request: Distrust decides whether its index entry holds, and otherwise the file
// is read. StartReadAhead may move those reads to a second thread beforehand. Record and Save come
// last, since both depend on which candidates were resolved and on changed_.
std::string Narrow(const std::u16string& wide) { return platform::Utf16ToUtf8(wide.data(), wide.size()); }

}  // namespace

IndexSettings IndexSettingsFromEnvironment(FT_Library library) {
    IndexSettings settings;
    // Without a library the environment is not even asked, so indexing stays off and the version
    // stays 0.
    settings.enabled = library && platform::FontIndexFolder(settings.folder);
    if (library) {
        FT_Int major = 0, minor = 0, patch = 0;
        FT_Library_Version(library, &major, &minor, &patch);
        // One byte each for minor and patch: 2.13.2 becomes 0x020D02. AcceptIndex takes the number
        // apart with the same shifts for its trace.
        settings.freetypeVersion = uint32_t(major) << 16 | uint32_t(minor) << 8 | uint32_t(patch);
    }
    return settings;
}

// startNs_ is read from the clock before any stamp is taken, so a change made during the scan
// carries a time that Racy does not accept. The body ends in one of three ways: listed from the
// index, not listable, or listed anew with the old entries matched by name.
FolderScan::FolderScan(const std::u16string& folder, bool (*isCandidate)(const std::u16string& path),
                       const IndexSettings& settings, IndexStats& stats, platform::FolderStamper& stamper)
    : folder_(folder),
      folderUtf8_(Narrow(folder)),
      settings_(settings),
      stats_(stats),
      startNs_(platform::NowNs()),
      stamper_(stamper),
      queued_(platform::FolderStamper::kNoFolder) {
    folderStamp_ = platform::StampOf(folderUtf8_);
    std::string bytes;
    const bool haveIndex = settings.enabled && ReadIndex(bytes) && AcceptIndex(std::move(bytes));
    // A refused index may already have been parsed into old_, for instance one from another
    // FreeType. Its entries must go, because the listing below matches files against old_.Files().
    if (!haveIndex) old_.Clear();

    // An unchanged directory lists as it did: its candidates are the index's,
    // stamped relative to the open folder, by the stamper while the files
    // before them are registered.
    if (haveIndex && folderStamp_.kind == FileKind::kDirectory && old_.Stamp() == folderStamp_ &&
        !Racy(folderStamp_, old_.ListedNs())) {
        ++stats_.foldersFromIndex;
        const std::vector<IndexView::Entry>& files = old_.Files();
        names_.reserve(files.size());
        // The names are views into old_, and each candidate's `indexed` points there too, so old_
        // must stay untouched from here on. isCandidate is not asked again: Save writes only names
        // that passed it.
        for (const IndexView::Entry& file : files) names_.push_back(file.name);
        // Sized before queuing because the stamper is handed the bare array and fills it later;
        // neither names_ nor stamps_ may be resized after that.
        stamps_.resize(files.size());
        queued_ = stamper.Queue(folderUtf8_, names_.data(), stamps_.data(), names_.size());
        candidates_.reserve(files.size());
        for (const IndexView::Entry& file : files) Add(file.name).indexed = &file;
        KS_TRACE_AT(kIndex, 2, "%s: listing from the index, %zu files", folderUtf8_.c_str(),
                    candidates_.size());
        return;
    }

    // A folder that cannot be listed has no candidates, and no index to write.
    changed_ = platform::ListStamped(folderUtf8_, listed_);
    // changed_ is still false here, so Save leaves any index file as it is. After a successful
    // listing it is true and Save rewrites the index even if no file is read.
    if (!changed_) {
        if (folderStamp_.kind == FileKind::kMissing)
            KS_TRACE_AT(kRegistry, 2, "%s: no such folder", folderUtf8_.c_str());
        else
            KS_TRACE_AT(kRegistry, 1, "%s: folder cannot be listed", folderUtf8_.c_str());
        return;
    }
    ++stats_.foldersListed;
    // Keys and values point into old_. An index that is sound but out of date still answers for
    // the files that kept their stamps.
    std::unordered_map<std::string_view, const IndexView::Entry*> byName;
    for (const IndexView::Entry& file : old_.Files()) byName.emplace(file.name, &file);
    candidates_.reserve(listed_.size());
    names_.reserve(listed_.size());
    stamps_.reserve(listed_.size());
    for (const platform::StampedEntry& entry : listed_) {
        if (entry.stamp.kind == FileKind::kDirectory) continue;
        // Added before it is judged, because Add builds the full path that isCandidate needs in
        // path_. A refused file is popped again, and its name and stamp are pushed only after
        // acceptance, which keeps the three vectors in step.
        Candidate& candidate = Add(entry.name);
        if (!isCandidate(path_)) {
            candidates_.pop_back();
            continue;
        }
        names_.push_back(entry.name);
        stamps_.push_back(entry.stamp);
        const auto indexed = byName.find(entry.name);
        if (indexed != byName.end()) candidate.indexed = indexed->second;
    }
    KS_TRACE_AT(kIndex, 2, "%s: listed, %zu files%s", folderUtf8_.c_str(), candidates_.size(),
                haveIndex ? " (changed since indexed)" : "");
}

// Builds the path in the shared buffers wideName_ and path_, so "/fonts" and "a.ttf" give
// "/fonts/a.ttf". The constructor reads path_ right after the call, and the returned reference
// lasts only until candidates_ grows.
FolderScan::Candidate& FolderScan::Add(std::string_view name) {
    Candidate& candidate = candidates_.emplace_back();
    platform::Utf8ToUtf16(name.data(), name.size(), false, wideName_);
    path_.assign(folder_).append(1, u'/').append(wideName_);
    candidate.path = KsString(path_.c_str());
    return candidate;
}

bool FolderScan::AcceptIndex(std::string bytes) {
    // The order matters: Directory() is asked only once Parse has succeeded.
    const char* refusal = !old_.Parse(std::move(bytes))     ? "not a whole index of this format"
                          : old_.Directory() != folderUtf8_ ? "it is the index of another folder"
                                                            : nullptr;
    if (refusal) {
        KS_TRACE_AT(kIndex, 1, "%s: index refused: %s", folderUtf8_.c_str(), refusal);
        return false;
    }
    // Another FreeType may read the same file differently, so its results are dropped however well
    // the stamps match.
    if (const uint32_t version = old_.FreetypeVersion(); version != settings_.freetypeVersion) {
        KS_TRACE_AT(kIndex, 2, "%s: index of another FreeType (%u.%u.%u): read again", folderUtf8_.c_str(),
                    version >> 16, version >> 8 & 0xFF, version & 0xFF);
        return false;
    }
    return true;
}

bool FolderScan::ReadIndex(std::string& bytes) const {
    const std::string name = IndexFileName(folderUtf8_);
    // Every outcome but kRead only costs time: the constructor then lists the folder and its files
    // are read.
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
    // With the default window of 2 s and a reading at 10 s, a file last touched at 7.9 s is
    // settled, while one touched at 8 s or later is not. Times ahead of the clock count as racy
    // too.
    const int64_t safeBefore = readNs - settings_.racyWindowNs;
    return stamp.changedNs >= safeBefore || stamp.modifiedNs >= safeBefore;
}

// Needs stamps_[i] filled, so Info awaits the stamper first. The tests run from cheap to costly:
// the metrics file is stamped only when all else holds. Each answer is a string literal, so the
// pointer can be kept in the candidate.
const char* FolderScan::Distrust(size_t i) const {
    const Candidate& candidate = candidates_[i];
    const IndexView::Entry* indexed = candidate.indexed;
    if (!indexed) return "not in the index";
    if (stamps_[i].kind == FileKind::kMissing) return "gone";
    if (indexed->stamp.kind == FileKind::kMissing) return "not read wholly last time";
    if (indexed->stamp != stamps_[i]) return "changed";
    if (Racy(indexed->stamp, indexed->readNs)) return "changed too close to its reading";
    if (!indexed->hasPfm) return nullptr;
    const FileStamp pfm = platform::StampOf(Narrow(PfmPath(candidate.path)));
    if (pfm != indexed->pfmStamp) return "its metrics file changed";
    return Racy(pfm, indexed->readNs) ? "its metrics file changed too close to its reading" : nullptr;
}

void FolderScan::StartReadAhead() {
    // A folder listed from its index reads the few files that changed at
    // their turns: judging them now would wait for every stamp the stamper
    // takes meanwhile.
    if (readAhead_ || queued_ != platform::FolderStamper::kNoFolder) return;
    std::vector<size_t> toRead;
    for (size_t i = 0; i < candidates_.size(); ++i) {
        Candidate& candidate = candidates_[i];
        if (candidate.resolved || candidate.judged) continue;
        // The verdict is kept even if no thread is started below, so Info does not stamp the
        // metrics file a second time.
        candidate.distrust = Distrust(i);
        candidate.judged = true;
        // Special files are left out because opening a pipe could block the reading thread.
        if (candidate.distrust && stamps_[i].kind != FileKind::kSpecial) toRead.push_back(i);
    }
    // At least one file is required even when readAheadFrom is 0, so no thread is started for an
    // empty job list.
    if (toRead.size() < std::max<size_t>(settings_.readAheadFrom, 1)) return;
    std::vector<ReadAhead::Job> jobs;
    jobs.reserve(toRead.size());
    for (const size_t i : toRead) {
        candidates_[i].readAhead = jobs.size();
        // The jobs point into the candidates, so candidates_ must not grow or move while
        // readAhead_ lives. Only the constructor adds to it.
        jobs.push_back({&candidates_[i].path, &candidates_[i].entry.file});
    }
    readAhead_ = std::make_unique<ReadAhead>(std::move(jobs), settings_.beforeRead);
}

const FileInfo& FolderScan::Info(size_t i, FT_Library library) {
    Candidate& candidate = candidates_[i];
    if (candidate.resolved) {
        if (!candidate.fromIndex) return candidate.entry.file;
        IndexView::Faces(*candidate.indexed, decoded_);  // decoded_ may hold another's since
        return decoded_;
    }
    candidate.resolved = true;
    // Must come before stamps_[i] is used, by Distrust or below: for a folder listed from its
    // index the stamper may not have filled it yet.
    stamper_.Await(queued_, i);
    const std::string_view name = names_[i];
    const FileStamp& stamp = stamps_[i];
    const char* distrust = candidate.judged ? candidate.distrust : Distrust(i);
    if (!distrust) {
        KS_TRACE_AT(kIndex, 3, "%s/%.*s: from the index", folderUtf8_.c_str(), int(name.size()), name.data());
        ++stats_.filesFromIndex;
        candidate.fromIndex = true;
        IndexView::Faces(*candidate.indexed, decoded_);
        if (candidate.indexed->hasPfm) {
            const std::u16string pfmName = IndexView::PfmName(*candidate.indexed);
            if (!pfmName.empty()) candidate.pfmName = KsString(pfmName.c_str());
        }
    } else {
        if (settings_.enabled)
            KS_TRACE_AT(kIndex, 2, "%s/%.*s: read: %s", folderUtf8_.c_str(), int(name.size()), name.data(),
                        distrust);
        ++stats_.filesRead;
        // One file read anew is enough for Save to rewrite the index, even when the listing itself
        // came from it.
        changed_ = true;
        IndexedFile& entry = candidate.entry;
        entry.name.assign(name);
        // The scan's start rather than the time of this read: the earlier time can only make Racy
        // stricter, so a change while the file was being read is not missed.
        entry.readNs = startNs_;
        entry.stamp = stamp;
        if (candidate.readAhead != kNotReadAhead)
            readAhead_->Take(candidate.readAhead, library, bytes_);
        else if (stamp.kind != FileKind::kSpecial)
            entry.file = ReadForFolder(library, candidate.path, settings_.beforeRead, nullptr);
        // A file not wholly read is not kept: a missing stamp matches nothing.
        if (!entry.file.complete) entry.stamp = FileStamp();
        const std::u16string pfmPath = entry.file.NeedsPfm() ? PfmPath(candidate.path) : std::u16string();
        entry.hasPfm = !pfmPath.empty();
        if (entry.hasPfm) {
            // Stamped before the name is read. If the file changes in between, the stored stamp is
            // the older one and the next start sees a difference.
            entry.pfmStamp = platform::StampOf(Narrow(pfmPath));
            const KsString pfmName = PfmFaceName(candidate.path);
            entry.pfmName = pfmName.Data() ? pfmName.Data() : u"";
        }
    }
    // FreeType would wait forever on a pipe without writer.
    if (stamp.kind == FileKind::kSpecial)
        KS_TRACE_AT(kRegistry, 1, "%s/%.*s: refused: a pipe, socket or device", folderUtf8_.c_str(),
                    int(name.size()), name.data());
    // Most files have no metrics file: their empty name shares one text.
    if (!candidate.entry.pfmName.empty()) candidate.pfmName = KsString(candidate.entry.pfmName.c_str());
    return candidate.fromIndex ? decoded_ : candidate.entry.file;
}

void FolderScan::Record(LoadedStamps& stamps) const {
    LoadedStamps::Folder& folder = stamps.folders.emplace_back();
    folder.path = folderUtf8_;
    folder.stamp = folderStamp_;
    // A folder listed now, or a file read now, whose stamp is too recent
    // could change again unseen: such a load is checked by loading again.
    if (changed_ && Racy(folderStamp_, startNs_)) stamps.conclusive = false;
    folder.files.reserve(candidates_.size());
    for (size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& candidate = candidates_[i];
        // An unresolved candidate's stamp may not have been awaited, so it is not recorded, and
        // the record cannot vouch for the whole folder.
        if (!candidate.resolved) {
            stamps.conclusive = false;
            continue;
        }
        folder.files.emplace_back(std::string(names_[i]), stamps_[i]);
        // Only files read now are tested: for one answered from the index, Distrust has already
        // ruled out a racy stamp.
        if (!candidate.fromIndex &&
            (candidate.entry.stamp.kind == FileKind::kMissing || Racy(stamps_[i], startNs_)))
            stamps.conclusive = false;
        const bool hasPfm = candidate.fromIndex ? candidate.indexed->hasPfm : candidate.entry.hasPfm;
        if (!hasPfm) continue;
        // The metrics file lies beside the font: its name is the rest of its path.
        std::string pfm = Narrow(PfmPath(candidate.path));
        // Drops the folder and the slash: with "/fonts", seven bytes go and "/fonts/a.pfm" leaves
        // "a.pfm".
        pfm.erase(0, std::min(pfm.size(), folderUtf8_.size() + 1));
        const FileStamp pfmStamp =
            candidate.fromIndex ? candidate.indexed->pfmStamp : candidate.entry.pfmStamp;
        if (!candidate.fromIndex && Racy(pfmStamp, startNs_)) stamps.conclusive = false;
        folder.files.emplace_back(std::move(pfm), pfmStamp);
    }
}

void FolderScan::Save() {
    if (!settings_.enabled) return;
    if (!changed_) {
        KS_TRACE_AT(kIndex, 3, "%s: index holds", folderUtf8_.c_str());
        return;
    }
    IndexWriter index(folderUtf8_, folderStamp_, startNs_, candidates_.size());
    for (size_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& candidate = candidates_[i];
        // Files read now are written with their new data, and other entries are copied from old_.
        // A copied entry may be out of date, which does no harm: it keeps its old stamp, and the
        // next start compares that again.
        if (candidate.resolved && !candidate.fromIndex) {
            index.Add(candidate.entry);
        } else if (candidate.indexed) {
            index.AddStored(*candidate.indexed);  // as it was, whether needed this time or not
        } else {
            // Its stamp stays the default one, which Distrust does not accept, so the name alone
            // is never taken for a result.
            IndexedFile unread;  // known by name only, read on the next start
            unread.name.assign(names_[i]);
            index.Add(unread);
        }
    }
    const std::string name = IndexFileName(folderUtf8_);
    const platform::PrivateWrite written =
        platform::WritePrivateFile(settings_.folder, name, index.Finish(settings_.freetypeVersion));
    if (written == platform::PrivateWrite::kWritten) {
        KS_TRACE_AT(kIndex, 2, "%s: index rewritten, %zu files", folderUtf8_.c_str(), candidates_.size());
        ++stats_.indexesWritten;
    } else {
        // Indexed by the value of PrivateWrite, so the texts must follow the order of its
        // enumerators. The empty first text belongs to kWritten, which does not get here.
        static const char* const kWhy[] = {"", "others can write its folder", "it would not fit",
                                           "the write failed"};
        KS_TRACE_AT(kIndex, 1, "%s: index %s/%s not written: %s", folderUtf8_.c_str(),
                    settings_.folder.c_str(), name.c_str(), kWhy[int(written)]);
    }
}

}  // namespace ks::registry
