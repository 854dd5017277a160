// A fresh directory under the system's temporary folder, removed with
// everything in it when the object goes.
#ifndef KS_TEST_SUPPORT_TEMP_DIR_H
#define KS_TEST_SUPPORT_TEMP_DIR_H

#include <filesystem>
#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Creates (or truncates) a file below the directory; returns its path.
    std::filesystem::path WriteFile(const std::string& relative, const std::string& content = "x") const;
    std::filesystem::path MakeDirectory(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

#endif
