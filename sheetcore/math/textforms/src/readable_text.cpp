#include "sheetmath/readable_text.h"

#include <string>

#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace {

// Deeper trees are refused rather than risking the stack.
constexpr int kMaxReadableDepth = 2000;

struct Infix {
  int kind;
  const char* sign;
  bool grouped = false;  // compound operands in parentheses
};
// Operators written between their operands.
constexpr Infix kInfix[] = {
    {nk::PLUS, " + "},      {nk::MINUS, " - "},      {nk::TIMES, "*"},         {nk::OPHOLDER, "*"},
    {nk::DEFINE, " := "},   {nk::GLOBEQ, " ≡ "},     {nk::COMPUTE, " = "},     {nk::EQUALS, " = "},
    {nk::NOTEQUALS, " ≠ "}, {nk::GTHAN, " > "},      {nk::LTHAN, " < "},       {nk::GTEQ, " ≥ "},
    {nk::LTEQ, " ≤ "},      {nk::SEQUENCE, ", "},    {nk::RANGE, ".."},        {nk::AND, " and "},
    {nk::OR, " or "},       {nk::XOR, " xor "},      {nk::LOCAL_ASSIGN, " ← "},
    {nk::DIVIDE, "/", true}, {nk::IDIVIDE, "/", true}, {nk::POWER, "^", true},
};

// Operands that need parentheses beside a product, a quotient or a power.
bool compound(const tree* t) {
  if (t == nullptr) return false;
  switch (t->kind()) {
    case nk::PLUS:
    case nk::MINUS:
    case nk::TIMES:
    case nk::OPHOLDER:
    case nk::DIVIDE:
    case nk::IDIVIDE:
    case nk::UMINUS:
    case nk::POWER: return true;
    default: return false;
  }
}

class ReadableWriter {
 public:
  bool failed() const { return failed_; }
  std::string& text() { return out_; }

  void node(const tree* t, int depth = 0) {
    if (t == nullptr || failed_) return;
    if (depth > kMaxReadableDepth) {
      failed_ = true;
      return;
    }
    const int d = depth + 1;
    for (const Infix& op : kInfix)
      if (t->kind() == op.kind) {
        operand(t->left, d, op.grouped);
        out_ += op.sign;
        operand(t->right, d, op.grouped);
        return;
      }
    switch (t->kind()) {
      case nk::NULLO: break;  // a placeholder shows nothing
      case nk::NAME: out_ += t->text_or_empty(); break;
      case nk::STRING: out_ += '"' + std::string(t->text_or_empty()) + '"'; break;
      case nk::EROOT:
      case nk::SERROR:
      case nk::NERROR: node(t->left != nullptr ? t->left : t->right, d); break;
      case nk::PARENS:
        if (t->right != nullptr && t->right->NTYPE() == nw::INARRAY) {
          matrix(t->right, d);
          break;
        }
        enclosed("(", t->right, ")", d);
        break;
      case nk::PAIR:  // a function and its parenthesised arguments
        node(t->left, d);
        node(t->right, d);
        break;
      case nk::UMINUS:
        out_ += '-';
        grouped(t->right, d);
        break;
      case nk::NOT:
        out_ += "not ";
        grouped(t->right, d);
        break;
      case nk::SUBSCRIPT:
        node(t->left, d);
        enclosed("[", t->right, "]", d);
        break;
      case nk::SQRT: enclosed("√(", t->right, ")", d); break;
      case nk::ABSVAL: enclosed("|", t->right, "|", d); break;
      case nk::FACTORIAL:
        grouped(t->left, d);
        out_ += '!';
        break;
      case nk::ODISP:  // an answer and its unit
      case nk::OVALUE:
        node(t->left, d);
        if (t->right != nullptr && t->right->kind() != nk::NULLO) {
          out_ += ' ';
          node(t->right, d);
        }
        break;
      default:
        if (t->NTYPE() == nw::INARRAY) {
          matrix(t, d);
          break;
        }
        failed_ = true;
    }
  }

 private:
  void enclosed(const char* open, const tree* t, const char* close, int depth) {
    out_ += open;
    node(t, depth);
    out_ += close;
  }
  void grouped(const tree* t, int depth) {
    if (compound(t))
      enclosed("(", t, ")", depth);
    else
      node(t, depth);
  }
  void operand(const tree* t, int depth, bool group) {
    if (group)
      grouped(t, depth);
    else
      node(t, depth);
  }

  void matrix(const tree* first, int depth) {
    const int rows = first->count, cols = matrix_columns(first);
    tree* start = const_cast<tree*>(first);
    out_ += '[';
    for (int r = 1; r <= rows && !failed_; ++r) {
      for (int c = 1; c <= cols && !failed_; ++c) {
        node(matrix_element(start, r, c), depth);
        if (c < cols) out_ += ", ";
      }
      if (r < rows) out_ += "; ";
    }
    out_ += ']';
  }

  std::string out_;
  bool failed_ = false;
};

}  // namespace

std::string readable_text(const tree* node) {
  ReadableWriter w;
  w.node(node);
  return w.failed() ? std::string() : w.text();
}
