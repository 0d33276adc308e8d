// The writer of the legacy text form: each node as the keys that type it, operands in reading
// order, parentheses where the editor would regroup, kind codes for what has no key.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "names/local_names.h"
#include "records/record_io.h"
#include "sheetmath/cell_to_tree.h"
#include "sheetmath/eq_insert.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/legacy_eq_form.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/op_behavior.h"
#include "sheetmath/tree.h"

namespace legacy_eq_writer {

// The three bytes above 0x7F of the operator symbols.
constexpr char kEqualsByte[] = "\xF7";
constexpr char kGreaterEqualByte[] = "\xF2";
constexpr char kLessEqualByte[] = "\xF3";
constexpr uint32_t kIntegralWithMarks = 0xF925;
constexpr uint32_t kPlainBind = 0xC19F;

struct Writer {
  TSRY_FILE* file;
  bool reparse;
  int& length;
  const tree* top_math = nullptr;

  bool text(const std::string& s) { return addtorec(file, s.c_str(), length) != 0; }
  bool ch(char c) { return text(std::string(1, c)); }
  bool code(int kind) { return text("{" + std::to_string(kind) + "}" + kLegacyKindCodeMark); }
  bool node(const tree* t);
  bool in_parens(const tree* t) { return ch('(') && node(t) && ch(')'); }
  // An operand of an operator that delimits its operands: in parentheses, which the reader takes
  // off again. A parenthesis left open there ends with the operand (a fraction's bar closes it),
  // so it is written closed: left open it would take in the closing one.
  bool delimited_operand(const tree* t) {
    if (t != nullptr && t->kind() == nk::PARENS && (t->type & STICKY_MASK) == STICKY_OPEN &&
        (t->right == nullptr || t->right->kind() != nk::INARRAY))
      return ch('(') && in_parens(t->right) && ch(')');
    return in_parens(t);
  }
  bool binary(const tree* t, const std::string& symbol, bool sticky) {
    if ((t->type & STICKY_MASK) != 0) return delimited_operand(t->left) && text(symbol) && delimited_operand(t->right);
    // Sticky by nature without its bits (built by a translation): an operand that is neither
    // a leaf nor a parenthesis gets the parentheses of the editor's own form (the reader takes
    // one pair off again).
    if (sticky) return delimited(t->left) && text(symbol) && delimited(t->right);
    return operand(t, t->left, false) && text(symbol) && operand(t, t->right, true);
  }
  // A symbolic evaluation evaluated numerically: this generation keeps no answer slot between
  // the two (the reader would take the numeric one's for it), so it is written as before its
  // first calculation, without one; calculating puts the slot back.
  bool symbolic_without_answer(const tree* t);
  bool delimited(const tree* t) {
    const bool plain = t == nullptr || (t->type & (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) == 0 ||
                       t->kind() == nk::PARENS;
    return plain ? node(t) : in_parens(t);
  }
  // An operand the editor would regroup when typed (a - (b - c) built without its parenthesis,
  // as translations build it) is written in parentheses, which keeps its value.
  bool operand(const tree* op, const tree* t, bool right);
  bool name(const tree* t);
  bool string_leaf(const tree* t);
  bool matrix(const tree* t);
  bool registered(const tree* t);
};

// Sticky by its group bits, or by nature: a tree built by a translation carries no group bits,
// and the reader gives every operator sticky by nature its bits back.
bool sticky(const tree* t) { return (t->type & STICKY_MASK) != 0 || is_op_sticky(t->type) != 0; }
bool left_open(const tree* t) { return (t->type & STICKY_MASK) == STICKY_OPEN; }
bool is_kind(const tree* t, int kind) { return t != nullptr && t->kind() == kind; }
// The node or the parenthesis holding it is of the kind.
bool is_or_holds(const tree* t, int kind) {
  return is_kind(t, kind) || (is_kind(t, nk::PARENS) && is_kind(t->right, kind));
}

// A brace text can hold any character but the closing brace and the record's line end.
// (The reader keeps 255 characters of one, the style number and its colon among them.)
bool fits_braces(const std::string& s) { return s.size() <= 240 && s.find_first_of("}\n\r") == std::string::npos; }

bool typable_name(const std::string& s) {
  for (unsigned char c : s)
    if (!(std::isalnum(c) || c == '%' || c == '\'' || c == '.' || c == '_' || c >= 161 || c == 145 || c == 146) ||
        c == 0xE4 || c == 0xF2 || c == 0xF3 || c == 0xF6 || c == 0xF7 || c == 0xFE)
      return false;
  return !s.empty();
}

uint32_t name_category(const tree* t, const tree* top_math) {
  if (top_math != nullptr && top_math->kind() == nk::NAME) return 0x6000;
  if (t->parent != nullptr && t->parent->kind() == nk::PAIR && t->parent->left == t) return NAME_FUNCTIONS;
  return NAME_UNIT;
}

bool same_ignoring_case(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The operators written between their operands (L S R) with no parenthesis of their own.
bool written_between(const tree* t) {
  if (t == nullptr || (t->type & STICKY_MASK) != 0 || is_op_sticky(t->type) != 0) return false;
  if ((t->type & (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) != (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) return false;
  switch (t->kind()) {
    case nk::DEFINE: case nk::GLOBEQ: case nk::RANGE: case nk::SEQUENCE: case nk::EQUALS:
    case nk::GTHAN: case nk::LTHAN: case nk::GTEQ: case nk::LTEQ: case nk::MINUS: case nk::PLUS:
    case nk::TIMES: case nk::DIVIDE: case nk::EQNSPLIT: case nk::NOTEQUALS:
    case nk::SOLVE: case nk::CROSSPROD: case nk::OPHOLDER:
      return true;
    default:
      return t->kind() > 70 && op_behavior_for_kind(t->kind()) != nullptr;
  }
}

// The editor groups what is typed by precedence, left to right: an operand written between its
// own operands that binds less tightly than the operator around it (on the right: no more
// tightly) would be regrouped, so it is written in parentheses, which keep its value. A list
// in a list is one list either way.
bool regrouped(const tree* op, const tree* t, bool right) {
  if (editor_regroups_operand(op, t, right)) return true;
  if (!written_between(t)) return false;
  if (op->kind() == nk::SEQUENCE && t->kind() == nk::SEQUENCE) return false;
  const int outer = precedence_of(op->type);
  const int inner = precedence_of(t->type);
  return right ? inner <= outer : inner < outer;
}

bool Writer::operand(const tree* op, const tree* t, bool right) {
  return regrouped(op, t, right) ? in_parens(t) : node(t);
}

bool Writer::symbolic_without_answer(const tree* t) {
  const std::string symbol = "{" + std::to_string(nk::SOLVE) + "}" + kLegacyKindCodeMark;
  if ((t->type & STICKY_MASK) != 0) return delimited_operand(t->left) && text(symbol);
  if (sticky(t)) return delimited(t->left) && text(symbol);
  return operand(t, t->left, false) && text(symbol);
}

bool Writer::name(const tree* t) {
  const std::string s = t->text_or_empty();
  if (s.empty()) return text(kLegacyPlaceholderText);
  const int style = t->font_style;
  // A solver's settings (the method a solve block or an ODE solver uses) go in a brace text of
  // their own before the name's, which readers that do not know it pass over. A solve block's
  // go always: without them the reader gives it the fixed method of older files.
  if (carries_option_word(*t) && (t->options != 0 || t->is_solve()) &&
      !text("{" + std::string(kLegacyOptionWordTag) + std::to_string(static_cast<uint32_t>(t->options)) + "}"))
    return false;
  if (t->sym()) {
    std::string canonical = to_english_name(s.c_str(), name_category(t, top_math));
    // The catalogue matches without regard to case; the user's spelling stays.
    if (same_ignoring_case(canonical, s.c_str())) canonical = s;
    if (!fits_braces(canonical)) return false;
    return text("{" + std::to_string(style) + ":" + canonical + "}NAME");
  }
  // A number that cannot be typed character by character travels as a named text.
  if (!typable_name(s)) return fits_braces(s) && text("{" + std::to_string(style) + ":" + s + "}NAME");
  if (style == 1) return text(s);
  return text("{" + std::to_string(style) + "}") && text(s);
}

// A string in its own form: its kind code and the quoted text, the empty one too. (The named
// form older files give file names reads back with an extension the reader picks, or as the
// file a data-file entry of the same name stands for: it is not written.)
bool Writer::string_leaf(const tree* t) {
  const std::string quoted = t->text_or_empty();
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
  // The reader takes the text up to the next quote, over record ends; a line end or the end
  // mark inside it cannot be held.
  if (quoted.find_first_of("\n\r\x11") != std::string::npos || quoted.find('"', 1) != quoted.size() - 1)
    return false;
  if (!code(nk::STRING)) return false;
  // A long text goes in pieces, each within a record.
  constexpr size_t kPiece = 128;
  for (size_t at = 0; at < quoted.size(); at += kPiece)
    if (!text(quoted.substr(at, kPiece))) return false;
  return true;
}

bool Writer::matrix(const tree* t) {
  // The chain's first node that knows the dimensions (the editor keeps them at the top).
  const tree* sized = nullptr;
  const tree* innermost = t;
  for (const tree* e = t; is_kind(e, nk::INARRAY); e = e->left) {
    if (sized == nullptr && e->count > 0 && matrix_columns(e) > 0) sized = e;
    innermost = e;
  }
  if (sized == nullptr) sized = innermost;
  if (!text("{" + std::to_string(sized->count) + "," + std::to_string(matrix_columns(sized)) + "}")) return false;
  for (const tree* e = innermost; e != nullptr; e = e == t ? nullptr : e->parent)
    if (!ch(kLegacyElementMark) || !node(e->right)) return false;
  return true;
}

bool Writer::registered(const tree* t) {
  const OpBehavior* b = op_behavior_for_kind(t->kind());
  const bool left = b != nullptr ? b->has_left_operand() : t->left != nullptr;
  const bool right = b != nullptr ? b->has_right_operand() : t->right != nullptr;
  const int c = t->kind();
  if (left && right) {
    if (!sticky(t)) return operand(t, t->left, false) && code(c) && operand(t, t->right, true);
    const bool wrap = c == nk::INFIX || c == nk::TREE_INFIX || c == nk::MIXEDNUM;
    // A missing operand (a program's last line has nothing after it) is no empty parenthesis.
    const auto side = [this](const tree* operand) { return operand == nullptr || in_parens(operand); };
    return (!wrap || ch('(')) && side(t->left) && code(c) && side(t->right) && (!wrap || ch(')'));
  }
  if (left) return (sticky(t) ? in_parens(t->left) : operand(t, t->left, false)) && code(c);
  if (right) return code(c) && (sticky(t) ? in_parens(t->right) : operand(t, t->right, true));
  if (c == nk::STRING) return string_leaf(t);
  return code(c);
}

bool Writer::node(const tree* t) {
  if (t == nullptr) return true;
  // A limit the graph chose itself goes as an empty one, which it chooses again: left out, the
  // operands around it would fall together.
  if (t->tstAttr(nattr::AUTO_FILLED)) return text(kLegacyPlaceholderText);
  const int k = t->kind();
  const uint32_t word = t->type & ~STICKY_MASK;
  switch (k) {
    case nk::NULLO:
      return text(kLegacyPlaceholderText);
    case nk::NAME:
      return name(t);
    case nk::GUI:
      // Controls have no text description: their record stays empty.
      endrec(file, length);
      if (wrtrec(file, "") != 0 || !code(k)) return false;
      endrec(file, length);
      return true;
    case nk::EROOT:
    case nk::SERROR:
    case nk::NERROR:
      return node(t->right);
    case nk::PARENS:
    case nk::BRACKET:
      // Only a parenthesis the user left open stays open; one without group bits (built by a
      // translation, not typed) is closed, or the operators after it would fall inside it.
      if (is_kind(t->right, nk::INARRAY)) return ch('(') && matrix(t->right) && (left_open(t) || ch(')'));
      return ch('(') && node(t->right) && (left_open(t) || ch(')'));
    case nk::BOX:
      return node(t->right) && ch(')');
    case nk::UMINUS:
      if (is_or_holds(t->right, nk::DIVIDE) || (!reparse && is_or_holds(t->right, nk::IDIVIDE)) ||
          regrouped(t, t->right, true))
        return ch('-') && in_parens(t->right);
      return ch('-') && node(t->right);
    case nk::SQRT:
    case nk::ABSVAL:
    case nk::LPAREN:
      return text(op_code_symbol(k)) && (sticky(t) ? in_parens(t->right) : node(t->right));
    case nk::SIGMASUM:
      return code(k) && node(t->right);
    case nk::SURFACE:
    case nk::SKETCH:
      return node(t->left) && fits_braces(t->text_or_empty()) && text(std::string("{") + t->text_or_empty() + "}") &&
             code(k);
    case nk::FACTORIAL:
    case nk::CONJUGATE:
      return in_parens(t->left) && text(op_code_symbol(k));
    case nk::VECTORIZE:
    case nk::TRANSPOSE:
      return in_parens(t->left) && code(k);
    case nk::PLOT:
      return node(t->left) && ch('@') && node(t->right);
    case nk::BIND:
      // An integral's variable and integrand, also of an integral built without its group
      // bits (a translated request): written the other way round, "t&f" reads back split.
      if (t->parent != nullptr && t->parent->right == t && (t->parent->type | STICKY_MASK) == kIntegralWithMarks)
        return node(t->right) && ch('&') && node(t->left);
      if (t->parent != nullptr && t->parent->right == t && t->parent->type == kPlainBind)
        return ch('(') && node(t->left) && ch('&') && node(t->right) && ch(')');
      return binary(t, "&", sticky(t));
    case nk::DEFINE:
    case nk::GLOBEQ:
    case nk::RANGE:
    case nk::SEQUENCE:
    case nk::GTHAN:
    case nk::LTHAN:
    case nk::MINUS:
    case nk::PLUS:
    case nk::SUM:
    case nk::PROD:
    case nk::TIMES:
    case nk::DIVIDE:
    case nk::POWER:
    case nk::SUBSCRIPT:
      return binary(t, op_code_symbol(k), sticky(t));
    case nk::EQUALS:
      return binary(t, kEqualsByte, sticky(t));
    case nk::GTEQ:
      return binary(t, kGreaterEqualByte, sticky(t));
    case nk::LTEQ:
      return binary(t, kLessEqualByte, sticky(t));
    case nk::EQNSPLIT:
    case nk::NOTEQUALS:
    case nk::SOLVE:
    case nk::CROSSPROD:
    case nk::OPHOLDER:
    case nk::MATCOL:
      return binary(t, "{" + std::to_string(k) + "}" + kLegacyKindCodeMark, sticky(t));
    case nk::DERIVATIVE:
      return node(t->left) && ch('"') && node(t->right);
    case nk::INTEGRAL:
      return ch('(') && node(t->left) && ch('`') && node(t->right) && ch(')');
    case nk::NTH_DERIVATIVE:
    case nk::LIMIT:
    case nk::LIMITPLUS:
    case nk::LIMITMIN: {
      const tree* r = t->right;
      return text("((") && node(t->left) && ch(',') && node(r != nullptr ? r->left : nullptr) && ch(',') &&
             node(r != nullptr ? r->right : nullptr) && ch(')') && code(k) && ch(')');
    }
    case nk::VBINDSUM:
    case nk::VBINDPROD: {
      const tree* l = t->left;
      const tree* r = t->right;
      return text("((") && node(l != nullptr ? l->left : nullptr) && ch(',') && node(l != nullptr ? l->right : nullptr) &&
             ch(',') && node(r != nullptr ? r->left : nullptr) && ch(',') && node(r != nullptr ? r->right : nullptr) &&
             ch(')') && code(k) && ch(')');
    }
    case nk::INDEFINTG:
      return text("((") && node(t->left) && ch(',') && node(t->right) && ch(')') && code(k) && ch(')');
    case nk::COMPUTE: {
      const bool symbolic_answer = is_kind(t->left, nk::SOLVE) && is_kind(t->left->right, nk::OVALUE);
      return (symbolic_answer ? symbolic_without_answer(t->left) : node(t->left)) &&
             (t->option_value == 0 || text("{" + std::to_string(t->option_value) + "}")) && ch('=') && node(t->right);
    }
    case nk::OVALUE:
      return text("{" + std::to_string(t->option_value) + "}") && ch('?') && node(t->right);
    case nk::INARRAY:
      return matrix(t);
    case nk::PAIR:
    case nk::FUNC:
      return node(t->left) && node(t->right);
    default:
      break;
  }
  if (k == nk::IDIVIDE && !reparse) return in_parens(t->left) && ch('/') && in_parens(t->right);
  if (k > 70 || word == nw::STRING) return registered(t);
  // ODISP and the other kinds up to 70 have no text.
  return true;
}

}  // namespace legacy_eq_writer

bool carries_option_word(const tree& name) {
  return name.kind() == nk::NAME && (name.is_solve() || name.is_ode() || name.is_polyroots());
}

int write_legacy_node(TSRY_FILE* file, const tree* node, bool reparse, int& record_length) {
  legacy_eq_writer::Writer w{file, reparse, record_length};
  const tree* root = node;
  while (root != nullptr && root->parent != nullptr) root = root->parent;
  w.top_math = root != nullptr ? const_cast<tree*>(root)->top_math_node() : nullptr;
  return w.node(node) ? 1 : 0;
}

int write_legacy_equation(eqRegion& region, TSRY_FILE* file, bool reparse) {
  int length = 0;
  tree* root = region.get_eqn();
  if (root == nullptr) return 0;
  if (region.get_inhibit() != 0 && addtorec(file, std::string(1, kLegacyDisabledMark).c_str(), length) == 0) return 0;
  if (write_legacy_node(file, root, reparse, length) != 1) return 0;
  if (addtorec(file, std::string(1, kLegacyEndOfEquation).c_str(), length) == 0) return 0;
  endrec(file, length);
  return record_file_in_error(file) != 0 ? 0 : 1;
}
