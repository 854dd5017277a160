// SPDX-License-Identifier: MIT
// ScratchDir: a fresh folder under the system's temporary folder, removed
// with everything in it when the object goes. Its paths are UTF-8 with '/'
// separators on every system.
#ifndef KS_TEST_SUPPORT_SCRATCH_DIR_H
#define KS_TEST_SUPPORT_SCRATCH_DIR_H

#include <string>

// Whether two UTF-8 paths name the same place once normalised (separators,
// "." and ".." parts), as a path from the system and one a test built can
// differ.
bool SamePath(const std::string& a, const std::string& b);

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }
    // Full path of `name` inside the folder.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Copies `source` into the folder as `name`; returns the new path.
    std::string Copy(const std::string& source, const std::string& name) const;
    std::string Write(const std::string& name, const std::string& text) const;
    std::string MakeFolder(const std::string& name) const;

private:
    std::string path_;
};

#endif
