// The Reference dialog without widgets: the worksheet to include and whether the reference is
// relative, which only a worksheet with a file can offer.
#pragma once

#include <string>

struct ReferenceModel {
  explicit ReferenceModel(bool allowed) : relative_allowed(allowed) {}
  std::string path;
  bool relative_allowed;
  bool relative = false;
  // OK: whether there is something to include, and the reference's relative flag.
  bool include_requested() const { return path.find_first_not_of(" \t") != std::string::npos; }
  bool relative_reference() const { return relative_allowed && relative; }
};
