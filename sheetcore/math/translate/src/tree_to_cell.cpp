#include "sheetmath/tree_to_cell.h"

#include <gc/gc.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "names/local_names.h"
#include "sheetmath/chem_var_table.h"
#include "sheetmath/node_handles.h"
#include "sheetmath/number_literal.h"
#include "sheetmath/operator_names.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_names.h"
#include "translator_rules.h"
#include "translator_support.h"
#include "valuehelpers/engine_values.h"

using namespace translate_detail;

int32_t node_tag(const TranslationSettings& settings, const tree* node) {
  return settings.handles && node ? settings.handles->handle_for(node) : 0;
}

TreeToCellTranslator::TreeToCellTranslator(ItsAllocator* gc, tree* root,
                                           const TranslationSettings& settings, int symbolic_depth,
                                           bool content_mode)
    : gc_(gc), symbolic_depth_(symbolic_depth), settings_(settings), root_(root),
      content_mode_(content_mode) {}

TreeToCellTranslator* TreeToCellTranslator::make(ItsAllocator* gc, tree* root,
                                                 const TranslationSettings& settings,
                                                 int symbolic_depth, bool content_mode) {
  // Collector-scanned memory: the members hold engine values.
  void* block = GC_MALLOC_UNCOLLECTABLE(sizeof(TreeToCellTranslator));
  if (!block) return nullptr;
  auto* t = new (block) TreeToCellTranslator(gc, root, settings, symbolic_depth, content_mode);
  try {
    t->result_ = t->translate_node(root);
  } catch (...) {
    try {
      t->error_ = av(aError::mk(gc, "Error in equation", node_tag(settings, t->current_), 0,
                                nullptr, nullptr));
    } catch (...) {
      t->Release();
      return nullptr;
    }
  }
  if (t->error_) t->result_ = t->error_;
  return t;
}

ceComputeRequest* TreeToCellTranslator::GetRequest() {
  ceComputeRequest* r = ceComputeRequest::mk(gc_, 2, result_, nullptr, nullptr, false);
  result_ = nullptr;
  return r;
}

void TreeToCellTranslator::Release() {
  this->~TreeToCellTranslator();
  GC_FREE(this);
}

// Deeper expressions end as an error in the equation whatever the stack holds: the engine walks
// requests recursively too, and its frames are not the translator's.
constexpr int kMaxTranslationNesting = 10000;

Anyval* TreeToCellTranslator::translate_node(tree* node) {
  if (!node) return nullptr;
  current_ = node;
  check_stack();
  if (nesting_ >= kMaxTranslationNesting) throw translate_detail::TranslationAbort();
  struct Nesting {
    int& depth;
    explicit Nesting(int& d) : depth(d) { ++depth; }
    ~Nesting() { --depth; }
  } nesting(nesting_);
  TranslatorAccess rules{*this};
  return rules.translate(node);
}

// ---- the rules ---------------------------------------------------------------------------

int32_t TranslatorAccess::tag(const tree* n) const { return node_tag(t.settings_, n); }
ItsAllocator* TranslatorAccess::gc() const { return t.gc_; }
bool TranslatorAccess::content() const { return t.content_mode_; }
Anyval* TranslatorAccess::T(tree* n) { return t.translate_node(n); }
void TranslatorAccess::set_error(Anyval* e) { t.error_ = e; }
int& TranslatorAccess::symbolic_depth() { return t.symbolic_depth_; }
const TranslationSettings& TranslatorAccess::settings() const { return t.settings_; }

Cons* TranslatorAccess::elements(tree* x, bool parens_case) {
  Chain c(gc());
  if (!x) return nullptr;
  if (parens_case && x->NTYPE() == nw::PARENS) {
    c.push(T(x->right));
    return c.head();
  }
  // A SEQUENCE nests to the left: walk its spine from the end.
  tree* n = x;
  while (n && n->NTYPE() == nw::SEQUENCE) {
    c.push_front(T(n->right));
    n = n->left;
  }
  c.push_front(T(n));
  return c.head();
}

Anyval* TranslatorAccess::binary(const char* head, tree* n) {
  Anyval* r = T(n->right);
  Anyval* l = T(n->left);
  return av(form(gc(), head, tag(n), l, r));
}

Anyval* TranslatorAccess::unary(const char* head, tree* n, tree* operand) {
  return av(form(gc(), head, tag(n), T(operand)));
}

