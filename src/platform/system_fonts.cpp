// SPDX-License-Identifier: MIT
#include "platform/system_fonts.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/cache_folder.h"
#include "platform/file_stamp.h"
#include "platform/file_system.h"
#include "platform/folder_tree.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace ks::platform {
namespace {

// Finds the folders that hold system fonts by walking fontconfig's roots and the per-user folder,
// and can keep the result in a file. A walk records the environment, the configuration files, the
// roots and the folders found, each path with its stamp. A kept list is used again only while the
// environment text and the stamps still compare equal; otherwise the walk is repeated and may be
// kept anew. Host folders are taken out after either route, so the kept list does not depend on
// them. A switch in the environment bypasses all this and leaves just the per-user folder.
std::u16string Widen(const std::string& narrow) {
    std::u16string wide;
    Utf8ToUtf16(narrow.data(), narrow.size(), false, wide);
    return wide;
}

std::string Narrow(const std::u16string& wide) { return Utf16ToUtf8(wide.data(), wide.size()); }

// Unset, empty and "0" leave the system fonts on; any other value, "no" included, switches them
// off.
bool SystemFontsSwitchedOff() {
    const char* value = std::getenv(kNoSystemFontsVariable);
    return value && value[0] && std::strcmp(value, "0") != 0;
}

struct ConfigRelease {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct StrListRelease {
    void operator()(FcStrList* list) const { FcStrListDone(list); }
};

}  // namespace

namespace {

// Walks one root, saying how many folders it gave.
void TraceWalk(FolderTreeWalker& walker, const std::u16string& root, std::vector<std::u16string>& folders) {
    // The vector may already hold the folders of earlier roots, so the trace reports the
    // difference.
    const size_t before = folders.size();
    const bool taken = walker.Walk(root, folders);
    KS_TRACE_AT(kSysfonts, 2, "%s: %s, folders: %zu", Narrow(root).c_str(),
                taken ? "walked" : "missing or met before", folders.size() - before);
}

}  // namespace

namespace {

struct StampedPath {
    std::string path;  // UTF-8
    FileStamp stamp;
};

// A walk of every system folder with what it depended on.
struct FolderList {
    std::string environment;
    std::vector<StampedPath> inputs;   // configuration files, the user's that could appear, roots
    std::vector<StampedPath> folders;  // found, in order
};

// ParseList refuses a file whose first line differs from this, so a change to the line format must
// change this text too.
constexpr char kListHeader[] = "ksfontmgr system font folders 1";
constexpr size_t kMaxListBytes = size_t(4) << 20;

// What fontconfig reads from the environment to find its configuration,
// and what names the per-user fonts folder.
std::string FontconfigEnvironment() {
    std::string environment;
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",
                             "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
        const char* value = std::getenv(name);
        // An unset variable gives "HOME" and an empty one "HOME=", so going from one to the other
        // counts as a change.
        environment += value ? std::string(name) + "=" + value : std::string(name);
        environment += '\n';
    }
    return environment;
}

void AddInput(FolderList& list, const std::string& path) { list.inputs.push_back({path, StampOf(path)}); }

// The user's configuration files that fontconfig's default configuration
// reads when they exist: their stamps (missing ones too) tell when one came.
void AddUserConfigurationInputs(FolderList& list) {
    const char* home = std::getenv("HOME");
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // An empty XDG_CONFIG_HOME counts as unset: with HOME=/home/u the folder is then
    // /home/u/.config. With neither variable set there is nothing to stamp.
    std::string config = configHome && configHome[0] ? configHome
                         : home                      ? std::string(home) + "/.config"
                                                     : "";
    if (!config.empty()) {
        // The empty part stands for the configuration folder itself.
        for (const char* part : {"", "/fontconfig", "/fontconfig/fonts.conf", "/fontconfig/conf.d"})
            AddInput(list, config + part);
    }
    if (home) {
        for (const char* part : {"/.fonts.conf", "/.fonts.conf.d"}) AddInput(list, home + std::string(part));
    }
}

// fontconfig's font roots; its configuration files into `inputs` when given.
std::vector<std::u16string> ConfiguredRoots(FolderList* list) {
    std::vector<std::u16string> roots;
    // A configuration of our own: the process's default one (which a host
    // using fontconfig itself may hold) is neither built nor changed.
    std::unique_ptr<FcConfig, ConfigRelease> config(FcInitLoadConfig());
    if (!config) {
        KS_TRACE_AT(kSysfonts, 1, "fontconfig's configuration does not load: no system font folders");
        return roots;
    }
    // Null when only the roots are wanted, as from FontconfigFontRoots; the configuration files
    // are then not stamped.
    if (list) {
        std::unique_ptr<FcStrList, StrListRelease> files(FcConfigGetConfigFiles(config.get()));
        while (const FcChar8* file = files ? FcStrListNext(files.get()) : nullptr)
            AddInput(*list, reinterpret_cast<const char*>(file));
    }
    std::unique_ptr<FcStrList, StrListRelease> dirs(FcConfigGetFontDirs(config.get()));
    if (!dirs) return roots;
    while (const FcChar8* dir = FcStrListNext(dirs.get())) {
        KS_TRACE_AT(kSysfonts, 2, "fontconfig names the font root %s", reinterpret_cast<const char*>(dir));
        // The string belongs to fontconfig, so it is copied before dirs and config are released on
        // return.
        roots.push_back(Widen(reinterpret_cast<const char*>(dir)));
    }
    return roots;
}

FolderList WalkSystemFolders() {
    FolderList list;
    list.environment = FontconfigEnvironment();
    AddUserConfigurationInputs(list);
    // One walker serves all the roots, so a folder that two of them reach comes out once, under
    // the first, and the folder limit covers them together.
    FolderTreeWalker walker;
    std::vector<std::u16string> folders;
    for (const std::u16string& root : ConfiguredRoots(&list)) {
        AddInput(list, Narrow(root));
        TraceWalk(walker, root, folders);
    }
    std::u16string userFolder;
    if (UserFontsFolder(userFolder)) {
        // Recorded before it is known to be a folder: if it is missing, its stamp changes once it
        // is created, and the kept list is refused.
        AddInput(list, Narrow(userFolder));
        if (!walker.Seen(userFolder)) TraceWalk(walker, userFolder, folders);
    }
    // Adding or removing an entry changes the times of the folder that holds it, so stamping each
    // folder found reveals a new subfolder at any depth of the tree.
    for (const std::u16string& folder : folders) {
        const std::string narrow = Narrow(folder);
        list.folders.push_back({narrow, StampOf(narrow)});
    }
    return list;
}

// The folders found, less those that are host folders: listed already.
std::vector<std::u16string> LeaveOutHostFolders(const FolderList& list,
                                                const std::vector<std::u16string>& hostFolders) {
    std::set<std::pair<uint64_t, uint64_t>> host;
    for (const std::u16string& folder : hostFolders) {
        // Compared by device and inode, so a host folder named through a link or with a separator
        // at its end still matches. Only the folder itself is left out; its subfolders have
        // entries of their own and stay.
        const FileStamp stamp = StampOf(WithoutTrailingSeparator(Narrow(folder)));
        if (stamp.kind == FileKind::kDirectory) host.emplace(stamp.device, stamp.inode);
    }
    std::vector<std::u16string> folders;
    for (const StampedPath& folder : list.folders) {
        // Uses the recorded stamp without asking the system again; for a kept list, ReadKeptList
        // has just found it equal to the current one.
        if (host.count({folder.stamp.device, folder.stamp.inode}) == 0) folders.push_back(Widen(folder.path));
    }
    KS_TRACE_AT(kSysfonts, 2, "%zu system font folders", folders.size());
    return folders;
}

void WriteStamped(std::string& out, char tag, const StampedPath& item) {
    // With a 32-bit unsigned the widest fields take 2 + 11 + 3 * 21 + 2 * 21 = 118 characters and
    // a terminator, so 160 is enough. The path is appended outside the buffer and may have any
    // length.
    char fields[160];
    std::snprintf(
        fields, sizeof fields, "%c %u %llu %llu %llu %lld %lld ", tag, unsigned(item.stamp.kind),
        static_cast<unsigned long long>(item.stamp.device), static_cast<unsigned long long>(item.stamp.inode),
        static_cast<unsigned long long>(item.stamp.size), static_cast<long long>(item.stamp.modifiedNs),
        static_cast<long long>(item.stamp.changedNs));
    out += fields + item.path + '\n';
}

bool ReadStamped(const std::string& line, StampedPath& item) {
    unsigned kind;
    unsigned long long device, inode, size;
    long long modified, changed;
    // Stays 0 when the scan stops before %n, which sscanf does not count among its six results.
    int used = 0;
    // `used` counts from the line's second character: line[used] is the one
    // space before the path, and a path that began with white space would
    // have lost it to the scan.
    if (std::sscanf(line.c_str() + 1, " %u %llu %llu %llu %lld %lld %n", &kind, &device, &inode, &size,
                    &modified, &changed, &used) != 6 ||
        used == 0 || kind > unsigned(FileKind::kSpecial) || line[size_t(used)] != ' ' ||
        std::isspace(static_cast<unsigned char>(line[size_t(used) - 1])))
        return false;
    // The bound on kind was checked before this cast, so an enumerator with a value above kSpecial
    // would be refused on reading until that check is widened.
    item.stamp = {FileKind(kind), device, inode, size, modified, changed};
    // In "f 1 2 3 4 5 6 /a" used is 13: line[13] is the space after the 6, and the path starts at
    // 14. A line that stops after that space gives an empty path, which is refused.
    item.path = line.substr(size_t(used) + 1);
    return !item.path.empty();
}

// The list as kept, or false when it is not a whole list of this format.
bool ParseList(const std::string& text, FolderList& list) {
    size_t at = 0;
    bool header = false;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        // Each line must end in a line break, so a file cut off in mid-line is refused.
        if (end == std::string::npos) return false;
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!header) {
            if (line != kListHeader) return false;
            header = true;
        } else if (line == "end") {
            // Nothing may follow the end line; the equality holds only when it closes the text.
            return at == text.size();
        } else if (line.size() > 2 && line[0] == 'v' && line[1] == ' ') {
            // Puts back the line break that the split removed, so the text can equal that of
            // FontconfigEnvironment.
            list.environment += line.substr(2) + '\n';
        } else if (line.size() > 2 && (line[0] == 'i' || line[0] == 'f') && line[1] == ' ') {
            StampedPath item;
            if (!ReadStamped(line, item)) return false;
            (line[0] == 'i' ? list.inputs : list.folders).push_back(std::move(item));
        } else {
            return false;
        }
    }
    // Reached when the lines run out before "end", and for an empty file.
    return false;
}

