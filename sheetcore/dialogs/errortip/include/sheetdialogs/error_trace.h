// The error trace: the chain of errors behind an equation's error, one step for each, with the
// equation and node where that error arose. Moving to a step marks its node with the traced
// message and puts the cursor there; closing takes the trace's marks away again and returns to
// the traced equation's error.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sheetcore/coordinate_space.h"

class docDocument;
class eqRegion;
class tree;

namespace errortrace {

struct ErrorTraceStep {
  eqRegion* region = nullptr;  // where the error arose; null when it was not found
  tree* node = nullptr;        // the node the error names in it
  // The region's current node as a path up to the root: "L" for a left child, else "R".
  std::string path;
  bool hidden = false;  // found inside a collapsed area
  bool marked = false;  // the trace marked the node (the region showed no error of its own)
};

// The path of `node` up to its root, one letter a step.
std::string path_to_root(const tree* node);
// The node the path leads to from `root`, last letter first; it stops at a missing child.
tree* follow_path(tree* root, const std::string& path);

class ErrorTrace {
 public:
  enum Move { first, previous, next, last };

  // The steps of the traced region's error; none when the region shows no error.
  ErrorTrace(docDocument& doc, eqRegion& traced);

  const std::vector<ErrorTraceStep>& steps() const { return steps_; }
  // The leading steps that were found, up to and including the first one in a collapsed area.
  int usable() const { return usable_; }
  int current() const { return current_; }
  // The traced error's message key.
  const std::string& message() const { return message_; }
  bool enabled(Move move) const;
  // Goes to a step; false when it lies in a collapsed area (the caller warns) and nothing moves.
  bool move(Move move);
  // Takes the trace's marks away and puts the cursor back on the traced error.
  void close();

  // Scrolls a worksheet box into view (set by the window side; unset: nothing scrolls).
  std::function<void(const shpBox&)> reveal;

 private:
  void build(eqRegion& traced);
  void go_to(int step);
  void show_node(eqRegion& region, tree* node);

  docDocument& doc_;
  std::vector<ErrorTraceStep> steps_;
  int usable_ = 0;
  int current_ = 0;
  std::string message_;
};

}  // namespace errortrace
