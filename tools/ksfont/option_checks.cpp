// SPDX-License-Identifier: MIT
#include "option_checks.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// Builds CLI11 validators whose refusals quote the value and state what is accepted, and rewords
// CLI11's own parse errors to match. Each validator returns an empty string to accept a value and
// a message to refuse it. CLI11 wraps that message in a ConversionError or ValidationError of its
// own, which UsageMessage later shortens by exception type.
std::string Quoted(const std::string& value) { return "\"" + value + "\""; }

template <typename T>
std::string Text(T value) {
    // For a double, to_string writes six decimals, so 0.5 arrives as "0.500000" and leaves as
    // "0.5", and 12.0 loses its point too. Whole numbers have no point and keep their zeros: 100
    // stays "100".
    std::string text = std::to_string(value);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

// The text after CLI11's "...: " in a message that ends with the argument.
std::string AfterColon(const std::string& message) {
    const size_t colon = message.find(": ");
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

}  // namespace

CLI::Validator WholeNumberIn(long low, long high) {
    return CLI::Validator(
        [low, high](std::string& value) -> std::string {
            const std::string range = " (give a whole number from " + Text(low) + " to " + Text(high) + ")";
            // strtol sets errno on overflow but never clears it, so an older ERANGE would refuse a
            // good value.
            errno = 0;
            char* end = nullptr;
            const long number = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0') {
                // A second reading only picks the wording: "1.5" is a number but not a whole one,
                // "abc" is neither.
                const double real = std::strtod(value.c_str(), &end);
                if (!value.empty() && *end == '\0' && std::isfinite(real))
                    return Quoted(value) + " is not a whole number" + range;
                return Quoted(value) + " is not a number" + range;
            }
            // On overflow strtol returns the nearest long, which could still lie within wide
            // bounds, so errno is tested as well.
            if (errno == ERANGE || number < low || number > high)
                return Quoted(value) + " is out of range" + range;
            return {};
        },
        "INT in [" + Text(low) + " - " + Text(high) + "]");
}

CLI::Validator NumberIn(double low, double high) {
    return CLI::Validator(
        [low, high](std::string& value) -> std::string {
            const std::string range = " (give a number from " + Text(low) + " to " + Text(high) + ")";
            char* end = nullptr;
            const double number = std::strtod(value.c_str(), &end);
            // strtod accepts "nan", and both range comparisons are false for it, so it must be
            // refused here.
            if (value.empty() || *end != '\0' || std::isnan(number))
                return Quoted(value) + " is not a number" + range;
            if (number < low || number > high) return Quoted(value) + " is out of range" + range;
            return {};
        },
        "FLOAT in [" + Text(low) + " - " + Text(high) + "]");
}

CLI::Validator OneOf(const std::vector<std::string>& words) {
    std::string list, braced;
    for (const std::string& word : words) {
        list += (list.empty() ? "" : ", ") + word;
        braced += (braced.empty() ? "{" : ",") + word;
    }
    // The lambda holds copies of the words and the list because the validator outlives this call.
    return CLI::Validator(
        [words, list](std::string& value) -> std::string {
            for (const std::string& word : words)
                if (value == word) return {};
            return Quoted(value) + " is not one of " + list;
        },
        braced + "}");
}

std::string UsageMessage(const CLI::ParseError& error) {
    const std::string message = error.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        const std::string extra = AfterColon(message);
        return (extra.rfind('-', 0) == 0 ? "unknown option: " : "unexpected argument: ") + extra;
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        // Keeps what precedes the colon, normally the option's name: "--text: ..." becomes "--text
        // needs a value".
        const size_t colon = message.find(':');
        return (colon == std::string::npos ? message : message.substr(0, colon)) + " needs a value";
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error)) return "bad value: " + AfterColon(message);
    // CLI11's sentences start with a capital; a name such as NAME stays.
    if (message.size() > 1 && message[0] >= 'A' && message[0] <= 'Z' && message[1] >= 'a' &&
        message[1] <= 'z')
        return char(message[0] - 'A' + 'a') + message.substr(1);
    return message;
}
