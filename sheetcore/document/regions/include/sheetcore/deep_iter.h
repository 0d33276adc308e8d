// A walk over the regions of a document in document order that looks through every region
// holding a computable shadow list into that list's regions, at any depth. The owning region
// is not handed out: its shadow regions stand in its place.
#pragma once

#include <vector>

class docDisplayableObject;
class docRegion;

class docDeepIter {
 public:
  // The walk always runs forward; the flag is kept for callers that pass it.
  explicit docDeepIter(docDisplayableObject* start, int forward = 1);
  docDeepIter(const docDeepIter&) = delete;
  docDeepIter& operator=(const docDeepIter&) = delete;

  // The next region, or null once the walk is over (and on every later call).
  docRegion* next_region();

 private:
  struct Level {
    docDisplayableObject* list;
    docDisplayableObject* current;  // null once past the last child
  };
  static Level level_over(docDisplayableObject* list);
  static docDisplayableObject* step(Level& level);
  bool position();
  bool climb();

  docDisplayableObject* current_doc_;
  std::vector<Level> stack_;
};
