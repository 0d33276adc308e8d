// A worksheet file opened as tsrysheet opens it (the framework document holding the file), its
// pages divided as printing divides them, and the bounds every opened worksheet must keep.
// Shared by the damaged-file tests and the fuzz target over the open path.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CTessaryDoc;

namespace tsrysheet::testing {

struct OpenOutcome {
  bool opened = false;
  std::vector<std::string> messages;  // the message boxes shown, in order
  size_t regions = 0;
  size_t pages = 0;
  bool pages_cut_short = false;
  bool boxes_in_space = true;  // every region's box within the worksheet's coordinate space
  std::string lines;           // with `calculate`: the result lines tsrysheet prints
};

// One framework document as tsrysheet makes it, opening file after file (its engine, with
// `calculate`, starts once; each open calculates).
class SheetProbe {
 public:
  explicit SheetProbe(bool calculate);
  ~SheetProbe();
  SheetProbe(const SheetProbe&) = delete;
  SheetProbe& operator=(const SheetProbe&) = delete;
  OpenOutcome open(const std::string& path);

 private:
  bool calculate_;
  std::unique_ptr<CTessaryDoc> sheet_;
};

// One open by a probe of its own.
OpenOutcome open_and_probe(const std::string& path, bool calculate);

// What an outcome breaks of the bounds: empty when it keeps them. A refusal must say why.
std::string broken_bounds(const OpenOutcome& outcome);

}  // namespace tsrysheet::testing
