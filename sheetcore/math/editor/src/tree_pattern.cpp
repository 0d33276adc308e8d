// Parsing tree patterns and matching them at a node.
#include "sheetmath/tree_pattern.h"

#include <cctype>

#include "sheetcore/runtime_class.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"

namespace {

struct KindName {
  std::string_view name;
  uint32_t word;
};

// Compared in order; the last name the text starts with wins.
constexpr KindName kKindNames[] = {
    {"TIMES", nw::TIMES},         {"FACTORIAL", nw::FACTORIAL}, {"OPHOLDER", nw::OPHOLDER},
    {"PAIR", nw::PAIR},           {"PLUS", nw::PLUS},           {"MINUS", nw::MINUS},
    {"PARENS", nw::PARENS},       {"UMINUS", nw::UMINUS},       {"SQRT", nw::SQRT},
    {"POWER", nw::POWER},         {"SUBSCRIPT", nw::SUBSCRIPT}, {"SEQUENCE", nw::SEQUENCE},
    {"NAME", nw::NAME},           {"NULLO", nw::NULLO},         {"VECTORIZE", nw::VECTORIZE},
    {"DIVIDE", nw::DIVIDE},       {"IDIVIDE", nw::IDIVIDE},
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }
void skip_blanks(std::string_view& s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
}
bool take(std::string_view& s, std::string_view word) {
  if (s.substr(0, word.size()) != word) return false;
  s.remove_prefix(word.size());
  return true;
}

// Exactly one operand bit.
bool unary_word(uint32_t w) {
  const bool l = (w & HAS_LEFT_OPERAND) != 0, r = (w & HAS_RIGHT_OPERAND) != 0;
  return l != r;
}
bool unary_node(const tree* t) { return t != nullptr && unary_word(t->type); }
bool binary_node(const tree* t) {
  return t != nullptr && (t->type & HAS_LEFT_OPERAND) != 0 && (t->type & HAS_RIGHT_OPERAND) != 0;
}
// The only operand of a unary node: the right one of a prefix node, the left of a postfix one.
const tree* only_operand(const tree* t) { return (t->type & HAS_RIGHT_OPERAND) != 0 ? t->right : t->left; }

}  // namespace

uint32_t pattern_kind_word(std::string_view name) {
  for (const KindName& k : kKindNames)
    if (k.name == name) return k.word;
  return 0;
}

bool same_pattern_text(std::string_view a, std::string_view b) { return a == b; }

bool PatternNode::fits(const tree* node) const {
  if (node == nullptr) return false;
  const uint32_t t = node->NTYPE();
  if (!wildcard) {
    if (kind_count > 0) {
      bool any = false;
      for (int i = 0; i < kind_count && !any; ++i) any = kinds[i] == t;
      if (!any) return false;
    } else if (kind != t) {
      return false;
    }
  }
  const tree* p = node->parent;
  if (parent == nullptr || p == nullptr || unary_node(p)) return true;
  const bool same_as_parent = t == p->NTYPE();
  if (p->left == node) return parent->left == this || (repeat_left && same_as_parent);
  if (p->right == node) return parent->right == this || (repeat_right && same_as_parent);
  return false;
}

bool PatternNode::matches(const tree* node) const {
  if (!fits(node)) return false;
  if (binary_node(node)) {
    if (right != nullptr && !right->matches(node->right) && !(repeat_right && matches(node->right))) return false;
    if (left != nullptr && !left->matches(node->left) && !(repeat_left && matches(node->left))) return false;
    return true;
  }
  if (unary_node(node)) return left == nullptr || left->matches(only_operand(node));
  return true;
}

TreePattern::TreePattern(std::string_view text, tree** root_parent, tree** matched_root, int* root_is_left)
    : root_parent_(root_parent), matched_root_(matched_root), root_is_left_(root_is_left) {
  root_ = parse_element(text, nullptr);
  if (root_ != nullptr) root_->parent = nullptr;
  if (cursor_ == nullptr) well_formed_ = false;
}

