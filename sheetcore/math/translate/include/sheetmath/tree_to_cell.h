// An equation's tree as an engine request: lists, identifiers, numbers and strings, every list
// and identifier tagged with the number of the node it came from (NodeHandleTable), malformed
// constructs as compile-error lists that blame their node.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

class tree;
class NodeHandleTable;
class ChemVarTable;

// What the translation takes from the document and the region.
struct TranslationSettings {
  uint32_t engine_version = 10;     // below 10: the dialect of engine version 9
  bool stability = false;           // the document's check_stability option
  bool assume_positive = false;
  NodeHandleTable* handles = nullptr;  // without a table every tag is 0
  ChemVarTable* chemistry = nullptr;
  Anyval* region_component = nullptr;  // the region's face for notifications
};

class TreeToCellTranslator {
 public:
  // Translates `root` at once. Null when memory is exhausted. The translator lives in memory
  // the collector scans; destroy it with Release.
  static TreeToCellTranslator* make(ItsAllocator* gc, tree* root, const TranslationSettings& settings,
                                    int symbolic_depth, bool content_mode);
  TreeToCellTranslator(const TreeToCellTranslator&) = delete;
  TreeToCellTranslator& operator=(const TreeToCellTranslator&) = delete;

  // An evaluation request (kind 2) whose payload is the translation; the result is cleared.
  ceComputeRequest* GetRequest();
  // The translation (the error that replaced it, when there was one).
  Anyval* result() const { return result_; }
  void Release();

  Anyval* translate_node(tree* node);

 private:
  TreeToCellTranslator(ItsAllocator* gc, tree* root, const TranslationSettings& settings,
                       int symbolic_depth, bool content_mode);
  ~TreeToCellTranslator() = default;
  friend struct TranslatorAccess;

  ItsAllocator* gc_;
  Anyval* error_ = nullptr;
  tree* current_ = nullptr;
  int nesting_ = 0;  // translate_node calls under way
  int symbolic_depth_;
  TranslationSettings settings_;
  tree* root_;
  Anyval* result_ = nullptr;
  bool content_mode_;
};

// The location tag of a node under the settings (0 for null or without a table).
int32_t node_tag(const TranslationSettings& settings, const tree* node);
