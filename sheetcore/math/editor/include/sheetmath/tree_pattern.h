// Small text patterns over expression trees, anchored at the node the cursor stands on:
// " (OPHOLDER NAME| (FACTORIAL NAME)) " describes a placeholder operator whose left operand is a
// name with the cursor after it and whose right operand is the factorial of a name.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class tree;
class eqRegion;

// One element of a parsed pattern.
struct PatternNode {
  uint32_t kind = 0;                 // required type word (first of a kind list)
  std::array<uint32_t, 10> kinds{};  // alternatives of or(...)
  int kind_count = 0;
  PatternNode* parent = nullptr;
  PatternNode* left = nullptr;
  PatternNode* right = nullptr;
  bool wildcard = false;
  bool cursor_before = false;
  bool repeat_left = false;
  bool repeat_right = false;

  // The node test: type and side of one node.
  bool fits(const tree* node) const;
  // The subtree test.
  bool matches(const tree* node) const;
};

class TreePattern {
 public:
  // Parses the text; the result slots (any may be null) are written by a match that reaches the
  // pattern's root.
  TreePattern(std::string_view text, tree** root_parent = nullptr, tree** matched_root = nullptr,
              int* root_is_left = nullptr);
  // 1 when the pattern matches with its cursor element on the node.
  int match_at(tree* node);
  int match_at_cursor(eqRegion& region);

  const PatternNode* root() const { return root_; }
  const PatternNode* cursor_element() const { return cursor_; }
  // Whether the text parsed without a fault (a missing ")" or no cursor mark).
  bool well_formed() const { return well_formed_; }

 private:
  PatternNode* parse_element(std::string_view& text, PatternNode* parent);
  PatternNode* make_node();
  bool read_kind(std::string_view& text, PatternNode* e);

  std::vector<std::unique_ptr<PatternNode>> nodes_;
  PatternNode* root_ = nullptr;
  PatternNode* cursor_ = nullptr;
  bool well_formed_ = true;
  tree** root_parent_;
  tree** matched_root_;
  int* root_is_left_;
};

// Byte-wise equality of two pattern texts.
bool same_pattern_text(std::string_view a, std::string_view b);
// The type word of a kind name ("TIMES", "NULLO" ...); 0 for an unknown name.
uint32_t pattern_kind_word(std::string_view name);
