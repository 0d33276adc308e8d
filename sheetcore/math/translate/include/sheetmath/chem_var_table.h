// The document's table of chemistry-element subtrees: equal subtrees share one generated name
// "-chem_var_<n>", n from a counter shared by the process.
#pragma once

#include <string>
#include <utility>
#include <vector>

class tree;

class ChemVarTable {
 public:
  ChemVarTable() = default;
  ~ChemVarTable();
  ChemVarTable(const ChemVarTable&) = delete;
  ChemVarTable& operator=(const ChemVarTable&) = delete;

  // The name of an equal stored subtree, or a new name stored with a copy of the subtree.
  std::string name_for_tree(const tree* node);
  // The stored subtree of a name, or null.
  const tree* tree_for_name(const std::string& name) const;

 private:
  std::vector<std::pair<tree*, std::string>> entries_;
};

// Structural equality of two trees (kinds, texts, options), iterative.
bool trees_equal(const tree* a, const tree* b);
// Restarts the process-wide counter at 0 (tests).
void reset_chem_var_counter();
