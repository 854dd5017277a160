// SPDX-License-Identifier: MIT
#include "pattern.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "tool_error.h"

namespace {

// fontconfig's weight numbers: regular is 80, demibold 180, bold 200. A key
// is bold or not; the cut lies halfway between medium (100) and demibold.
constexpr double kBoldFrom = 140;

struct Constant {
    const char* name;
    const char* property;
    double value;
};

// fontconfig's names for weights and slants.
constexpr Constant kConstants[] = {
    {"thin", "weight", 0},     {"extralight", "weight", 40}, {"ultralight", "weight", 40},
    {"light", "weight", 50},   {"demilight", "weight", 55},  {"semilight", "weight", 55},
    {"book", "weight", 75},    {"regular", "weight", 80},    {"normal", "weight", 80},
    {"medium", "weight", 100}, {"demibold", "weight", 180},  {"semibold", "weight", 180},
    {"bold", "weight", 200},   {"extrabold", "weight", 205}, {"ultrabold", "weight", 205},
    {"black", "weight", 210},  {"heavy", "weight", 210},     {"roman", "slant", 0},
    {"italic", "slant", 100},  {"oblique", "slant", 110},
};

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower((unsigned char)c));
    return text;
}

const Constant* FindConstant(const std::string& name) {
    std::string lower = Lower(name);
    for (const Constant& constant : kConstants)
        if (lower == constant.name) return &constant;
    return nullptr;
}

// Splits at every unescaped `separator`; escapes stay in the pieces.
std::vector<std::string> SplitUnescaped(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            pieces.back() += text.substr(i, 2);
            ++i;
        } else if (text[i] == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += text[i];
        }
    }
    return pieces;
}

std::string Unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

