// One worksheet file opened, dumped and closed: the text of its test dump, or the line that
// says what went wrong (the call itself never fails).
#pragma once

#include <cstdint>
#include <string>

namespace tsrytest {

// The worksheet path and dump options of an argument: the path runs to the first ".tsd"
// (matched with letter case); the character after it separates the options that follow.
// Without ".tsd" the whole argument is the path.
void split_quick_test_argument(const std::string& argument, std::string& path, std::string& options);

// The name of a floating-point exception code ("singularity" for a division by zero).
std::string fp_exception_code_text(uint32_t code);

// QuickTestFile: the dump of the worksheet the argument names, with its options.
std::string quick_test_file(const std::string& argument);

}  // namespace tsrytest
