/*
 * Creates a uniquely named directory, makes files and subdirectories below it, and deletes the
 * tree on destruction.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ksfontmgr_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::WriteFile(const std::string& relative, const std::string& content) const {
    std::filesystem::path file = path_ / relative;
    // Opening a file creates no parent folders, so a nested path needs MakeDirectory first.
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

std::filesystem::path TempDir::MakeDirectory(const std::string& relative) const {
    std::filesystem::path directory = path_ / relative;
    std::filesystem::create_directories(directory);
    return directory;
}
