// SPDX-License-Identifier: MIT
#include "support/scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/unique_folder.h"

namespace {

std::filesystem::path PathOfUtf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

bool SamePath(const std::string& a, const std::string& b) {
    return PathOfUtf8(a).lexically_normal() == PathOfUtf8(b).lexically_normal();
}

ScratchDir::ScratchDir() : path_(MakeUniqueFolder(std::filesystem::temp_directory_path(), "ksfontmgr-")) {
    if (path_.empty()) throw std::runtime_error("cannot make a scratch folder");
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(PathOfUtf8(path_), ignored);
}

// Paths go to the system as UTF-8 (wide on Windows), never through the
// ANSI code page, so that names outside it are made as they are spelled.
std::string ScratchDir::Copy(const std::string& source, const std::string& name) const {
    const std::string target = *this / name;
    std::filesystem::copy_file(PathOfUtf8(source), PathOfUtf8(target),
                               std::filesystem::copy_options::overwrite_existing);
    return target;
}

std::string ScratchDir::Write(const std::string& name, const std::string& text) const {
    const std::string target = *this / name;
    std::ofstream(PathOfUtf8(target), std::ios::binary) << text;
    return target;
}

std::string ScratchDir::MakeFolder(const std::string& name) const {
    const std::string target = *this / name;
    std::filesystem::create_directories(PathOfUtf8(target));
    return target;
}
