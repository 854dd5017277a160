// SPDX-License-Identifier: MIT
#include "support/private_fontconfig.h"

namespace {

std::string WriteConfiguration(const ScratchDir& dir, const std::vector<std::string>& roots,
                               const std::string& rules) {
    std::string text = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    // Folders and rules are inserted unescaped, so they must already be valid XML.
    for (const std::string& root : roots) text += "  <dir>" + root + "</dir>\n";
    text += rules;
    text += "  <cachedir>" + dir.Path() + "/cache</cachedir>\n</fontconfig>\n";
    return dir.Write("fonts.conf", text);
}

}  // namespace

// file_ is declared before variable_, so the file is written before FONTCONFIG_FILE names it, and
// the variable's object is destroyed first.
PrivateFontconfig::PrivateFontconfig(const ScratchDir& dir, const std::vector<std::string>& roots,
                                     const std::string& rules)
    : file_(WriteConfiguration(dir, roots, rules)), variable_("FONTCONFIG_FILE", file_.c_str()) {}
