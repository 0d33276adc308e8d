// The outcome of a format page's check, as the pages and the sheet hand it on.
#pragma once

#include <string>
#include <utility>

// True when the check found no problem; else false, with the problem given to `message` when
// one is asked for.
inline bool page_check_passes(std::string problem, std::string* message) {
  if (problem.empty()) return true;
  if (message != nullptr) *message = std::move(problem);
  return false;
}
