// The walk's depth guard: elements nested deeper than the reader's limit are not read, and the
// first such element is reported.
#pragma once

#include <string>

#include "htmlimport/html_reader.h"

struct HTMLReader::DepthScope {
  explicit DepthScope(HTMLReader& r) : reader(r) { ++reader.depth_; }
  ~DepthScope() { --reader.depth_; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;
  // False (reported once) when the walk is already as deep as it goes.
  bool ok() {
    if (reader.depth_ <= kMaxDepth) return true;
    if (!reader.depth_reported_) {
      reader.depth_reported_ = true;
      reader.note("The page is nested more than " + std::to_string(kMaxDepth) +
                  " elements deep; what lies deeper was not read.");
    }
    return false;
  }
  HTMLReader& reader;
};