// The kept list when everything it depended on is as it was.
bool ReadKeptList(const FolderListCache& cache, FolderList& list) {
    std::string text;
    if (ReadPrivateFile(cache.folder, kFolderListName, kMaxListBytes, text) != PrivateRead::kRead)
        return false;
    // The first reason found is the one kept, and it also spares the loop below from stamping the
    // remaining paths.
    const char* refusal = !ParseList(text, list)                        ? "not a whole list"
                          : list.environment != FontconfigEnvironment() ? "another environment"
                                                                        : nullptr;
    for (const std::vector<StampedPath>* items : {&list.inputs, &list.folders}) {
        for (const StampedPath& item : *items) {
            if (!refusal && StampOf(item.path) != item.stamp)
                refusal = "a configuration file or folder changed";
        }
    }
    if (refusal) KS_TRACE_AT(kSysfonts, 2, "system folder list not used: %s", refusal);
    return !refusal;
}

void KeepList(const FolderListCache& cache, const FolderList& list, int64_t walkedNs) {
    std::string text = std::string(kListHeader) + '\n';
    // Each environment line gets its own tag: "HOME=/h" is written as "v HOME=/h". A value with a
    // line break inside spans two such lines and is joined again on reading.
    for (size_t at = 0, end; (end = list.environment.find('\n', at)) != std::string::npos; at = end + 1)
        text += "v " + list.environment.substr(at, end - at) + '\n';
    // A change made soon after a stamp can leave the same times on a file system with coarse
    // clocks. With walkedNs 10000 and a window of 2000 the bound is 8000: an item changed at 7999
    // passes, one changed at 8000 gives up the whole list, not just its line.
    const int64_t safeBefore = walkedNs - cache.racyWindowNs;
    for (const std::vector<StampedPath>* items : {&list.inputs, &list.folders}) {
        // Missing items skip the time test, because their kind alone will differ once they appear.
        for (const StampedPath& item : *items) {
            // A line per item: a path with a line break is not kept, nor a
            // stamp too recent to prove anything.
            if (item.path.find('\n') != std::string::npos ||
                (item.stamp.kind != FileKind::kMissing &&
                 (item.stamp.changedNs >= safeBefore || item.stamp.modifiedNs >= safeBefore)))
                return;
            WriteStamped(text, items == &list.inputs ? 'i' : 'f', item);
        }
    }
    // Goes last, as ParseList takes it for the proof that the list is whole.
    text += "end\n";
    if (WritePrivateFile(cache.folder, kFolderListName, text) == PrivateWrite::kWritten)
        KS_TRACE_AT(kSysfonts, 2, "system folder list kept, %zu folders", list.folders.size());
}

