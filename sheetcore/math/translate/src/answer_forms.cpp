// The forms of answers: values by kind, lists in the request vocabulary, matrices and units.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "answer_rules.h"
#include "display/dim_format.h"
#include "names/local_names.h"
#include "display/numerical_format.h"
#include "display/units_class.h"
#include "sheetmath/chem_var_table.h"
#include "sheetmath/op_behavior.h"
#include "sheetmath/operator_names.h"
#include "sheetmath/tree_factory.h"
#include "translator_support.h"
#include "valuehelpers/engine_values.h"

using translate_detail::check_stack;

namespace {

const Anyval* as_value(const void* p) { return static_cast<const Anyval*>(p); }

const Cons* cells_of(const Anyval* list) {
  return static_cast<const Cons*>(reinterpret_cast<const sList*>(list)->_list);
}

const Anyval* nth(const Cons* c, int i) {
  for (; c && i > 0; --i) c = c->tl();
  return c ? c->hd() : nullptr;
}

int count(const Cons* c) {
  int n = 0;
  for (; c; c = c->tl()) ++n;
  return n;
}

const char* id_name(const Anyval* v) {
  return v && v->type == Id ? reinterpret_cast<const aIdentifier*>(v)->name() : nullptr;
}

bool is_id(const Anyval* v, const char* name) {
  const char* n = id_name(v);
  return n && std::strcmp(n, name) == 0;
}

bool is_list(const Anyval* v) { return v && v->type == List; }

struct UnaryRow {
  const char* head;
  uint32_t word;
  bool right;
};
constexpr UnaryRow kUnary[] = {
    {"-FACTORIAL", nw::FACTORIAL, false}, {"conjugate", nw::CONJUGATE, false},
    {"-conjugate", nw::CONJUGATE, false}, {"-vectorize", nw::VECTORIZE, false},
    {"-Transpose", nw::TRANSPOSE, false}, {"-NEG", nw::UMINUS, true},
    {"-not", nw::NOT, true},              {"-sqrt", nw::SQRT, true},
    {"-abs", nw::ABSVAL, true},           {"-sigma_sum", nw::SIGMASUM, true},
};

struct BinaryRow {
  const char* head;
  uint32_t word;
  bool swap;
  bool by_precedence;
};
constexpr BinaryRow kBinary[] = {
    {"-DEFINE", nw::DEFINE, false, false},        {"-POWER", nw::POWER, false, false},
    {"-better_POWER", nw::POWER, false, false},   {"-NTHROOTOP", nw::NTHROOT, false, false},
    {"-prod_2_args", nw::PROD, false, false},     {"-prod_op", nw::PROD, false, false},
    {"-sum_2_args", nw::SUM, false, false},       {"-sum_op", nw::SUM, false, false},
    {"-mkRange", nw::RANGE, false, false},        {"-range", nw::RANGE, false, false},
    {"kronecker", nw::KRONECKER, false, false},   {"-mult", nw::TIMES, false, false},
    {"-mult-times-in", nw::TIMES, false, false},  {"-mult-times-out", nw::TIMES, false, false},
    {"-div", nw::DIVIDE, false, false},           {"-GLOBEQ", nw::GLOBEQ, false, false},
    {"-FORCE_PREFIX", nw::PREFIX, false, false},  {"-INDEFINTEG", nw::INDEFINTG, true, false},
    {"-FORCE_POSTFIX", nw::POSTFIX, true, false}, {"-opholder_mult", nw::OPHOLDER, false, true},
    {"-plus", nw::PLUS, false, true},             {"-sub", nw::MINUS, false, true},
    {"-gthan", nw::GTHAN, false, true},           {"-GTEQ", nw::GTEQ, false, true},
    {"-lthan", nw::LTHAN, false, true},           {"-LTEQ", nw::LTEQ, false, true},
    {"-EQUALS", nw::EQUALS, false, true},         {"-NOTEQUALS", nw::NOTEQUALS, false, true},
    {"-CROSSPROD", nw::CROSSPROD, false, true},   {"-or_op", nw::OR, false, true},
    {"-xor", nw::XOR, false, true},               {"-and_op", nw::AND, false, true},
    {"-TREE_LIST_OP", nw::LIST, false, false},    {"-TREE_SEQUENCE_OP", nw::SEQUENCE, false, false},
};

}  // namespace

