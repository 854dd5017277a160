#include "platform/cache_folder.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "platform/file_stamp.h"
#include "platform/trace.h"

namespace ks::platform {
namespace {

const char* NonEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] ? value : nullptr;
}

// mkdir -p; folders it creates are private to the user, as caches are.
bool MakeFolders(const std::string& folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    const size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash))) return false;
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

bool FontIndexFolder(std::string& folder) {
    if (std::getenv("KS_FONTMGR_NO_CACHE")) {
        KS_TRACE_AT(kIndex, 2, "font index off: KS_FONTMGR_NO_CACHE is set");
        return false;
    }
    if (const char* named = NonEmpty("KS_FONTMGR_CACHE_DIR")) {
        folder = named;
    } else if (const char* cache = NonEmpty("XDG_CACHE_HOME")) {
        folder = std::string(cache) + "/ksfontmgr";
    } else if (const char* home = NonEmpty("HOME")) {
        folder = std::string(home) + "/.cache/ksfontmgr";
    } else {
        KS_TRACE_AT(kIndex, 1,
                    "font index off: neither KS_FONTMGR_CACHE_DIR, XDG_CACHE_HOME nor HOME is set");
        return false;
    }
    KS_TRACE_AT(kIndex, 2, "font index folder %s", folder.c_str());
    return true;
}

bool ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& contents) {
    contents.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && uint64_t(info.st_size) <= maxBytes;
    if (ok) {
        contents.resize(size_t(info.st_size));
        size_t done = 0;
        while (ok && done < contents.size()) {
            const ssize_t n = read(fd, contents.data() + done, contents.size() - done);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) done += size_t(n);
        }
    }
    close(fd);
    if (!ok) contents.clear();
    return ok;
}

bool WriteFileAtomically(const std::string& folder, const std::string& name, const std::string& contents) {
    if (!MakeFolders(folder)) return false;
    // Unique among processes (pid) and among writes of this one (counter).
    static std::atomic<unsigned> writes{0};
    const std::string temporary = folder + "/." + name + "." + std::to_string(getpid()) + "." +
                                  std::to_string(writes++) + "." + std::to_string(NowNs() % 1000000) + ".tmp";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, contents);
    const bool closed = close(fd) == 0;
    if (written && closed && rename(temporary.c_str(), (folder + "/" + name).c_str()) == 0) return true;
    unlink(temporary.c_str());
    return false;
}

}  // namespace ks::platform
