// SPDX-License-Identifier: MIT
// FolderScan: the candidate files of one font directory with what
// registration reads from each, answered from the directory's index file
// where the stamps show nothing changed, read with FreeType otherwise, and
// written back for the next start.
#ifndef KSFONTMGR_REGISTRY_FOLDER_SCAN_H
#define KSFONTMGR_REGISTRY_FOLDER_SCAN_H

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ksfontmgr/ks_string.h"
#include "registry/family_record.h"
#include "registry/index_file.h"
#include "registry/loaded_stamps.h"
#include "registry/read_ahead.h"

namespace ks::platform {
class FolderStamper;
}

namespace ks::registry {

struct IndexSettings {
    bool enabled = false;  // read and write index files
    std::string folder;    // where they are kept (UTF-8)
    // A file changed again within this time of the clock reading taken before
    // its stamp could keep its stamp (timestamps are coarse): such a stamp
    // proves nothing and the file is read again on the next start.
    int64_t racyWindowNs = 2'000'000'000;
    uint32_t freetypeVersion = 0;  // of the library that reads the files
    // A folder that must read at least this many files (not answered by its
    // index) reads them on two threads once StartReadAhead is called.
    size_t readAheadFrom = kReadAheadFrom;
    BeforeRead beforeRead = nullptr;  // a test's, before each file is read
};

// On when the environment names a folder (platform/cache_folder.h).
IndexSettings IndexSettingsFromEnvironment(FT_Library library);

// What a load did, for tests and benchmarks.
struct IndexStats {
    int foldersListed = 0;     // listed by the system
    int foldersFromIndex = 0;  // listing taken from the index
    int filesRead = 0;         // opened with FreeType (or found special)
    int filesFromIndex = 0;
    int indexesWritten = 0;
};

class FolderScan {
public:
    // `isCandidate` decides by full path which files (not folders) count.
    // A folder listed as its index holds has its files' stamps queued in
    // `stamper`, which must outlive the questions about them (Info, Record).
    FolderScan(const std::u16string& folder, bool (*isCandidate)(const std::u16string& path),
               const IndexSettings& settings, IndexStats& stats, platform::FolderStamper& stamper);
    FolderScan(const FolderScan&) = delete;
    FolderScan& operator=(const FolderScan&) = delete;

    size_t Count() const { return candidates_.size(); }
    // Full path of candidate `i`: the folder, "/" and the entry's name.
    const KsString& Path(size_t i) const { return candidates_[i].path; }
    // The registration data of candidate `i`, read now unless the index
    // holds it for the file's current stamps. What the index holds is
    // decoded into one FileInfo for every such candidate, so the answer
    // holds until the next call.
    const FileInfo& Info(size_t i, FT_Library library);
    // Has a second thread read, from the last backwards, the files that Info
    // will read, when there are readAheadFrom of them or more: for a scan
    // whose every candidate is asked in order. Info then takes each at its
    // turn, with what the read let go up, so that nothing but the time
    // changes. Judges every candidate against the index now, once. Nothing
    // for a folder listed from its index (stamps queued in the stamper).
    void StartReadAhead();
    // PfmFaceName of candidate `i`, once Info was asked.
    const KsString& PfmName(size_t i) const { return candidates_[i].pfmName; }
    // Writes the index when indexing is on and anything was listed or read.
    void Save();
    // Adds the folder and the stamps of the candidates asked for.
    void Record(LoadedStamps& stamps) const;

private:
    static constexpr size_t kNotReadAhead = SIZE_MAX;
    // Candidate i's name (in old_ or listed_) and stamp now are names_[i]
    // and stamps_[i]: the stamper fills stamps_ from names_.
    struct Candidate {
        KsString path = NoText();                   // no allocation for a text replaced at once
        const IndexView::Entry* indexed = nullptr;  // in old_, same name
        bool resolved = false;
        bool fromIndex = false;  // resolved as the index holds it
        IndexedFile entry;       // read anew: what was read, to be written to the index
        KsString pfmName = NoText();
        bool judged = false;               // distrust holds Distrust's answer
        const char* distrust = nullptr;    // when judged
        size_t readAhead = kNotReadAhead;  // its job in readAhead_
    };

    // Why the index's entry for candidate i does not hold; null when it does.
    const char* Distrust(size_t i) const;
    // The index file's bytes, when only the user can have written it.
    bool ReadIndex(std::string& bytes) const;
    // Takes the index into old_ when it is this folder's, of this FreeType.
    bool AcceptIndex(std::string bytes);
    bool Racy(const platform::FileStamp& stamp, int64_t readNs) const;
    Candidate& Add(std::string_view name);

    const std::u16string folder_;
    const std::string folderUtf8_;
    const IndexSettings& settings_;
    IndexStats& stats_;
    const int64_t startNs_;
    platform::FileStamp folderStamp_;
    IndexView old_;
    std::vector<platform::StampedEntry> listed_;
    std::vector<Candidate> candidates_;
    std::vector<std::string_view> names_;
    std::vector<platform::FileStamp> stamps_;
    platform::FolderStamper& stamper_;
    size_t queued_;                     // the folder's number in stamper_
    std::u16string wideName_, path_;    // room for the candidate being added
    FileInfo decoded_;                  // the last candidate answered from the index
    std::vector<unsigned char> bytes_;  // of the file this thread reads while another reads ahead
    bool changed_ = false;
    std::unique_ptr<ReadAhead> readAhead_;  // last: its thread ends before the candidates go
};

}  // namespace ks::registry

#endif