Anyval* TranslatorAccess::translate_name(tree* n) {
  const char* text = n->text_or_empty();
  if (n->is_identifier()) {
    std::string name = text[0] == '_' ? std::string("-") + (text + 1) : mangled_name(n);
    return av(ident(gc(), name, tag(n)));
  }
  if (n->is_number()) {
    std::complex<double> z;
    int dim = -1;
    if (mkNumber(text, z, dim)) {
      Anyval* num = av(number(gc(), z.real(), z.imag()));
      if (dim == -1) return num;
      if (!content()) {
        UnitPowers powers{};
        powers.dims[dim] = 1.0;
        return av(aUnitedValue::mk(gc(), av(aUnit::mk(gc(), powers)), num));
      }
    }
  }
  if (content()) return anyval_format_text("(-SPECIAL_ID %s)", text);
  const char* first = text[0] == '-' ? text + 1 : text;
  const bool digit = first[0] >= '0' && first[0] <= '9';
  return av(compile_error(gc(), digit ? "error in constant" : "error in identifier", tag(n)));
}

Anyval* TranslatorAccess::translate_parens(tree* n) {
  tree* r = n->right;
  if (r && r->NTYPE() == nw::SEQUENCE) return av(list(gc(), tag(n), reversed(gc(), elements(r, false))));
  if (r && r->NTYPE() == nw::INARRAY) return T(r);
  if ((n->type & STICKY_MASK) != STICKY_CLOSED)
    return av(compile_error(gc(), "unmatched parenthesis", tag(n)));
  if (content()) return av(form(gc(), "-PARENS", tag(n), T(r)));
  return T(r);
}

Anyval* TranslatorAccess::relation_operand(tree* x) {
  Anyval* v = T(x);
  if (x && x->NTYPE() == nw::PARENS && x->right) {
    switch (x->right->NTYPE()) {
      case 0xC52C: case 0xC538: case 0xC5A8: case 0xC5A9: case 0xC5AD: case 0xC5AE:
        return av(list_of(gc(), 0, ident(gc(), "-PARENS", 0), v));
      default:
        break;
    }
  }
  return v;
}

Anyval* TranslatorAccess::relation(const char* head, tree* n) {
  Anyval* r = relation_operand(n->right);
  Anyval* l = relation_operand(n->left);
  return av(list_of(gc(), tag(n), ident(gc(), head, 0), l, r));
}

Anyval* TranslatorAccess::generic(tree* n) {
  const char* name = operator_name_of_kind(n->kind());
  if (!name) return av(ident(gc(), "-NULL", 0));
  Anyval* r = T(n->right);
  Anyval* l = T(n->left);
  return av(list_of(gc(), 0, ident(gc(), name, 0), l, r));
}

Anyval* TranslatorAccess::translate_matrix(tree* first) {
  const int64_t rows = first->count;
  const int64_t cols = matrix_columns(first);
  if (rows <= 0 || cols <= 0 || rows * cols > 100000000) throw TranslationAbort();
  const int64_t n = rows * cols;
  // The chain, column by column; never past its end.
  Chain cells(gc());
  int64_t k = 0;
  for (tree* c = first; c && k < n; c = c->left, ++k) {
    if (c->NTYPE() != nw::INARRAY) break;
    cells.push(T(c->right));
  }
  if (k != n) throw TranslationAbort();
  Chain out(gc());
  out.push(av(ident(gc(), "-mkMatrix", tag(first))));
  out.push(av(number(gc(), static_cast<double>(rows))));
  out.push(av(number(gc(), static_cast<double>(cols))));
  // Column-major cells to row-major order: a pass per row over the chain.
  for (int64_t r = 0; r < rows; ++r) {
    int64_t i = 0;
    for (Cons* c = cells.head(); c; c = c->tl(), ++i)
      if (i % rows == r) out.push(c->hd());
  }
  return av(list(gc(), 0, out.head()));
}