tree* AnswerRules::value(const Anyval* v, uint32_t parent_type) {
  check_stack();
  if (!v) return track(buynullo());
  switch (v->type) {
    case Num: {
      const auto& z = reinterpret_cast<const sComplex*>(v)->data;
      return number(z.rp, z.ip);
    }
    case Str:
      ++tr.leaf_count_;
      return string_node(reinterpret_cast<const sString*>(v)->data.val);
    case Fun: {
      const auto* f = reinterpret_cast<const sFunction*>(v);
      const char* name = f->data.english_name ? f->data.english_name->data.val : "function";
      return name_node(to_local_name(name, 0x7FF));
    }
    case Mat: case UMat: return matrix_from_value(v, 0);
    case List: return list(v, parent_type);
    case App: {
      const auto* a = reinterpret_cast<const sApply*>(v);
      if (!a->_a) return nullptr;
      tree* f = value(as_value(a->_f), 0);
      std::vector<tree*> args;
      for (const Cons* c = static_cast<const Cons*>(a->_a); c; c = c->tl()) args.push_back(value(c->hd(), 0));
      tree* s = sequence(args);
      if (!s) return nullptr;
      return node(nw::PAIR, f, parens(s));
    }
    case Lam: return name_node("function");
    case Id: return identifier(id_name(v));
    case Ass: {
      const auto* a = reinterpret_cast<const sLocalAssign*>(v);
      return binary(nw::LOCAL_ASSIGN, value(as_value(a->_lhs), 0), value(as_value(a->_rhs), 0), false);
    }
    case Rng: {
      const auto* r = reinterpret_cast<const sRange*>(v);
      tree* first = value(as_value(r->_initial), 0);
      tree* next = value(as_value(r->_next), 0);
      return binary(nw::RANGE, node(nw::SEQUENCE, first, next), value(as_value(r->_final), 0), false);
    }
    case SymExpr: {
      // The kernel's text read back into a value; a text it cannot read is no answer.
      const auto* read = reinterpret_cast<const Anyval*>(
          tr.symbolic_.read(tr.gc_, reinterpret_cast<sAnyval*>(const_cast<Anyval*>(v))));
      if (read == nullptr || is_pseudo_pointer(read) || read->type == Err || read->type == SymExpr) {
        tr.error_text_ = "MapleFail";
        return untranslatable();
      }
      return value(read, 0);
    }
    case APair: {
      const auto* p = reinterpret_cast<const sPair*>(v);
      tree* f = name_node("_mkPair");
      tree* a = value(as_value(p->_first), 0);
      tree* b = value(as_value(p->_second), 0);
      return node(nw::PAIR, f, parens(node(nw::SEQUENCE, a, b)));
    }
    case Unit: return unit_value(reinterpret_cast<const sUnit*>(v));
    case BigComplex: {
      ++tr.leaf_count_;
      const sPair* texts = big_number_texts(v);
      auto text_of = [](const sAnyval* s) {
        return s != nullptr && !is_pseudo_pointer(s) && s->type == Str ? reinterpret_cast<const sString*>(s) : nullptr;
      };
      const sString* re = texts != nullptr ? text_of(texts->_first) : nullptr;
      const sString* im = texts != nullptr ? text_of(texts->_second) : nullptr;
      tree* rl = nullptr;
      tree* il = nullptr;
      if (re && re->data.val && std::strcmp(re->data.val, "0") != 0) {
        rl = track(buyname(re->data.val));
        rl->font_style = 1;
      }
      if (im && im->data.val && std::strcmp(im->data.val, "0") != 0) {
        il = track(buyname((std::string(im->data.val) + "i").c_str()));
        il->font_style = 1;
      }
      if (rl && il) return node(nw::PLUS, rl, il);
      if (rl || il) return rl ? rl : il;
      return track(buyname("0"));
    }
    case tSymbolicSwitch:
      return value(as_value(reinterpret_cast<const sPair*>(v)->_second), 0);
    case UnitedValue: return united(v);
    default:
      return untranslatable();
  }
}

