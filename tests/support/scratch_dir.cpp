// SPDX-License-Identifier: MIT
#include "support/scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/unique_folder.h"

ScratchDir::ScratchDir() : path_(MakeUniqueFolder(std::filesystem::temp_directory_path(), "ksfontmgr-")) {
    if (path_.empty()) throw std::runtime_error("cannot make a scratch folder");
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::Copy(const std::string& source, const std::string& name) const {
    const std::string target = *this / name;
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
    return target;
}

std::string ScratchDir::Write(const std::string& name, const std::string& text) const {
    const std::string target = *this / name;
    std::ofstream(target, std::ios::binary) << text;
    return target;
}

std::string ScratchDir::MakeFolder(const std::string& name) const {
    const std::string target = *this / name;
    std::filesystem::create_directories(target);
    return target;
}