Anyval* TranslatorAccess::translate_program(tree* n) {
  // Statements in written order: the operands of the PROGRAM nodes, read left to right. The
  // editor chains the lines to the left; a tree not laid out yet (an answer's, a script's) may
  // chain them to the right, alone or in closed brackets, which the layout turns to the left
  // as the same lines. A PROGRAM without a left operand holds only its right one.
  Chain statements(gc());
  std::vector<tree*> todo{n};
  while (!todo.empty()) {
    tree* t = todo.back();
    todo.pop_back();
    if (t == nullptr || t->NTYPE() != nw::PROGRAM) {
      statements.push(T(t));
      continue;
    }
    tree* r = t->right;
    if (r != nullptr && (r->type & 0xffff) == CLOSED_PARENS && r->right != nullptr && r->right->NTYPE() == nw::PROGRAM)
      r = r->right;
    todo.push_back(r);
    if (t->left != nullptr) todo.push_back(t->left);
  }
  // Fold runs of ("ifthen" a b) with an optional following ("-else" z).
  Chain folded(gc());
  Cons* c = statements.head();
  while (c) {
    if (!is_headed(c->hd(), "ifthen", 3)) {
      folded.push(c->hd());
      c = c->tl();
      continue;
    }
    Chain pairs(gc());
    while (c && is_headed(c->hd(), "ifthen", 3)) {
      Cons* items = reinterpret_cast<sList*>(c->hd())->_list ? static_cast<Cons*>(reinterpret_cast<sList*>(c->hd())->_list) : nullptr;
      Anyval* a = items->tl()->hd();
      Anyval* b = items->tl()->tl()->hd();
      pairs.push(av(Cons::mk(gc(), b, Cons::mk(gc(), a, nullptr))));
      c = c->tl();
    }
    Anyval* otherwise = av(ident(gc(), "-not_available", 0));
    if (c && is_headed(c->hd(), "-else", 2)) {
      otherwise = static_cast<Cons*>(reinterpret_cast<sList*>(c->hd())->_list)->tl()->hd();
      c = c->tl();
    }
    // Each pair is a two-element list (b a).
    Chain pair_lists(gc());
    for (Cons* q = pairs.head(); q; q = q->tl())
      pair_lists.push(av(list(gc(), 0, reinterpret_cast<Cons*>(q->hd()))));
    folded.push(av(list_of(gc(), 0, ident(gc(), "-ifblock", 0), list(gc(), 0, pair_lists.head()),
                           otherwise)));
  }
  return av(list_of(gc(), tag(n), ident(gc(), "-sequence", tag(n)), list(gc(), tag(n), folded.head())));
}

bool TranslatorAccess::is_headed(Anyval* v, const char* head, int length) {
  if (!v || v->type != List) return false;
  Cons* items = static_cast<Cons*>(reinterpret_cast<sList*>(v)->_list);
  if (!items || list_length(items) != length || !items->hd() || items->hd()->type != Id) return false;
  const char* name = reinterpret_cast<aIdentifier*>(items->hd())->name();
  return name && std::strcmp(name, head) == 0;
}

Anyval* TranslatorAccess::anyval_format_text(const char* pattern, const char* text) {
  // "(-HEAD %s)": a two-element list of the head and a string.
  std::string head(pattern + 1, std::strchr(pattern, ' ') - pattern - 1);
  return av(list_of(gc(), 0, ident(gc(), head, 0), aString::mk(gc(), text)));
}