tree* AnswerRules::identifier(const char* name) {
  if (!name) return untranslatable();
  if (tr.chemistry_) {
    if (const tree* stored = tr.chemistry_->tree_for_name(name)) {
      tree* copy = copytree(stored);
      if (!copy) throw std::bad_alloc();
      copy->parent = nullptr;
      return adopt(copy);
    }
  }
  const int32_t word = node_type_of_operator_name(name);
  if (word != -1) return track(buynode(static_cast<uint32_t>(word)));
  // A program's break and continue, as the request translation names them.
  if (std::strcmp(name, "-break") == 0) return track(buynode(nw::BREAK));
  if (std::strcmp(name, "-continue") == 0) return track(buynode(nw::CONTINUE));
  return name_node(name);
}

tree* AnswerRules::unit_value(const sUnit* u) {
  const bool as_fraction = tr.format_ && tr.format_->GetFormatUnits();
  if (tr.dims_ && tr.dims_->get_display_dim()) return units(u, as_fraction);
  if (tr.format_ && tr.format_->GetReduceUnits()) {
    if (units_class* uc = units_class_instance()) {
      std::string name;
      if (uc->scan_for_unit(tr.unit_system_, u, &name) >= 0 && !name.empty()) {
        tree* t = name_node(name);
        if (t) t->font_style = 1;
        return t;
      }
    }
  }
  return units(u, as_fraction);
}

tree* AnswerRules::units(const sUnit* u, bool as_fraction) {
  const bool by_dimension = tr.dims_ && tr.dims_->get_display_dim();
  units_class* uc = by_dimension ? nullptr : units_class_instance();
  auto name_leaf = [&](int i) -> tree* {
    std::string name;
    if (by_dimension) name = tr.dims_->get_dimension_name(i);
    else if (uc) name = to_local_name(uc->name_for_unit(i, tr.unit_system_).c_str(), 0x800);
    if (name.empty()) throw std::bad_alloc();  // no name: the unit cannot be shown
    tree* t = name_node(name);
    t->font_style = 1;
    return t;
  };
  tree* num = nullptr;
  tree* den = nullptr;
  auto join = [&](tree*& side, tree* factor) {
    if (!side) {
      side = factor;
      return;
    }
    side = node(nw::TIMES, side, factor);
    side->setAttr(0x80000);
  };
  const double k = as_fraction ? -1.0 : 1.0;
  for (int i = 0; i < 9; ++i) {
    const double e = u->_powers.dims[i];
    if (e > 0) join(num, e == 1.0 ? name_leaf(i) : node(nw::POWER, name_leaf(i), exponent(e)));
    else if (e < 0) join(den, e == k ? name_leaf(i) : node(nw::POWER, name_leaf(i), exponent(k * e)));
  }
  if (!num && !den) {
    tree* one = name_node("1");
    one->font_style = 1;
    return one;
  }
  if (as_fraction) {
    if (num && den) return binary(nw::DIVIDE, num, den, false);
    if (den) return binary(nw::DIVIDE, exponent(1.0), den, false);
    return num;
  }
  if (num && den) {
    tree* t = node(nw::TIMES, num, den);
    t->setAttr(0x80000);
    return t;
  }
  return num ? num : den;
}

tree* AnswerRules::united(const Anyval* v) {
  const auto* p = reinterpret_cast<const sPair*>(v);
  // Stored as _first = value, _second = unit.
  const auto* unit = reinterpret_cast<const sUnit*>(p->_second);
  tree* u = unit && unit->type == Unit && !all_zero_unit(unit) ? value(as_value(unit), 0) : nullptr;
  tree* x = value(as_value(p->_first), 0);
  if (!u) return x;
  const int times = precedence_of(nw::TIMES);
  if (precedence_of(x->type) < times) x = parens(x);
  if (precedence_of(u->type) < times) u = parens(u);
  tree* t = node(nw::TIMES, x, u);
  t->setAttr(0x80000);
  return t;
}

bool all_zero_unit(const sUnit* u) {
  for (double e : u->_powers.dims)
    if (e != 0.0) return false;
  return true;
}

