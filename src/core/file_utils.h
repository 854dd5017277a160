// SPDX-License-Identifier: MIT
// Opening and closing C streams, with the host's auto-close section, and
// splitting paths.
#ifndef KSFONTMGR_CORE_FILE_UTILS_H
#define KSFONTMGR_CORE_FILE_UTILS_H

#include <cstdio>
#include <set>
#include <vector>

#include "core/tstring.h"

namespace Qorm {

// What the host's file-utility library provides: a stack of sets of open
// streams (the last set is the innermost section) and the addresses of the
// section pointers of every module that joined.
struct TAutoCloseSection {
    std::vector<std::set<FILE*>> sets;
    std::vector<TAutoCloseSection**> modulePointers;
};

class TFileUtils {
public:
    // Null for an empty path. With autoClose the stream joins the innermost
    // set of the host's section, found through the environment variable
    // "Qorm::TFileUtils::AutoCloseSection" (the section's address, "%p").
    static FILE* OpenFile(const TStr& path, const TStr& mode, bool autoClose);
    static int CloseFile(FILE* stream);
    // Each output buffer holds kPathComponentUnits units; longer parts are
    // cut to fit. Drive letters and both separators split as on Windows.
    static constexpr size_t kPathComponentUnits = 4096;
    static void SplitPath(const char16_t* path, char16_t* directory, char16_t* name, char16_t* extension);

    // Forgets the section found so far (tests play several hosts).
    static void ForgetSection();
};

}  // namespace Qorm

#endif