std::optional<double> Number(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The one value of a property; fontconfig's lists of alternatives name
// more than one key.
std::string SingleValue(const std::string& name, const std::string& values) {
    std::vector<std::string> list = SplitUnescaped(values, ',');
    if (list.size() != 1)
        throw UsageError("pattern property " + name + " has " + std::to_string(list.size()) +
                         " values; a font key takes one");
    return Unescaped(list[0]);
}

void SetSize(FontPattern& pattern, const std::string& text) {
    std::optional<double> size = Number(text);
    if (!size || *size < 0 || *size > 65535)
        throw UsageError("pattern size \"" + text + "\" is not a size in points");
    if (pattern.size && *pattern.size != *size) throw UsageError("pattern gives two sizes");
    pattern.size = size;
}

void SetFamily(FontPattern& pattern, const std::string& family) {
    if (!pattern.family.empty() && pattern.family != family) throw UsageError("pattern names two families");
    pattern.family = family;
}

// A second, different weight or slant is refused as a second size is:
// fontconfig would keep both as a list, which a key cannot hold.
void Keep(std::optional<double>& given, double value, const char* what) {
    if (given && *given != value) throw UsageError(std::string("pattern gives two ") + what);
    given = value;
}

void ApplyWeight(FontPattern& pattern, double weight) {
    Keep(pattern.weight, weight, "weights");
    pattern.bold = weight > kBoldFrom;
}
void ApplySlant(FontPattern& pattern, double slant) {
    Keep(pattern.slant, slant, "slants");
    pattern.italic = slant > 0;
}

// A value of weight or slant: a number or one of fontconfig's names for it.
double ConstantValue(const std::string& property, const std::string& value) {
    if (std::optional<double> number = Number(value)) return *number;
    const Constant* constant = FindConstant(value);
    if (!constant || property != constant->property)
        throw UsageError("pattern " + property + " \"" + value + "\" is not a " + property +
                         " (a number or a name such as " + (property == "weight" ? "bold" : "italic") + ")");
    return constant->value;
}

// "Bold Italic", "SemiBold Oblique", "Regular": the words of the weight and
// slant names.
void ApplyStyle(FontPattern& pattern, const std::string& style) {
    std::istringstream words(style);
    std::string word;
    bool any = false;
    while (words >> word) {
        any = true;
        const Constant* constant = FindConstant(word);
        if (!constant && Lower(word) != "plain")
            throw UsageError("pattern style word \"" + word +
                             "\" is not a weight or a slant (e.g. Regular, Bold, Italic, Oblique)");
        if (!constant) continue;
        if (std::string(constant->property) == "weight")
            ApplyWeight(pattern, constant->value);
        else
            ApplySlant(pattern, constant->value);
    }
    if (!any) throw UsageError("pattern style is empty");
}

// "BoldItalic", "SemiBold Oblique", "Regular": the trailing style of a
// PostScript-style name, as weight and slant names written together (case
// and spaces ignored), at most one of each. Empty when the text is not one.
std::optional<StyledName> StyleSuffix(const std::string& text) {
    std::string rest;
    for (char c : Lower(text))
        if (c != ' ') rest += c;
    if (rest.empty()) return std::nullopt;
    std::optional<double> weight, slant;
    while (!rest.empty()) {
        // The longest name first: "semibold" before a "bold" that would
        // leave "semi".
        const Constant* longest = nullptr;
        for (const Constant& constant : kConstants) {
            const size_t length = std::char_traits<char>::length(constant.name);
            if (rest.compare(0, length, constant.name) == 0 &&
                (!longest || length > std::char_traits<char>::length(longest->name)))
                longest = &constant;
        }
        if (!longest) return std::nullopt;
        std::optional<double>& given = std::string(longest->property) == "weight" ? weight : slant;
        if (given) return std::nullopt;
        given = longest->value;
        rest.erase(0, std::char_traits<char>::length(longest->name));
    }
    return StyledName{{}, weight && *weight > kBoldFrom, slant && *slant > 0};
}

// The family before the last unescaped hyphen, when style words follow it.
std::optional<StyledName> StyledFamily(const std::string& family) {
    for (size_t i = family.size(); i-- > 1;) {
        if (family[i] != '-') continue;
        if (family[i - 1] == '\\') break;
        std::optional<StyledName> styled = StyleSuffix(Unescaped(family.substr(i + 1)));
        if (styled) styled->family = Unescaped(family.substr(0, i));
        return styled;
    }
    return std::nullopt;
}

void ApplyElement(FontPattern& pattern, const std::string& element) {
    size_t equals = std::string::npos;
    for (size_t i = 0; i < element.size(); ++i) {
        if (element[i] == '\\') {
            ++i;
        } else if (element[i] == '=') {
            equals = i;
            break;
        }
    }
    if (equals == std::string::npos) {
        const Constant* constant = FindConstant(Unescaped(element));
        if (!constant)
            throw UsageError("pattern element \"" + element +
                             "\" is neither name=value nor a weight or slant name such as bold or italic");
        if (std::string(constant->property) == "weight")
            ApplyWeight(pattern, constant->value);
        else
            ApplySlant(pattern, constant->value);
        return;
    }
    std::string name = Lower(Unescaped(element.substr(0, equals)));
    std::string value = SingleValue(name, element.substr(equals + 1));
    if (name == "family")
        SetFamily(pattern, value);
    else if (name == "size")
        SetSize(pattern, value);
    else if (name == "weight")
        ApplyWeight(pattern, ConstantValue(name, value));
    else if (name == "slant")
        ApplySlant(pattern, ConstantValue(name, value));
    else if (name == "style")
        ApplyStyle(pattern, value);
    else
        throw UsageError("pattern property \"" + name +
                         "\" is not one of family, size, weight, slant, style");
}

// "DejaVu Sans-12": the size after the last unescaped '-' when a number
// follows it to the end. Any other '-' belongs to the name, so that a
// PostScript name such as "Helvetica-Bold" stays one family; if it ends in
// style words, what it means without that family is kept beside it.
void ApplyFamilyPart(FontPattern& pattern, const std::string& part) {
    std::string family = part;
    for (size_t i = part.size(); i-- > 0;) {
        if (part[i] != '-' || (i > 0 && part[i - 1] == '\\')) continue;
        std::string sizes = part.substr(i + 1);
        bool numeric = !sizes.empty();
        for (const std::string& size : SplitUnescaped(sizes, ','))
            numeric = numeric && Number(size).has_value();
        if (numeric) {
            SetSize(pattern, SingleValue("size", sizes));
            family = part.substr(0, i);
            // "Sans-12-14": fontconfig reads the size 12 and drops "-14"
            // without a word; a second size is refused instead.
            const size_t previous = family.rfind('-');
            if (previous != std::string::npos && (previous == 0 || family[previous - 1] != '\\') &&
                Number(family.substr(previous + 1)))
                throw UsageError("pattern \"" + part + "\" gives two sizes (-" + family.substr(previous + 1) +
                                 "-" + sizes + "); escape a hyphen of the name as \\-");
        }
        break;
    }
    std::vector<std::string> families = SplitUnescaped(family, ',');
    if (families.size() != 1)
        throw UsageError("pattern names " + std::to_string(families.size()) +
                         " families; a font key takes one");
    if (families[0].empty()) return;
    SetFamily(pattern, Unescaped(families[0]));
    pattern.styled = StyledFamily(families[0]);
}

}  // namespace

FontPattern ParseFontPattern(const std::string& text) {
    FontPattern pattern;
    std::vector<std::string> parts = SplitUnescaped(text, ':');
    ApplyFamilyPart(pattern, parts[0]);
    for (size_t i = 1; i < parts.size(); ++i)
        if (!parts[i].empty()) ApplyElement(pattern, parts[i]);
    if (pattern.family.empty()) throw UsageError("pattern \"" + text + "\" names no family");
    return pattern;
}