// The per-user folder is passed on as it is: its subfolders are not walked and it is not compared
// with the host folders.
bool SwitchedOff(std::vector<std::u16string>& folders) {
    if (!SystemFontsSwitchedOff()) return false;
    std::u16string userFolder;
    const bool hasUserFolder = UserFontsFolder(userFolder);
    KS_TRACE_AT(kSysfonts, 2, "%s is set: only the per-user folder %s", kNoSystemFontsVariable,
                hasUserFolder ? Narrow(userFolder).c_str() : "(none)");
    if (hasUserFolder) folders.push_back(userFolder);
    return true;
}

}  // namespace

std::vector<std::u16string> FontconfigFontRoots() { return ConfiguredRoots(nullptr); }

std::vector<std::u16string> SystemFontFolders(const std::vector<std::u16string>& hostFolders) {
    std::vector<std::u16string> folders;
    if (SwitchedOff(folders)) return folders;
    return LeaveOutHostFolders(WalkSystemFolders(), hostFolders);
}

std::vector<std::u16string> SystemFontFolders(const std::vector<std::u16string>& hostFolders,
                                              const FolderListCache& cache) {
    std::vector<std::u16string> folders;
    if (SwitchedOff(folders)) return folders;
    FolderList list;
    if (ReadKeptList(cache, list)) {
        KS_TRACE_AT(kSysfonts, 2, "system folder list from %s/%s", cache.folder.c_str(), kFolderListName);
        return LeaveOutHostFolders(list, hostFolders);
    }
    // Read before the walk, so a folder that changes during it gets times past KeepList's bound
    // and the list is not kept. Read afterwards, such a change could look old enough to keep.
    const int64_t walkedNs = NowNs();
    // Replaces whatever a refused file had already put into the list.
    list = WalkSystemFolders();
    // A list that cannot be kept costs only another walk next time; this call returns its folders
    // all the same.
    KeepList(cache, list, walkedNs);
    return LeaveOutHostFolders(list, hostFolders);
}

}  // namespace ks::platform
