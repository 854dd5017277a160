/*
 * Creates a uniquely named folder, writes and removes entries below the stored path, and deletes
 * the whole tree on destruction.
 */
#include "support/scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ks-scratch-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::Write(const std::string& name, const std::string& content) const {
    const std::string path = PathOf(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), std::streamsize(content.size()));
    // A failed open also shows up here, since the stream keeps its error state through the write.
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

void ScratchFolder::Remove(const std::string& name) const {
    std::error_code ignored;
    std::filesystem::remove_all(PathOf(name), ignored);
}