tree* AnswerRules::matrix_from_value(const Anyval* v, int depth) {
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  const int64_t rows = m->data.dims[0];
  const int64_t cols = m->data.dims[1];
  if (depth > 0 && !(tr.format_ && tr.format_->GetExpandNested())) {
    ++tr.leaf_count_;
    return name_node("{" + std::to_string(rows) + "," + std::to_string(cols) + "}");
  }
  if (rows <= 0 || cols <= 0) return untranslatable();
  if (rows * cols > 10000)
    return track(buyname(("matrix too large {" + std::to_string(rows) + " " + std::to_string(cols) + "}").c_str()));
  return matrix_cells(rows, cols, [&](int64_t i, int64_t j) {
    if (const sAnyval* slot = matrix_element_slot(m, static_cast<int>(i), static_cast<int>(j))) {
      const Anyval* e = as_value(slot);
      return e->type == Mat || e->type == UMat ? matrix_from_value(e, depth + 1) : value(e, 0);
    }
    return number(*matrix_element_real(m, static_cast<int>(i), static_cast<int>(j)),
                  *matrix_element_imag(m, static_cast<int>(i), static_cast<int>(j)));
  });
}

tree* AnswerRules::matrix_cells(int64_t rows, int64_t cols, const std::function<tree*(int64_t, int64_t)>& element) {
  tree* top = parens(nullptr);
  tree* prev = nullptr;
  for (int64_t j = 0; j < cols; ++j) {
    for (int64_t i = 0; i < rows; ++i) {
      tree* cell = node(nw::INARRAY, nullptr, nullptr);
      cell->count = static_cast<int32_t>(rows);
      set_matrix_columns(cell, static_cast<int32_t>(cols));
      cell->hangRight(element(i, j));
      if (prev) prev->hangLeft(cell);
      else top->hangRight(cell);
      prev = cell;
    }
  }
  prev->hangLeft(track(buynullo()));
  return top;
}

tree* AnswerRules::matrix_from_list(const Anyval* l, int depth) {
  const Cons* c = cells_of(l);
  const int64_t rows = integer_of(nth(c, 1));
  const int64_t cols = integer_of(nth(c, 2));
  if (depth > 0 && !(tr.format_ && tr.format_->GetExpandNested()))
    return name_node("{" + std::to_string(rows) + "," + std::to_string(cols) + "}");
  if (rows <= 0 || cols <= 0) return untranslatable();
  if (rows * cols > 10000)
    return track(buyname(("matrix too large {" + std::to_string(rows) + " " + std::to_string(cols) + "}").c_str()));
  const Cons* elements = c->tl() ? c->tl()->tl() : nullptr;
  elements = elements ? elements->tl() : nullptr;
  const Anyval* first = elements ? elements->hd() : nullptr;
  if (first && first->type == Err)
    return name_node("{" + std::string(reinterpret_cast<const sError*>(first)->description->data.val) + "}");
  // Never read past the list: it must hold rows x cols elements.
  if (count(elements) < rows * cols) return untranslatable();
  return matrix_cells(rows, cols, [&](int64_t i, int64_t j) {
    const Anyval* e = nth(elements, static_cast<int>(i * cols + j));
    const bool nested = is_list(e) && is_id(cells_of(e) ? cells_of(e)->hd() : nullptr, "-mkMatrix");
    return nested ? matrix_from_list(e, depth + 1) : value(e, 0);
  });
}

