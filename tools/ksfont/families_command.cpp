// SPDX-License-Identifier: MIT
#include "families_command.h"

#include <CLI/CLI.hpp>
#include <array>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "font_set.h"
#include "font_type_names.h"
#include "ksfontmgr/fontlib.h"
#include "text_table.h"
#include "utf.h"

namespace {

// Lists the families of a font set with the file behind each of four styles, as a table or as
// JSON. Run opens the session, ReadFamilies walks the library's name list, and RowOf and StyleOf
// query the library for each entry; the printers then work from the finished rows alone. A style's
// slot number is shared by these names, the style arrays and the lookup: bit 0 means italic and
// bit 1 bold, so the order here must not change.
constexpr std::array<const char*, 4> kSlotNames = {"regular", "italic", "bold", "bold italic"};

struct StyleFile {
    std::string path;  // the file the library draws this style from
    bool synthetic;    // no file of its own: emboldened or slanted
};

struct FamilyRow {
    int index;
    std::string name;
    std::string englishName;
    EFontType type;
    std::array<StyleFile, 4> styles;
};

struct FamiliesOptions {
    FontSetOptions fonts;
    bool json = false;
};

// The lookup by index makes the style when it is missing, which is how a
// host learns which file serves it.
StyleFile StyleOf(int family, int slot) {
    KsFontKey key;
    // The slot's bits become the bold and italic requests: slot 2 asks for bold only, slot 3 for
    // both. The size of 10 is needed for the lookup but does not appear in the result.
    FontLibFindFontKey(family, 10, key, slot & 2, slot & 1, false, false);
    return {ToUtf8(key.FontFilePath()), key.IsSoftware()};
}

FamilyRow RowOf(int index, const KsString& name) {
    // The type is a placeholder until the key lookup below, and the English name stays empty when
    // the library returns -1 for it.
    FamilyRow row{index, ToUtf8(name), {}, KS_FONT_TYPE_NONE, {}};
    KsString english;
    if (FontLibFindEnglishFontName(name, english) != -1) row.englishName = ToUtf8(english);
    KsFontKey key;
    // The family's type is read from its regular style.
    FontLibFindFontKey(index, 10, key, false, false, false, false);
    row.type = key.GetType();
    for (int slot = 0; slot < 4; ++slot) row.styles[slot] = StyleOf(index, slot);
    return row;
}

std::vector<FamilyRow> ReadFamilies() {
    KsSArray<KsString> names;
    FontLibRetrieveFontFamilies(names);
    std::vector<FamilyRow> rows;
    // The position in the name list serves as the family index in later lookups, so the names must
    // not be sorted or filtered before this.
    for (uint32_t i = 0; i < names.Count(); ++i) rows.push_back(RowOf(int(i), names[int(i)]));
    return rows;
}

std::string FileCell(const StyleFile& style) {
    // The table hides the path of a synthetic style, while the JSON gives both the path and the
    // flag.
    if (style.synthetic) return "(synthetic)";
    return std::filesystem::path(style.path).filename().string();
}

void PrintText(const std::vector<FamilyRow>& families) {
    TableRow header = {"#", "family", "english name", "type"};
    // Four fixed columns and then one per slot; the rows below must be filled in the same order.
    header.insert(header.end(), kSlotNames.begin(), kSlotNames.end());
    std::vector<TableRow> rows;
    for (const FamilyRow& family : families) {
        TableRow row = {std::to_string(family.index), family.name, family.englishName,
                        FontTypeName(family.type)};
        for (const StyleFile& style : family.styles) row.push_back(FileCell(style));
        rows.push_back(row);
    }
    PrintTable(std::cout, header, rows);
}

void PrintJson(const std::vector<FamilyRow>& families, const FontSession& session) {
    // The ordered variant keeps keys as inserted, where the default nlohmann type would sort them
    // by name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const FamilyRow& family : families) {
        nlohmann::ordered_json styles = nlohmann::ordered_json::object();
        for (size_t slot = 0; slot < kSlotNames.size(); ++slot)
            styles[kSlotNames[slot]] = {{"file", family.styles[slot].path},
                                        {"synthetic", family.styles[slot].synthetic}};
        list.push_back({{"index", family.index},
                        {"name", family.name},
                        {"englishName", family.englishName},
                        {"type", int(family.type)},
                        {"typeName", FontTypeName(family.type)},
                        {"styles", styles}});
    }
    nlohmann::ordered_json document = {{"directories", session.Directories()}, {"families", list}};
    std::cout << document.dump(2) << '\n';
}

void Run(const FamiliesOptions& options) {
    // The session must be open before the families are read, and PrintJson still needs it for the
    // directories.
    FontSession session(options.fonts);
    std::vector<FamilyRow> families = ReadFamilies();
    if (options.json)
        PrintJson(families, session);
    else
        PrintText(families);
}

}  // namespace

void AddFamiliesCommand(CLI::App& app) {
    auto options = std::make_shared<FamiliesOptions>();
    CLI::App* command = app.add_subcommand("families", "List the font families of a font set");
    AddFontSetOptions(*command, options->fonts);
    command->add_flag("--json", options->json, "Print JSON instead of a table");
    command->callback([options] { Run(*options); });
}