PatternNode* TreePattern::make_node() {
  nodes_.push_back(std::make_unique<PatternNode>());
  return nodes_.back().get();
}

bool TreePattern::read_kind(std::string_view& text, PatternNode* e) {
  if (take(text, "rl")) e->repeat_left = true;
  if (take(text, "rr")) e->repeat_right = true;
  if (take(text, "or(")) {
    while (!text.empty() && text.front() != ')') {
      skip_blanks(text);
      size_t n = 0;
      while (n < text.size() && std::isalpha(static_cast<unsigned char>(text[n]))) ++n;
      const uint32_t w = pattern_kind_word(text.substr(0, n));
      text.remove_prefix(n);
      if (w != 0 && e->kind_count < static_cast<int>(e->kinds.size())) e->kinds[e->kind_count++] = w;
      skip_blanks(text);
      if (!text.empty() && text.front() == ',') text.remove_prefix(1);
      else if (n == 0 && (text.empty() || text.front() != ')')) break;  // stray character
    }
    if (!take(text, ")")) {
      well_formed_ = false;
      ts_assert_failed("kind list closed", __FILE__, __LINE__);
    }
    if (e->kind_count > 0) e->kind = e->kinds[0];
    return true;
  }
  size_t n = 0;
  while (n < text.size() && std::isalpha(static_cast<unsigned char>(text[n]))) ++n;
  const std::string_view run = text.substr(0, n);
  text.remove_prefix(n);
  if (run.substr(0, 4) == "expr") {
    e->wildcard = true;
    return true;
  }
  for (const KindName& k : kKindNames)
    if (run.substr(0, k.name.size()) == k.name) e->kind = k.word;
  return e->kind != 0;
}

PatternNode* TreePattern::parse_element(std::string_view& text, PatternNode* parent) {
  skip_blanks(text);
  if (text.empty()) return nullptr;
  PatternNode* e = make_node();
  e->parent = parent;
  if (take(text, "|")) {
    cursor_ = e;
    e->cursor_before = true;
  }
  if (take(text, "(")) {
    skip_blanks(text);
    read_kind(text, e);
    skip_blanks(text);
    e->left = parse_element(text, e);
    skip_blanks(text);
    const bool unary = unary_word(e->kind) && e->kind != nw::NULLO;
    if (!(unary && !text.empty() && text.front() == ')')) {
      e->right = parse_element(text, e);
      skip_blanks(text);
    }
    if (!take(text, ")")) {
      well_formed_ = false;
      ts_assert_failed("pattern element closed by )", __FILE__, __LINE__);
    }
  } else {
    read_kind(text, e);
  }
  if (take(text, "|")) {
    cursor_ = e;
    e->cursor_before = false;
  }
  return e;
}

int TreePattern::match_at(tree* node) {
  if (cursor_ == nullptr || root_ == nullptr || node == nullptr) return 0;
  const int32_t want = cursor_->cursor_before ? POS_LEFT_END : POS_RIGHT_END;
  if (node->getPos() != want) return 0;
  const PatternNode* e = cursor_;
  tree* n = node;
  while (e->parent != nullptr) {
    if (!e->fits(n)) return 0;
    tree* m = n->parent;
    if (m == nullptr) return 0;
    const bool absorb = (e->repeat_left || e->repeat_right) && n->NTYPE() == m->NTYPE();
    if (!absorb) e = e->parent;
    n = m;
  }
  if (matched_root_ != nullptr) *matched_root_ = n;
  if (root_parent_ != nullptr) *root_parent_ = n->parent;
  if (root_is_left_ != nullptr) *root_is_left_ = n->parent != nullptr && n->parent->left == n ? 1 : 0;
  return root_->matches(n) ? 1 : 0;
}

int TreePattern::match_at_cursor(eqRegion& region) { return match_at(region.getCurrentNode()); }
