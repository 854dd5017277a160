// SPDX-License-Identifier: MIT
// Checks of option values that word their refusals as ksfont does, and
// CLI11's other parse errors in the same words.
#ifndef KSFONT_OPTION_CHECKS_H
#define KSFONT_OPTION_CHECKS_H

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

// A whole number from `low` to `high`: "abc" is no number, 1.5 no whole one.
CLI::Validator WholeNumberIn(long low, long high);
// A number from `low` to `high`.
CLI::Validator NumberIn(double low, double high);
// One of `words`.
CLI::Validator OneOf(const std::vector<std::string>& words);

// One line for a command line that CLI11 refused.
std::string UsageMessage(const CLI::ParseError& error);

#endif
