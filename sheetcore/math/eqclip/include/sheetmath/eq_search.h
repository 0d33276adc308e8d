// A place inside an equation as Find and Replace sees it: before the first cursor stop, after
// the last, or at a node (a match: a name or string leaf with the matched characters).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sheetcore/search_client.h"

class eqRegion;
class tree;

class eqSelection final : public Selection {
 public:
  enum Kind : int { BEFORE_FIRST = 0, AT_NODE = 1, AFTER_LAST = 2 };
  eqSelection(int kind, eqRegion* region, tree* begin, tree* end, int state = 0, int32_t start = -1,
              int32_t stop = -1)
      : kind_(kind), region_(region), begin_(begin), end_(end), state_(state), start_(start), end_offset_(stop) {}

  // The leaf's text when the selection is one name or string.
  int get_selected_text(std::string& out) const override;
  // A marked selection is cut; otherwise the delete key removes the node at the cursor.
  void delete_selected() override;
  bool covers_whole_region() const override;
  std::unique_ptr<Selection> clone() const override { return std::make_unique<eqSelection>(*this); }

  int kind() const { return kind_; }
  eqRegion* region() const { return region_; }
  tree* begin() const { return begin_; }
  tree* end() const { return end_; }
  int state() const { return state_; }
  // The matched characters [start, end) of the leaf's text; -1 when the whole node is meant.
  int32_t start() const { return start_; }
  int32_t end_offset() const { return end_offset_; }

 private:
  int kind_;
  eqRegion* region_;
  tree* begin_;
  tree* end_;
  int state_;
  int32_t start_;
  int32_t end_offset_;
};

// The characters of the last match made current in an equation, which a replacement without
// offsets of its own replaces; both -4 when none is pending.
struct PendingMatch {
  int32_t start = -4;
  int32_t end = -4;
};
PendingMatch pending_equation_match();
// Back to none pending (tests).
void reset_pending_equation_match();

// Whether a name or string leaf's text holds `text` under Find's rules: names whole with whole
// word, strings with white space or their quotes around the hit. The offset of the first hit,
// or -1.
int32_t equation_leaf_match(const tree* leaf, const char* text, bool match_case, bool whole_word);
