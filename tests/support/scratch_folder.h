// ScratchFolder: a fresh folder under the system's temporary folder,
// removed with everything in it when the object goes.
#ifndef KS_TEST_SUPPORT_SCRATCH_FOLDER_H
#define KS_TEST_SUPPORT_SCRATCH_FOLDER_H

#include <string>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Path of `name` inside the folder; nothing is created.
    std::string PathOf(const std::string& name) const { return path_ + "/" + name; }
    // Writes `content` byte for byte into `name`, replacing it; its path.
    std::string Write(const std::string& name, const std::string& content) const;
    void Remove(const std::string& name) const;

private:
    std::string path_;
};

#endif
