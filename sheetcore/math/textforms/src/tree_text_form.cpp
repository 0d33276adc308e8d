#include "sheetmath/tree_text_form.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace {

// Deeper trees are refused rather than risking the stack.
constexpr int kMaxDepth = 2000;

class TextFormWriter {
 public:
  void node(const tree* n, int depth = 0);
  void matrix(const tree* first);
  bool failed() const { return failed_; }
  std::string& text() { return out_; }

 private:
  void binary(const tree* n, const char* before, const char* middle, const char* after,
              int depth);
  void power(const tree* n, int depth);
  void take_back(size_t count) { out_.resize(out_.size() - std::min(count, out_.size())); }

  std::string out_;
  bool failed_ = false;
};

bool is_plain_number(const tree* n) { return n && n->is_number(); }

// An exponent the E form can carry: a number, or the negation of one.
bool is_e_exponent(const tree* n) {
  if (is_plain_number(n)) return true;
  return n && n->kind() == nk::UMINUS && is_plain_number(n->right);
}

void TextFormWriter::binary(const tree* n, const char* before, const char* middle,
                            const char* after, int depth) {
  out_ += before;
  node(n->left, depth + 1);
  out_ += middle;
  node(n->right, depth + 1);
  out_ += after;
}

void TextFormWriter::power(const tree* n, int depth) {
  const tree* base = n->left;
  const tree* parent = n->parent;
  const int parent_kind = parent ? parent->kind() : -1;
  // Under a product the E form needs a number before it (1.5*10^3 is 1.5E+3; x*10^3 keeps
  // its power); under a division it would change the value.
  const bool in_product = parent_kind == nk::TIMES || parent_kind == nk::OPHOLDER;
  const bool context_ok =
      in_product ? parent->right == n && is_plain_number(parent->left) : parent_kind != nk::IDIVIDE;
  const bool e_form = context_ok && is_plain_number(base) &&
                      std::strcmp(base->text_or_empty(), "10") == 0 && is_e_exponent(n->right);
  node(base, depth + 1);
  if (!e_form) {
    out_ += '^';
    node(n->right, depth + 1);
    return;
  }
  if (in_product) {
    // "1.5*10" becomes "1.5" (an OPHOLDER before a number wrote no "*").
    take_back(2);
    if (!out_.empty() && out_.back() == '*') take_back(1);
  } else {
    take_back(1);  // "10" becomes "1"
  }
  out_ += 'E';
  if (n->right->kind() != nk::UMINUS) out_ += '+';
  node(n->right, depth + 1);
}

void TextFormWriter::node(const tree* n, int depth) {
  if (!n || failed_) return;
  if (depth > kMaxDepth) {
    failed_ = true;
    return;
  }
  switch (n->kind()) {
    case nk::NAME: out_ += n->text_or_empty(); break;
    case nk::PLUS: binary(n, "", "+", "", depth); break;
    case nk::UMINUS:
      out_ += '-';
      node(n->right, depth + 1);
      break;
    case nk::TIMES: binary(n, "", "*", "", depth); break;
    case nk::OPHOLDER: {
      const bool implicit = is_plain_number(n->left) && n->right && n->right->kind() == nk::POWER;
      binary(n, "", implicit ? "" : "*", "", depth);
      break;
    }
    case nk::IDIVIDE: binary(n, "", "/", "", depth); break;
    case nk::POWER: power(n, depth); break;
    case nk::AND: binary(n, "(", ") and (", ")", depth); break;
    case nk::OR: binary(n, "(", ") or (", ")", depth); break;
    case nk::XOR: binary(n, "(", ") xor (", ")", depth); break;
    case nk::NOT:
      out_ += "not(";
      node(n->right, depth + 1);
      out_ += ')';
      break;
    default: failed_ = true; break;
  }
}

void TextFormWriter::matrix(const tree* first) {
  const int rows = first->count;
  const int cols = matrix_columns(first);
  tree* start = const_cast<tree*>(first);
  for (int r = 1; r <= rows && !failed_; ++r) {
    for (int c = 1; c <= cols && !failed_; ++c) {
      node(matrix_element(start, r, c));
      if (c < cols) out_ += '\t';
      else if (r < rows) out_ += '\n';
    }
  }
}

}  // namespace

std::unique_ptr<char[]> tree_text_form(const tree* n) {
  TextFormWriter w;
  if (n && n->NTYPE() == nw::INARRAY) {
    w.matrix(n);
  } else if (n && n->kind() == nk::PARENS && n->right && n->right->NTYPE() == nw::INARRAY) {
    w.matrix(n->right);
  } else {
    w.node(n);
  }
  if (w.failed()) return nullptr;
  const std::string& text = w.text();
  auto buffer = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
  return buffer;
}
