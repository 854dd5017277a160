// SPDX-License-Identifier: MIT
#include "report.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "text_table.h"
#include "utf.h"

// Collects labelled values and prints them either as one JSON object or as aligned text lines. Add
// stores fields in call order, and both outputs keep that order. Values stay JSON values until
// printing, where PlainText chooses their text form.
nlohmann::ordered_json Number(float value) {
    if (!std::isfinite(value)) return nlohmann::ordered_json(double(value));
    char text[32];
    // The shortest digits that identify the float are read back as a double, so 0.1f is reported
    // as 0.1 and not 0.10000000149. One byte is held back because to_chars writes no terminator.
    auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return nlohmann::ordered_json(std::strtod(text, nullptr));
}

std::string PlainText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "yes" : "no";
    // JSON has no infinities or NaN and dump would write null, so they are spelled out here;
    // finite numbers go on to dump.
    if (value.is_number_float()) {
        double number = value.get<double>();
        if (std::isnan(number)) return "nan";
        if (std::isinf(number)) return number > 0 ? "inf" : "-inf";
    }
    return value.dump();
}

void Report::Add(const std::string& key, const std::string& label, nlohmann::ordered_json value) {
    // JSON wants valid UTF-8; text from the command line may not be: the
    // round trip through the library's string turns bad bytes into U+FFFD.
    if (value.is_string()) value = ToUtf8(KsString(value.get<std::string>().c_str()));
    fields_.push_back({key, label, std::move(value)});
}

nlohmann::ordered_json Report::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // A key added twice keeps its first position and takes the last value, whereas the text output
    // prints both.
    for (const Field& field : fields_) object[field.key] = field.value;
    return object;
}

void Report::Print(std::ostream& out, bool json) const {
    if (json) {
        out << ToJson().dump(2) << '\n';
        return;
    }
    // Values line up two spaces after the longest label's colon: with a longest label of 8 bytes,
    // one of 4 is followed by 6 spaces.
    size_t width = 0;
    for (const Field& field : fields_) width = std::max(width, field.label.size());
    for (const Field& field : fields_)
        out << field.label << ':' << std::string(width - field.label.size() + 2, ' ')
            << Printable(PlainText(field.value)) << '\n';
}