tree* AnswerRules::list(const Anyval* l, uint32_t parent_type) {
  const Cons* c = cells_of(l);
  // (-DEFINE f (-lambda (x y) b)) shows as the definition of f(x, y).
  if (count(c) == 3 && (is_id(nth(c, 0), "-DEFINE") || is_id(nth(c, 0), "-GLOBEQ"))) {
    const Anyval* lam = nth(c, 2);
    if (is_list(lam) && count(cells_of(lam)) == 3 && is_id(nth(cells_of(lam), 0), "-lambda") &&
        is_list(nth(cells_of(lam), 1))) {
      std::vector<tree*> params;
      for (const Cons* p = cells_of(nth(cells_of(lam), 1)); p; p = p->tl()) params.push_back(value(p->hd(), 0));
      tree* f = value(nth(c, 1), 0);
      // No parameters: empty parentheses, as a call of no arguments (a placeholder there would
      // read back as a missing operand).
      tree* args = params.empty() ? nullptr : sequence(params);
      tree* lhs = node(nw::PAIR, f, parens(args));
      const uint32_t word = is_id(nth(c, 0), "-DEFINE") ? nw::DEFINE : nw::GLOBEQ;
      return binary(word, lhs, value(nth(cells_of(lam), 2), word), false);
    }
  }
  if (!c || !c->hd()) return untranslatable();
  if (c->hd()->type != Id) {
    std::vector<tree*> items;
    for (const Cons* p = c; p; p = p->tl()) items.push_back(value(p->hd(), 0));
    tree* s = sequence(items);
    return s ? parens(s) : nullptr;
  }
  const char* head = id_name(c->hd());
  if (std::strcmp(head, "-mkMatrix") == 0) return matrix_from_list(l, 0);
  const Cons* args = c->tl();
  const int n = count(args);
  const Anyval* a1 = nth(args, 0);
  const Anyval* a2 = nth(args, 1);
  const Anyval* a3 = nth(args, 2);
  auto T = [&](const Anyval* v) { return value(v, 0); };

  if (n == 1) {
    for (const UnaryRow& r : kUnary) {
      if (std::strcmp(head, r.head) != 0) continue;
      tree* operand = value(a1, r.word);
      tree* t = r.right ? node(r.word, nullptr, operand) : node(r.word, operand, nullptr);
      if (r.word == nw::NOT && precedence_of(nw::NOT) < precedence_of(parent_type)) t = parens(t);
      return t;
    }
  }
  if (std::strcmp(head, "-ifblock") == 0) {
    // Clauses (value condition) chained to the right; the otherwise value last.
    std::vector<tree*> clauses;
    if (is_list(a1))
      for (const Cons* p = cells_of(a1); p; p = p->tl()) {
        const Anyval* clause = p->hd();
        const Anyval* val = nullptr;
        const Anyval* cond = nullptr;
        if (is_list(clause)) {
          val = nth(cells_of(clause), 0);
          cond = nth(cells_of(clause), 1);
        } else if (clause && clause->type == APair) {
          val = as_value(reinterpret_cast<const sPair*>(clause)->_first);
          cond = as_value(reinterpret_cast<const sPair*>(clause)->_second);
        }
        clauses.push_back(node(nw::IFTHEN, T(val), T(cond)));
      }
    if (clauses.empty()) return untranslatable();
    tree* last = clauses.back();
    if (a2 && !is_id(a2, "-not_available")) last = node(nw::PROGRAM, last, node(nw::ELSE, nullptr, T(a2)));
    for (size_t i = clauses.size() - 1; i-- > 0;) last = node(nw::PROGRAM, clauses[i], last);
    return last;
  }
  if (std::strcmp(head, "-DEFINE") == 0 && n == 2 && is_list(a2) && is_id(nth(cells_of(a2), 0), "-mkList")) {
    std::vector<tree*> items;
    for (const Cons* p = cells_of(a2)->tl(); p; p = p->tl()) items.push_back(T(p->hd()));
    tree* s = sequence(items);
    if (!s) return nullptr;
    return node(nw::DEFINE, value(a1, nw::DEFINE), s);
  }
  if (std::strcmp(head, "if") == 0 && n == 3 && is_id(a3, "-not_available"))
    return node(nw::IFTHEN, T(a2), T(a1));
  if (n == 2) {
    for (const BinaryRow& r : kBinary) {
      if (std::strcmp(head, r.head) != 0) continue;
      tree* l = value(r.swap ? a2 : a1, r.word);
      tree* rt = value(r.swap ? a1 : a2, r.word);
      const bool paren = r.by_precedence && precedence_of(r.word) < precedence_of(parent_type) &&
                         !op_is_sticky(parent_type);
      return binary(r.word, l, rt, paren);
    }
  }
  // Lambda-headed forms: (h (-lambda (x) b) ...).
  auto bound = [&](const Anyval* lam, tree*& x, tree*& body, uint32_t parent) -> bool {
    if (!is_list(lam)) return false;
    const Cons* lc = cells_of(lam);
    const Anyval* params = nth(lc, 1);
    if (!is_list(params) || count(lc) < 3) return false;
    x = value(nth(cells_of(params), 0), parent);
    body = value(nth(lc, 2), parent);
    return true;
  };
  if (std::strcmp(head, "-PARENS") == 0) return parens(T(a1));
  if (std::strcmp(head, "-sequence") == 0) {
    if (!is_list(a1)) return T(a1);
    std::vector<tree*> statements;
    for (const Cons* p = cells_of(a1); p; p = p->tl()) statements.push_back(T(p->hd()));
    if (statements.empty()) return untranslatable();
    tree* rest = statements.back();
    for (size_t i = statements.size() - 1; i-- > 0;) {
      tree* s = statements[i];
      if (s && s->NTYPE() == nw::PROGRAM) {
        tree* last = s;
        while (last->right && last->right->NTYPE() == nw::PROGRAM) last = last->right;
        tree* r = last->right;
        last->hangRight(node(nw::PROGRAM, r, rest));
        rest = s;
      } else {
        rest = node(nw::PROGRAM, s, rest);
      }
    }
    return rest;
  }
  if (std::strcmp(head, "-SUBSCRIPT") == 0 && n == 2) {
    if (!is_list(a2) || !cells_of(a2)) return untranslatable();
    const Cons* idx = cells_of(a2);
    if (count(idx) == 1) return node(nw::SUBSCRIPT, T(a1), T(idx->hd()));
    if (is_id(idx->hd(), "..") || is_id(idx->hd(), "MAT_COL")) return node(nw::MATCOL, T(a1), T(nth(idx, 1)));
    std::vector<tree*> items;
    for (const Cons* p = idx; p; p = p->tl()) items.push_back(T(p->hd()));
    return node(nw::SUBSCRIPT, T(a1), sequence(items));
  }
  if (std::strcmp(head, "NthDerivative") == 0 && (n == 2 || n == 3)) {
    tree* x = nullptr;
    tree* b = nullptr;
    const int k = a2 && (a2->type == Num || a2->type == BigComplex || a2->type == SymExpr) ? integer_of(a2) : 0;
    if (k == 1) {
      if (!bound(a1, x, b, nw::DERIVATIVE)) return untranslatable();
      return node(nw::DERIVATIVE, x, b);
    }
    if (!bound(a1, x, b, nw::BIND)) return untranslatable();
    return node(nw::NTH_DERIVATIVE, T(a2), node(nw::BIND, x, b));
  }
  // The integral takes its function first, the range sum and product last (as the engine and
  // the request translation write them: (-range_sum from to (-lambda (i) body))).
  struct BoundRow {
    const char* head;
    uint32_t word;
    int n1, n2;
    bool function_last;
  };
  static const BoundRow kBound[] = {{"SmartInteg", nw::INTEGRAL, 3, 7, false},
                                    {"-range_sum", nw::VBINDSUM, 3, 3, true},
                                    {"-range_product", nw::VBINDPROD, 3, 3, true}};
  for (const BoundRow& r : kBound) {
    if (std::strcmp(head, r.head) != 0 || (n != r.n1 && n != r.n2)) continue;
    tree* x = nullptr;
    tree* b = nullptr;
    const Anyval* from = r.function_last ? a1 : a2;
    const Anyval* to = r.function_last ? a2 : a3;
    if (!bound(r.function_last ? a3 : a1, x, b, nw::BIND)) return untranslatable();
    tree* made = node(r.word, node(nw::BIND, value(from, nw::BIND), value(to, nw::BIND)), node(nw::BIND, x, b));
    // An integral's last argument is its method: the real part whether it is chosen by the
    // integrand (1) or fixed, the imaginary part the method used.
    const Anyval* method = r.word == nw::INTEGRAL && n == r.n2 ? nth(args, n - 1) : nullptr;
    if (made != nullptr && method != nullptr && method->type == Num) {
      const auto& z = reinterpret_cast<const sComplex*>(method)->data;
      if (z.rp >= 0 && z.rp <= 1 && z.ip >= 0 && z.ip < 64 && z.rp == static_cast<int>(z.rp) &&
          z.ip == static_cast<int>(z.ip)) {
        made->options = static_cast<uintptr_t>(z.rp);
        made->option_value = static_cast<int32_t>(z.ip);
      }
    }
    return made;
  }
  if (std::strcmp(head, "-mixednum") == 0 && n >= 3) {
    if (integer_of(a1) >= 1) return node(nw::MIXEDNUM, T(a1), node(nw::BIND, T(a2), T(a3)));
    return node(nw::DIVIDE, T(a2), T(a3));
  }
  if (std::strcmp(head, "-ENV") == 0) return value(a2, parent_type);
  if (std::strcmp(head, "-mkRange") == 0 && n == 3) return node(nw::RANGE, node(nw::SEQUENCE, T(a1), T(a3)), T(a2));
  if (std::strcmp(head, "-range") == 0 && n == 3) return node(nw::RANGE, node(nw::SEQUENCE, T(a1), T(a2)), T(a3));
  if ((std::strcmp(head, "-LIMIT") == 0 || std::strcmp(head, "-LIMITPLUS") == 0 ||
       std::strcmp(head, "-LIMITMIN") == 0) && n >= 2) {
    const uint32_t word = head[6] == 0 ? nw::LIMIT : head[6] == 'P' ? nw::LIMITPLUS : nw::LIMITMIN;
    const Anyval* var = nullptr;
    const Anyval* to = nullptr;
    if (a2->type == Ass) {
      var = as_value(reinterpret_cast<const sLocalAssign*>(a2)->_lhs);
      to = as_value(reinterpret_cast<const sLocalAssign*>(a2)->_rhs);
    } else if (is_list(a2) && count(cells_of(a2)) == 2) {
      to = nth(cells_of(a2), 0);
      var = nth(cells_of(a2), 1);
    } else {
      return untranslatable();
    }
    return node(word, T(to), node(nw::BIND, value(var, nw::BIND), value(a1, nw::BIND)));
  }
  if (std::strcmp(head, "-lambda") == 0) return name_node("function");
  if (std::strcmp(head, "-localassign") == 0 && n >= 2) return node(nw::LOCAL_ASSIGN, T(a1), T(a2));
  if (std::strcmp(head, "-for") == 0 && n >= 3)
    return node(nw::FOR, T(a3), node(nw::LOCAL_ASSIGN, T(a1), T(a2)));
  if (std::strcmp(head, "-while") == 0 && n >= 2) return node(nw::WHILE, T(a2), T(a1));
  if (std::strcmp(head, "KEYWORD_EXPR") == 0 && n == 2) {
    if (!(is_list(a1) && count(cells_of(a1)) == 2 && is_id(nth(cells_of(a1), 0), "-SYMBOLIC_EVAL")))
      return T(a1);
    tree* e = T(nth(cells_of(a1), 1));
    const Anyval* m = is_list(a2) && count(cells_of(a2)) == 1 ? nth(cells_of(a2), 0) : a2;
    if (!m) return e;
    return node(nw::LIST, e, T(m));
  }
  if ((std::strcmp(head, "-FORCE_INFIX") == 0 || std::strcmp(head, "-FORCE_INFIX_TREE") == 0) && n == 3)
    return node(head[12] == 0 ? nw::INFIX : nw::TREE_INFIX, T(a2), node(nw::BIND, T(a1), T(a3)));
  if (std::strcmp(head, "-SPECIAL_ID") == 0) {
    const char* text = a1 && a1->type == Str ? reinterpret_cast<const sString*>(a1)->data.val
                                             : id_name(a1);
    return name_node(text ? text : "");
  }
  if (std::strcmp(head, "-TOP_SEQUENCE") == 0) {
    if (!is_list(a1)) return untranslatable();
    std::vector<tree*> items;
    for (const Cons* p = cells_of(a1); p; p = p->tl()) items.push_back(T(p->hd()));
    return sequence(items);
  }
  const int32_t word = node_type_of_operator_name(head);
  if (word != -1 && n == 2) return node(static_cast<uint32_t>(word), T(a1), T(a2));
  // A call of no arguments, k(): empty parentheses (a form of no arguments has no tree).
  if (n == 0) return head[0] == '-' ? nullptr : node(nw::PAIR, name_node(head, true), parens(nullptr));
  tree* f = name_node(head, true);
  std::vector<tree*> items;
  for (const Cons* p = args; p; p = p->tl()) items.push_back(T(p->hd()));
  tree* s = sequence(items);
  if (!s) return nullptr;
  return node(nw::PAIR, f, parens(s));
}
