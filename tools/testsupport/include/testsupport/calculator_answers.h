// Runs the request-script calculator on requests (one a line) and collects what it prints.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace ts::testing {

// The lines "K: VALUE" that `program` prints for the script made of `requests`, by K; empty when
// the script cannot be written or the program not started.
std::map<int, std::string> calculator_answers(const std::string& program, const std::vector<std::string>& requests);

}  // namespace ts::testing
