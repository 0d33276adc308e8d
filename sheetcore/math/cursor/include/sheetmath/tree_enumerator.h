// The developer's editing-tree enumeration: one expression tree for every case of four
// one-letter variables, each optionally negated and followed by a factorial, joined by three
// products or sums, each case handed on to become a new equation region.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sheetcore/geometry.h"

class docDocument;
class tree;

class TreeEnumerator {
 public:
  // Takes each finished case tree (it owns it from then on).
  using CaseSink = std::function<void(TreeEnumerator& self, tree* top)>;
  // Makes a node of a kind word; null when memory runs out.
  using NodeMaker = tree* (*)(uint32_t word);

  TreeEnumerator(docDocument* doc, shpPoint insertion, CaseSink sink = {});

  // Builds one case (four minus marks, four factorial marks, four letters, three operators
  // '*' or '+'), hands it to insert_case_region and answers the interruption poll (1 when an
  // interruption was asked for). A node that cannot be made ends the case: what was built is
  // freed and nothing is inserted.
  int build_case_tree(const char* minus, const char* factorial, const char* letters, const char* ops);
  // Hands the tree on and moves the insertion point 100 units down.
  void insert_case_region(tree* top);
  // Walks every case (24 letter orders x 256 mark patterns x 8 operator choices, the last place
  // varying fastest), logging each to the file at `log_path`; stops on an interruption. The
  // number of cases built, or -1 (nothing built) when the log cannot be created.
  long enum_editing_trees_write_file(const std::string& log_path = "final_out.txt");

  docDocument* document() const { return doc_; }
  shpPoint insertion_point() const { return insertion_; }
  long failed_cases() const { return failed_; }
  void set_node_maker(NodeMaker maker) { make_node_ = maker; }

 private:
  docDocument* doc_;
  shpPoint insertion_;
  CaseSink sink_;
  NodeMaker make_node_;
  long failed_ = 0;
};
