// SPDX-License-Identifier: MIT
// Labelled results of one command, printed as aligned text or as JSON.
#ifndef KSFONT_REPORT_H
#define KSFONT_REPORT_H

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// A float as the shortest decimal that reads back as the same float, so
// that 0.1f shows as 0.1 in both forms.
nlohmann::ordered_json Number(float value);

class Report {
public:
    // `key` names the value in JSON, `label` in text.
    void Add(const std::string& key, const std::string& label, nlohmann::ordered_json value);
    void Print(std::ostream& out, bool json) const;
    nlohmann::ordered_json ToJson() const;

private:
    struct Field {
        std::string key;
        std::string label;
        nlohmann::ordered_json value;
    };
    std::vector<Field> fields_;
};

// Text of one value as Report prints it: strings bare, booleans yes/no.
std::string PlainText(const nlohmann::ordered_json& value);

#endif
