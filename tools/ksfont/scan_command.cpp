// SPDX-License-Identifier: MIT
#include "scan_command.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "folder_walk.h"
#include "font_type_names.h"
#include "ksfontmgr/font_scan.h"
#include "ksfontmgr/fontlib.h"
#include "text_table.h"
#include "tool_error.h"
#include "utf.h"

namespace fs = std::filesystem;

namespace {

// Expands the paths on the command line into candidate files, has the library scan each one, and
// reports every face it returns as a text line or a JSON entry. Candidates finishes before the
// first scan, so a bad path stops the command before any face is printed. Run then creates the
// font manager, scans file by file and deletes the manager. Text goes out as each file is done,
// while JSON is gathered and written once at the end, with a count per result.
constexpr std::array<const char*, 4> kSlotNames = {"regular", "italic", "bold", "bold italic"};

// Filled by CLI11 while it parses the command line, then read by Run in the callback.
struct ScanOptions {
    std::vector<std::string> paths;
    bool recursive = false;
    bool json = false;
};

// A folder stands for its files, as a font folder is scanned: sorted, not
// descended into unless asked (then folder by folder in the library's walk
// order). A path that is no folder is a candidate as it stands, whatever it
// is, once it exists and, when it is a file, can be read.
std::vector<std::string> Candidates(const ScanOptions& options) {
    std::vector<std::string> candidates;
    for (const std::string& path : options.paths) {
        std::error_code error;
        // The error_code form does not throw: a path that cannot be examined gets a status that
        // exists() denies, so it ends in the ToolError below. Links are followed, so a link to a
        // folder counts as a folder.
        const fs::file_status status = fs::status(path, error);
        if (!fs::exists(status)) throw ToolError("no such file or folder: " + path);
        if (!fs::is_directory(status)) {
            // Only a regular file is opened: a pipe could block the probe.
            if (fs::is_regular_file(status) && !std::ifstream(path, std::ios::binary))
                throw ToolError("cannot read " + path + ": " + std::strerror(errno));
            // Nothing removes duplicates: a path given twice, or given along with its folder, is
            // scanned and counted twice.
            candidates.push_back(path);
            continue;
        }
        // Without --recursive the list holds just the folder itself, so one loop serves both
        // cases.
        const std::vector<std::string> folders = options.recursive ? FolderTree(path) : std::vector{path};
        for (const std::string& folder : folders) {
            const std::vector<std::string> files = ListFolder(folder).files;
            // Files found in a folder are not probed for reading here, unlike a file named on the
            // command line.
            candidates.insert(candidates.end(), files.begin(), files.end());
        }
    }
    return candidates;
}

// One face as a JSON object, its keys in the order they are added. The family, names, style and
// type are there for a taken face alone, so a reader must check "result" first.
nlohmann::ordered_json FaceJson(const std::string& path, const KsScannedFace& face) {
    nlohmann::ordered_json entry = {{"file", path},
                                    {"face", face.FaceIndex},
                                    {"result", FontLibScanResultName(face.Result)},
                                    {"format", ToUtf8(face.Format)}};
    if (face.Result == EFontScanResult::Taken) {
        entry["family"] = ToUtf8(face.FamilyName);
        entry["englishName"] = ToUtf8(face.EnglishName);
        // The remainder keeps the index inside the four names whatever the slot holds: slot 2
        // gives "bold", and 5 would give "italic".
        entry["style"] = kSlotNames[size_t(face.StyleSlot) % kSlotNames.size()];
        entry["type"] = FontTypeName(face.Type);
    }
    return entry;
}

// One face as text, such as `a.ttc#1: taken: "Name" bold, ` and the type. The "#1" is left out
// when the file has a single face. Names go in raw, so the caller has to pass the line through
// Printable.
std::string FaceLine(const std::string& path, const KsScannedFace& face, bool oneFace) {
    std::string line = path + (oneFace ? "" : "#" + std::to_string(face.FaceIndex)) + ": ";
    if (face.Result == EFontScanResult::Taken) {
        line += "taken: \"" + ToUtf8(face.FamilyName) + "\" " + kSlotNames[size_t(face.StyleSlot) % 4] +
                ", " + FontTypeName(face.Type);
    } else {
        line += "refused: " + std::string(FontLibScanResultName(face.Result));
    }
    // The format is added for refused faces too, as long as the scan filled it in.
    if (!face.Format.IsEmpty()) line += " (" + ToUtf8(face.Format) + ")";
    return line;
}

void Run(const ScanOptions& options) {
    const std::vector<std::string> candidates = Candidates(options);
    // A manager gives registration its language; nothing is loaded into it.
    FontLibCreateFontMgr(KsFontMgrInitializationData());
    // Made an array explicitly: a default JSON value is null, and a scan without faces should
    // print [].
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    // The map sorts by result name, which sets the order of the summary. Text mode counts as well
    // but does not print the counts.
    std::map<std::string, int> counts;
    for (const std::string& path : candidates) {
        // A new array for each file, so no face of the previous file can be reported under this
        // path. A file that yields no faces appears in neither form of the output.
        KsSArray<KsScannedFace> faces;
        FontLibScanFontFile(KsString(path.c_str()), faces);
        for (const KsScannedFace& face : faces) {
            ++counts[FontLibScanResultName(face.Result)];
            if (options.json)
                files.push_back(FaceJson(path, face));
            else
                std::cout << Printable(FaceLine(path, face, faces.Count() == 1)) << '\n';
        }
    }
    FontLibDeleteFontMgr();
    if (options.json) {
        // An explicit object for the same reason as the array above: with no counts it prints as
        // {}.
        nlohmann::ordered_json summary = nlohmann::ordered_json::object();
        for (const auto& [result, count] : counts) summary[result] = count;
        std::cout << nlohmann::ordered_json{{"faces", files}, {"summary", summary}}.dump(2) << '\n';
    }
}

}  // namespace

void AddScanCommand(CLI::App& app) {
    // Shared because the options must outlive this function: CLI11 keeps references to the fields
    // and fills them on parsing, and the callback's copy of the pointer keeps them alive until
    // then.
    auto options = std::make_shared<ScanOptions>();
    CLI::App* command = app.add_subcommand(
        "scan", "Show what registration makes of font files, face by face, or why it refuses them");
    command->add_option("PATH", options->paths, "Font file or folder (its files, as loading scans a folder)")
        ->required();
    command->add_flag("--recursive", options->recursive, "Also the files of every folder below a folder");
    command->add_flag("--json", options->json, "Print JSON instead of one line per face");
    command->callback([options] { Run(*options); });
}