Anyval* TranslatorAccess::translate(tree* n) {
  switch (n->kind()) {
    case nk::NULLO: return av(ident(gc(), "-PLACEHOLDER", tag(n)));
    case nk::NAME: return translate_name(n);
    case nk::SUBSCRIPT: {
      tree* idx = n->right;
      while (idx && idx->NTYPE() == nw::PARENS) idx = idx->right;
      Anyval* inner = av(list(gc(), tag(idx), elements(idx, false)));
      return av(form(gc(), "-SUBSCRIPT", tag(n), T(n->left), inner));
    }
    case nk::POWER: return binary(settings().stability ? "-better_POWER" : "-POWER", n);
    case nk::TIMES: return binary(content() ? "-mult-times-in" : "-mult", n);
    case nk::DIVIDE: case nk::IDIVIDE: return binary("-div", n);
    case nk::MINUS: return binary("-sub", n);
    case nk::PLUS: case nk::EQNSPLIT: return binary("-plus", n);
    case nk::SEQUENCE: return av(list(gc(), tag(n), reversed(gc(), elements(n, false))));
    case nk::DEFINE: return definition("-DEFINE", n);
    case nk::GLOBEQ: return definition("-GLOBEQ", n);
    case nk::LOCAL_ASSIGN: return definition("-localassign", n);
    case nk::COMPUTE: return content() ? generic(n) : evaluation(n);
    case nk::EROOT: case nk::SERROR: case nk::NERROR: return T(n->right);
    case nk::PARENS: return translate_parens(n);
    case nk::SUM: return iterated("-sum_op", n);
    case nk::PAIR: return application(n);
    case nk::UMINUS: return unary("-NEG", n, n->right);
    case nk::RANGE: return range(n);
    case nk::SQRT: return unary("-sqrt", n, n->right);
    case nk::ABSVAL: return unary("-abs", n, n->right);
    case nk::FACTORIAL: return unary("-FACTORIAL", n, n->left);
    case nk::BIND: {
      Anyval* r = T(n->right);
      return av(list_of(gc(), tag(n), T(n->left), r));
    }
    case nk::PROD: return iterated("-prod_op", n);
    case nk::DERIVATIVE: {
      Anyval* body = T(n->right);
      Anyval* var = T(n->left);
      aList* params = list_of(gc(), tag(n->left), var);
      aList* lam = list_of(gc(), tag(n->left), ident(gc(), "-lambda", tag(n->left)), params, body);
      return av(form(gc(), "-DERIVATIVE", tag(n), lam, T(n->left)));
    }
    case nk::INTEGRAL: return integral(n);
    case nk::PLOT: return content() ? generic(n) : plot(n);
    case nk::LOOMWORK: return content() ? generic(n) : component(n);
    case nk::GUI: return content() ? generic(n) : gui_control(n);
    case nk::GTHAN: return relation("-gthan", n);
    case nk::LTHAN: return relation("-lthan", n);
    case nk::GTEQ: return relation("-GTEQ", n);
    case nk::LTEQ: return relation("-LTEQ", n);
    case nk::NOTEQUALS: return relation("-NOTEQUALS", n);
    case nk::EQUALS: return content() ? generic(n) : relation("-EQUALS", n);
    case nk::CONJUGATE: return unary("-conjugate", n, n->left);
    case nk::INARRAY: return translate_matrix(n);
    case nk::VECTORIZE: return unary("-vectorize", n, n->left);
    case nk::CROSSPROD: return binary("-CROSSPROD", n);
    case nk::TRANSPOSE: return unary("-Transpose", n, n->left);
    case nk::MATCOL: {
      Anyval* r = T(n->right);
      Anyval* l = T(n->left);
      aList* idx = list_of(gc(), 0, ident(gc(), "..", 0), r);
      return av(list_of(gc(), tag(n), ident(gc(), "-SUBSCRIPT", 0), l, idx));
    }
    case nk::OPHOLDER: {
      Anyval* l = T(n->left);
      if (l && l->type == Fun) return av(list_of(gc(), 0, l, T(n->right)));
      return av(compile_error(gc(), "missing operator", tag(n)));
    }
    case nk::SIGMASUM: return unary("-sigma_sum", n, n->right);
    case nk::SKETCH: {
      Chain c(gc());
      c.push(av(ident(gc(), "-DoSketch", tag(n))));
      if (n->left && n->left->NTYPE() == nw::SEQUENCE) c.splice(reversed(gc(), elements(n->left, false)));
      else c.push(T(n->left));
      return av(list_of(gc(), 0, ident(gc(), "-EVAL", 0), list(gc(), tag(n), c.head())));
    }
    case nk::NTH_DERIVATIVE: {
      tree* r = n->right;
      Anyval* rl = T(r ? r->left : nullptr);
      Anyval* rr = T(r ? r->right : nullptr);
      aList* lam = list_of(gc(), tag(n), ident(gc(), "-lambda", tag(n)), list_of(gc(), tag(n), rl), rr);
      return av(form(gc(), "NthDerivative", tag(n), lam, T(n->left), T(r ? r->left : nullptr)));
    }
    case nk::SOLVE: return symbolic_evaluation(n);
    case nk::VBINDSUM: case nk::VBINDPROD: {
      tree* l = n->left;
      tree* r = n->right;
      Anyval* a = T(l ? l->left : nullptr);
      Anyval* b = T(l ? l->right : nullptr);
      Anyval* c = T(r ? r->left : nullptr);
      Anyval* d = T(r ? r->right : nullptr);
      aList* lam = form(gc(), "-lambda", tag(n), list_of(gc(), tag(n), c), d);
      return av(form(gc(), n->kind() == nk::VBINDSUM ? "-range_sum" : "-range_product", tag(n), a, b, lam));
    }
    case nk::INDEFINTG: {
      Anyval* l = T(n->left);
      Anyval* r = T(n->right);
      aList* lam = list_of(gc(), 0, ident(gc(), "-lambda", 0), list_of(gc(), 0, l), r);
      return av(list_of(gc(), 0, ident(gc(), "-INDEFINTEG", 0), lam));
    }
    case nk::LIMIT: case nk::LIMITPLUS: case nk::LIMITMIN: {
      tree* r = n->right;
      Anyval* rl = T(r ? r->left : nullptr);
      Anyval* rr = T(r ? r->right : nullptr);
      aList* lam = form(gc(), "-lambda", tag(n), list_of(gc(), tag(n), rl), rr);
      const char* head = n->kind() == nk::LIMIT ? "-LIMIT" : n->kind() == nk::LIMITPLUS ? "-LIMITPLUS" : "-LIMITMIN";
      return av(form(gc(), head, tag(n), lam, T(n->left)));
    }
    case nk::PROGRAM: return translate_program(n);
    case nk::IFTHEN: {
      const int pk = n->parent ? n->parent->kind() : -1;
      if (pk == nk::PROGRAM) return av(form(gc(), "ifthen", tag(n), T(n->right), T(n->left)));
      if (pk == nk::IFTHEN || pk == nk::WHILE || pk == nk::ELSE || pk == nk::FOR)
        return av(form(gc(), "if", tag(n), T(n->right), T(n->left), ident(gc(), "-not_available", tag(n))));
      return av(compile_error(gc(), "illegal context", tag(n)));
    }
    case nk::WHILE: return av(form(gc(), "-while", tag(n), T(n->right), T(n->left)));
    case nk::BREAK: case nk::CONTINUE: {
      const int pk = n->parent ? n->parent->kind() : -1;
      if (pk == nk::DEFINE || pk == nk::LOCAL_ASSIGN) return av(compile_error(gc(), "illegal context", tag(n)));
      return av(ident(gc(), n->kind() == nk::BREAK ? "-break" : "-continue", tag(n)));
    }
    case nk::ELSE: return unary("-else", n, n->right);
    case nk::FOR: {
      tree* r = n->right;
      Anyval* v = T(r ? r->left : nullptr);
      Anyval* range_value = nullptr;
      if (r && r->right && r->right->NTYPE() == nw::SEQUENCE) {
        Chain c(gc());
        c.push(av(ident(gc(), "-mkList", tag(r->right))));
        c.splice(elements(r->right, false));
        range_value = av(list(gc(), tag(r->right), c.head()));
      } else {
        range_value = T(r ? r->right : nullptr);
      }
      return av(form(gc(), "-for", tag(n), v, range_value, T(n->left)));
    }
    case nk::NTHROOT: return binary("-NTHROOTOP", n);
    case nk::PREFIX: return prefix(n);
    case nk::POSTFIX: {
      if (content()) return av(list_of(gc(), 0, ident(gc(), "-FORCE_POSTFIX", 0), T(n->right), T(n->left)));
      Chain c(gc());
      c.push(T(n->right));
      c.splice(elements(n->left, true));
      return av(list(gc(), 0, c.head()));
    }
    case nk::INFIX: case nk::TREE_INFIX: return infix(n);
    case nk::CHEMELEM: {
      const std::string name = settings().chemistry ? settings().chemistry->name_for_tree(n) : "-chem_var_";
      return av(ident(gc(), name, 0));
    }
    case nk::KRONECKER: return binary("kronecker", n);
    case nk::LAMBDA: {
      Cons* params = n->left && n->left->NTYPE() == nw::SEQUENCE ? reversed(gc(), elements(n->left, false))
                                                                 : elements(n->left, true);
      return av(list_of(gc(), 0, ident(gc(), "-lambda", 0), list_of(gc(), 0, ident(gc(), "-LocalScoping", 0)),
                        list(gc(), 0, params), T(n->right)));
    }
    case nk::LIST: {
      Chain c(gc());
      c.splice(elements(n->left, false));
      c.splice(elements(n->right, false));
      return av(list(gc(), tag(n), c.head()));
    }
    case nk::STRING: {
      const char* text = n->text_or_empty();
      const size_t len = std::strlen(text);
      std::string inner = len >= 2 ? std::string(text + 1, len - 2) : std::string();
      return av(aString::mk(gc(), inner.c_str()));
    }
    case nk::RETURN: return unary("-return", n, n->right);
    case nk::ONERROR: return av(form(gc(), "-onerror", tag(n), T(n->right), T(n->left)));
    case nk::AND: return binary("-and", n);
    case nk::OR: return binary("-or", n);
    case nk::XOR: return binary("-xor", n);
    case nk::NOT: return unary("-not", n, n->right);
    case nk::MIXEDNUM: {
      tree* r = n->right;
      return av(form(gc(), "-mixednum", tag(n), T(n->left), T(r ? r->left : nullptr), T(r ? r->right : nullptr)));
    }
    default:
      return content() ? generic(n) : nullptr;
  }
}
