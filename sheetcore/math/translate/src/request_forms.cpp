// Definitions, evaluations, ranges, function applications, custom operators and integrals.
#include <cstring>
#include <string>

#include "names/local_names.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_names.h"
#include "symbridge/keywords.h"
#include "translator_rules.h"
#include "translator_support.h"
#include "valuetemplates/template_reader.h"

using namespace translate_detail;

namespace {

bool closed(const tree* n) { return n && (n->type & STICKY_MASK) == STICKY_CLOSED; }

bool is_file_writer(const char* name) {
  for (const char* w : {"WRITEPRN", "APPENDPRN", "WRITEHSV", "WRITEHLS", "WRITEBMP", "WRITERGB"})
    if (std::strcmp(name, w) == 0) return true;
  return false;
}

const char* id_name(Anyval* v) {
  return v && v->type == Id ? reinterpret_cast<aIdentifier*>(v)->name() : nullptr;
}

// The modifier list of a keyword expression as the engine reads it: a list headed by a keyword
// is built at run time, (-mkListOfUV (-SYMBOLIC_EVAL simplify) ...); anything else goes to the
// kernel as it stands.
Anyval* keyword_modifier_list(ItsAllocator* gc, Anyval* v, int depth) {
  Cons* items = v && v->type == List ? static_cast<Cons*>(reinterpret_cast<sList*>(v)->_list) : nullptr;
  Anyval* head = items ? items->hd() : nullptr;
  if (depth < 1000 && head && head->type == Id && keyword_name(head) != nullptr) {
    Chain built(gc);
    for (Cons* c = items; c; c = c->tl()) built.push(keyword_modifier_list(gc, c->hd(), depth + 1));
    return anyval_format(gc, "(-mkListOfUV ^%c)", built.head());
  }
  if (depth < 1000 && head && head->type == List) {
    Chain joined(gc);
    joined.splice(static_cast<Cons*>(reinterpret_cast<sList*>(head)->_list));
    joined.splice(items->tl());
    return keyword_modifier_list(gc, av(list(gc, 0, joined.head())), depth + 1);
  }
  const char* assume = items && items->tl() ? id_name(items->tl()->hd()) : nullptr;
  if (depth < 1000 && id_name(head) && std::strcmp(id_name(head), "-EQUALS") == 0 && assume &&
      std::strcmp(assume, "assume") == 0)
    return keyword_modifier_list(
        gc, anyval_format(gc, "(_assume_all (-EQUALS '_dummy ^%c))", items->tl()->tl()), depth + 1);
  return anyval_format(gc, "(-SYMBOLIC_EVAL %a)", v);
}

}  // namespace

Anyval* TranslatorAccess::definition(const char* head, tree* d) {
  tree* l = d->left;
  tree* r = d->right;
  if (d->kind() == nk::LOCAL_ASSIGN && l && l->NTYPE() == nw::PAIR)
    return av(compile_error(gc(), "illegal context", tag(d)));
  if (l && l->NTYPE() == nw::PAIR) return function_definition(head, d);
  aIdentifier* h = ident(gc(), head, tag(d));
  if (l && l->NTYPE() == nw::SEQUENCE) {
    Anyval* rv = T(r);
    return av(list_of(gc(), tag(d), h, rv, T(l)));
  }
  if (r && r->NTYPE() == nw::SEQUENCE) {
    if (l && l->NTYPE() == nw::SUBSCRIPT) {
      Chain c(gc());
      c.push(av(ident(gc(), "-BogusArraySelect", tag(r))));
      c.splice(elements(r, false));
      return av(list_of(gc(), tag(d), h, T(l), list(gc(), tag(d), c.head())));
    }
    Anyval* lv = T(l);
    return av(list_of(gc(), tag(d), h, lv, compile_error(gc(), "misplaced comma", tag(r))));
  }
  if (r && r->NTYPE() == nw::SOLVE) {
    Anyval* s = symbolic_switch(r);
    return av(list_of(gc(), tag(d), h, T(l), s));
  }
  Anyval* rv = T(r);
  return av(list_of(gc(), tag(d), h, T(l), rv));
}

Anyval* TranslatorAccess::symbolic_switch(tree* x) {
  if (content()) return T(x);
  Anyval* a = T(x);
  Anyval* b = nullptr;
  {
    SymbolicLevel deeper(symbolic_depth());
    b = T(x);
  }
  if (settings().engine_version < 10) {
    Anyval* inner = anyval_format(
        gc(),
        "(-symbolic_switch %a (Evaluate (Compile -STATIC_ENV (TranslateSymbolicExpression "
        "(Evaluate (Compile -STATIC_ENV (-COMPILE_LITERAL_WITH_DEPS %a)))))))",
        b, b);
    return anyval_format(gc(), "(-UnitSwitch 0 %a)", inner);
  }
  return anyval_format(gc(),
                       "(-symbolic_switch %a  (-NUMERIC_EVAL   (CompileAndEval 1    "
                       "(TranslateSymbolicExpressionRec %a))))",
                       a, b);
}

Anyval* TranslatorAccess::function_definition(const char* head, tree* d) {
  tree* pair = d->left;
  tree* f = pair->left;
  tree* p = pair->right;
  tree* r = d->right;
  Anyval* body = r && r->NTYPE() == nw::SOLVE ? symbolic_switch(r) : T(r);
  Anyval* fid = f && f->kind() == nk::NAME ? T(f) : nullptr;
  if (!closed(p)) return av(compile_error(gc(), "unmatched parenthesis", tag(d)));
  Cons* params = elements(p ? p->right : nullptr, false);
  aIdentifier* h = ident(gc(), head, tag(d));
  const char* fname = id_name(fid);
  if (!content() && fname && is_file_writer(fname)) {
    Anyval* first = params ? params->hd() : nullptr;
    aList* call = list_of(gc(), tag(d), fid, first, body);
    return av(list_of(gc(), tag(d), ident(gc(), "-EVAL", tag(d)), call));
  }
  aList* lam = list_of(gc(), 0, ident(gc(), "-lambda", tag(d)), list(gc(), 0, params), body);
  return av(list_of(gc(), 0, h, fid, lam));
}

Anyval* TranslatorAccess::evaluation(tree* n) {
  tree* e = n->left;
  if (e && e->NTYPE() == nw::SOLVE) {
    Anyval* d = nullptr;
    {
      SymbolicLevel deeper(symbolic_depth());
      d = T(e);
    }
    Anyval* inner =
        settings().engine_version < 10
            ? anyval_format(gc(),
                            "(Evaluate (Compile -STATIC_ENV `(-RANGE_TO_LOOP_LHS "
                            ",(TranslateSymbolicExpression %a) ,0)))",
                            d)
            : anyval_format(gc(), "(CompileAndEval 1   (TranslateSymbolicExpressionRec %a))", d);
    return anyval_format(gc(), "(-EVAL %a)", inner);
  }
  return av(list_of(gc(), 0, ident(gc(), "-EVAL", 0), T(e)));
}

Anyval* TranslatorAccess::symbolic_evaluation(tree* n) {
  const SymbolicLevel deeper(symbolic_depth());
  tree* x = n->left;
  Anyval* subject = nullptr;
  if (x && x->NTYPE() != nw::SEQUENCE && x->NTYPE() != nw::LIST) {
    subject = T(x);
  } else if (x && x->NTYPE() == nw::LIST && x->right && x->right->NTYPE() == nw::NULLO) {
    subject = T(x->left);
  } else if (x) {
    // An expression followed by keywords: the modifiers in written order.
    Chain keywords(gc());
    for (tree* c = x; c;) {
      if (c->right) {
        Anyval* k = T(c->right);
        Chain items(gc());
        if (k && k->type == List) items.splice(static_cast<Cons*>(reinterpret_cast<sList*>(k)->_list));
        else items.push(k);
        Cons* chain = items.head();
        if (!content() && c->right->NTYPE() == nw::SEQUENCE) chain = reversed(gc(), chain);
        Chain merged(gc());
        merged.splice(chain);
        merged.splice(keywords.head());
        keywords = merged;
      }
      if (c->NTYPE() == nw::LIST) {
        Anyval* m = av(list(gc(), 0, keywords.head()));
        if (!content()) {
          // Which names are keywords the kernel says; it starts here when no request has yet.
          load_keywords(gc());
          m = keyword_modifier_list(gc(), m, 0);
        }
        subject = anyval_format(gc(), "(KEYWORD_EXPR (-SYMBOLIC_EVAL %a) (-NUMERIC_EVAL %a))",
                                T(c->left), m);
        break;
      }
      c = c->left;
    }
  }
  if (content()) return anyval_format(gc(), "(-SOLVE %a %a)", subject, T(n->right));
  Anyval* c = subject ? anyval_format(gc(), "(-SYMBOLIC_EVAL %a)", subject)
                      : anyval_format(gc(), "(-mkError @\"MapleFail\")");
  if (symbolic_depth() < 2) return anyval_format(gc(), "(-EVAL %a)", c);
  Anyval* node_number = av(number(gc(), tag(n)));
  Anyval* component = settings().region_component ? settings().region_component : av(number(gc(), 0));
  return anyval_format(gc(), "(-NUMERIC_EVAL (NotifyIntermediate %a %a %a))", component,
                       node_number, c);
}

// A sum or product over a range written in place: the engine reads the bound name from the
// range's numeric form (-NUMERIC_EVAL (-range (-EQUALS i first) ...)) and from no other.
Anyval* TranslatorAccess::iterated(const char* head, tree* n) {
  if (content() || !n->left || n->left->kind() != nk::RANGE) return binary(head, n);
  Anyval* r = T(n->right);
  Anyval* l = range(n->left, true);
  return av(form(gc(), head, tag(n), l, r));
}

Anyval* TranslatorAccess::range(tree* n, bool numeric_only) {
  tree* l = n->left;
  tree* r = n->right;
  if (r && r->NTYPE() == nw::SEQUENCE) {
    Anyval* err = av(aError::mk(gc(), "misplaced comma", tag(r), 0, nullptr, nullptr));
    return av(list_of(gc(), tag(r), ident(gc(), "-CompileError", tag(n)), err));
  }
  aList* rl = nullptr;
  if (l && l->NTYPE() == nw::SEQUENCE) {
    if (l->left && l->left->NTYPE() == nw::SEQUENCE) {
      Anyval* err = av(aError::mk(gc(), "misplaced comma", tag(l), 0, nullptr, nullptr));
      return av(list_of(gc(), tag(l), ident(gc(), "-CompileError", tag(n)), err));
    }
    rl = form(gc(), "-range", tag(n), T(l->left), T(l->right), T(r));
  } else {
    rl = form(gc(), "-range", tag(n), T(l), T(r));
  }
  if (settings().engine_version < 10 || content() || numeric_only)
    return av(list_of(gc(), 0, ident(gc(), "-NUMERIC_EVAL", 0), rl));
  Cons* items = static_cast<Cons*>(rl->_list);
  Chain numeric(gc());
  numeric.push(items->hd());
  for (Cons* c = items->tl(); c; c = c->tl())
    numeric.push(anyval_format(gc(),
                               "  (-NUMERIC_EVAL     (TranslateSymbolicExpressionRec       "
                               "(-SYMBOLIC_EVAL %a))) ",
                               c->hd()));
  Anyval* r2 = av(list(gc(), rl->_error, numeric.head()));
  return anyval_format(gc(), "(-symbolic_switch (-NUMERIC_EVAL %a) %a)", r2, rl);
}

Anyval* TranslatorAccess::root_finding(tree* pair, tree* a) {
  tree* seq = a->right;
  if (!seq || seq->type != nw::SEQUENCE) return av(compile_error(gc(), "too few arguments", tag(a)));
  const int n = sequence_size(seq);
  if (n < 2) return av(compile_error(gc(), "too few arguments", tag(pair)));
  if (n > 4) return av(compile_error(gc(), "too many arguments", tag(pair)));
  if (n == 3) return av(compile_error(gc(), "too few arguments", tag(seq)));
  tree* nodes[4];
  {
    tree* s = seq;
    int k = n - 1;
    while (s && s->NTYPE() == nw::SEQUENCE && k > 0) {
      nodes[k--] = s->right;
      s = s->left;
    }
    nodes[0] = s;
  }
  Anyval* x = T(nodes[1]);
  if (!x || x->type != Id) return av(compile_error(gc(), "must be identifier", tag(nodes[1])));
  Anyval* f = T(nodes[0]);
  aList* lam = list_of(gc(), 0, ident(gc(), "-lambda", 0), list_of(gc(), 0, x), f);
  if (n == 2)
    return av(list_of(gc(), tag(pair), ident(gc(), "root", 0), lam, x, ident(gc(), "TOL", 0)));
  return av(list_of(gc(), tag(pair), ident(gc(), "root_bracketed", 0), lam, ident(gc(), "TOL", 0),
                    T(nodes[2]), T(nodes[3]), ident(gc(), "TOL", 0)));
}

Anyval* TranslatorAccess::application(tree* n) {
  tree* f = n->left;
  tree* a = n->right;
  const bool named = f && f->kind() == nk::NAME;
  std::string text = named ? f->text_or_empty() : "-PLACEHOLDER";
  if (named && a && a->kind() == nk::LOCAL_ASSIGN) return av(compile_error(gc(), "illegal context", tag(n)));
  if (!content() && named && a && a->NTYPE() == nw::PARENS) {
    const std::string english = TranslateEnglish(f, false);
    if (english == "root") return root_finding(n, a);
    if (english.compare(0, 9, "polyroots") == 0) {
      Chain c(gc());
      c.push(av(ident(gc(), "polyroots", tag(f))));
      tree* inner = a->right;
      c.splice(inner && inner->NTYPE() == nw::SEQUENCE ? reversed(gc(), elements(inner, false))
                                                        : elements(inner, false));
      c.push(av(number(gc(), static_cast<double>(static_cast<int32_t>(f->options)))));
      return av(list(gc(), tag(n), c.head()));
    }
  }
  if (closed(a)) {
    if (!content() && named && (f->is_solve() || f->is_ode())) {
      Chain c(gc());
      c.push(T(f));
      if (f->is_solve()) {
        // The solver settings travel as the number of the name node's solve state.
        c.push(av(number(gc(), solve_state_number(f))));
        c.push(av(ident(gc(), "TOL", 0)));
        c.push(av(ident(gc(), "CTOL", 0)));
      } else {
        c.push(av(number(gc(), static_cast<double>(static_cast<signed char>(f->options & 0xFF)))));
        c.push(av(number(gc(), 1)));
        if (settings().engine_version >= 10) {
          c.push(settings().region_component ? settings().region_component : av(number(gc(), 0)));
          c.push(av(number(gc(), tag(n))));
        }
      }
      c.splice(elements(a->right, false));
      return av(list(gc(), 0, c.head()));
    }
    std::string name = text;
    if (!name.empty() && name[0] == '_') name[0] = '-';
    name = to_english_name(name.c_str(), 0x47FF);
    if (named && f->font_style != 0) name = "_FONT_" + std::to_string(f->font_style) + "_" + name;
    Chain c(gc());
    c.push(av(ident(gc(), name, tag(f))));
    c.splice(elements(a->right, false));
    Anyval* call = av(list(gc(), tag(n), c.head()));
    if (name == "READPRN") return av(list_of(gc(), 0, ident(gc(), "-NUMERIC_EVAL", 0), call));
    return call;
  }
  if (a && a->right && a->right->NTYPE() == nw::DEFINE) {
    set_error(av(aError::mk(gc(), "unmatched parenthesis", tag(n), 0, nullptr, nullptr)));
    return nullptr;
  }
  return av(compile_error(gc(), "unmatched parenthesis", tag(n)));
}

Anyval* TranslatorAccess::prefix(tree* n) {
  tree* f = n->left;
  static const char* const trig[] = {"sin", "cos", "tan", "sinh", "cosh", "tanh"};
  auto trig_index = [](const tree* name) {
    if (!name || name->type != nw::NAME) return -1;
    for (int i = 0; i < 6; ++i)
      if (std::strcmp(name->text_or_empty(), trig[i]) == 0) return i;
    return -1;
  };
  if (f && f->NTYPE() == nw::POWER && trig_index(f->left) >= 0) {
    tree* power = f;
    tree* fname = power->left;
    tree* exponent = power->right;
    const bool inverse = exponent && exponent->NTYPE() == nw::UMINUS && exponent->right &&
                         exponent->right->type == nw::NAME &&
                         std::strcmp(exponent->right->text_or_empty(), "1") == 0;
    // The PREFIX is translated without the power; the power and the name's text come back
    // however the translation ends.
    struct Unpowered {
      tree* n;
      tree* power;
      std::string text;  // the name's own text while it is renamed, else empty
      ~Unpowered() {
        n->left = power;
        if (!text.empty()) set_node_text(power->left, text.c_str());
      }
    };
    if (inverse) {
      // asin x.
      const Unpowered unpowered{n, power, fname->text_or_empty()};
      set_node_text(fname, ("a" + unpowered.text).c_str());
      n->left = fname;
      return prefix(n);
    }
    // f^n x as (f x)^n.
    Anyval* inner = nullptr;
    {
      const Unpowered unpowered{n, power, {}};
      n->left = fname;
      inner = prefix(n);
    }
    Anyval* ex = T(exponent);
    const char* head = settings().stability ? "-better_POWER" : "-POWER";
    return av(form(gc(), head, tag(power), inner, ex));
  }
  if (f && f->type == nw::SUBSCRIPT && f->left && f->left->type == nw::NAME &&
      std::strcmp(f->left->text_or_empty(), "log") == 0) {
    // log_b x as log(x, b).
    tree* base = f->right;
    tree* arg = n->right;
    Chain c(gc());
    c.push(av(ident(gc(), to_english_name("log", 0x47FF), tag(f->left))));
    c.splice(elements(arg, true));
    c.push(T(base));
    return av(list(gc(), tag(n), c.head()));
  }
  if (content()) return av(list_of(gc(), 0, ident(gc(), "-FORCE_PREFIX", 0), T(n->left), T(n->right)));
  Chain c(gc());
  c.push(T(n->left));
  c.splice(elements(n->right, true));
  return av(list(gc(), 0, c.head()));
}

Anyval* TranslatorAccess::infix(tree* n) {
  tree* r = n->right;
  tree* op = r ? r->left : nullptr;
  std::string name = "-PLACEHOLDER";
  const bool plain = op && op->type == nw::NAME;
  if (plain) {
    name = op->text_or_empty();
    if (op->font_style != 0) name = "_FONT_" + std::to_string(op->font_style) + "_" + name;
  }
  Anyval* rr = T(r ? r->right : nullptr);
  Anyval* l = T(n->left);
  if (content()) {
    const char* head = n->kind() == nk::INFIX ? "-FORCE_INFIX" : "-FORCE_INFIX_TREE";
    return av(list_of(gc(), 0, ident(gc(), head, 0), ident(gc(), name, 0), l, rr));
  }
  if (!plain) return av(compile_error(gc(), "illegal context", tag(op)));
  return av(list_of(gc(), 0, ident(gc(), name, 0), l, rr));
}

Anyval* TranslatorAccess::integral(tree* n) {
  tree* limits = n->left;
  tree* body = n->right;
  tree* var = body ? body->left : nullptr;
  tree* integrand = body ? body->right : nullptr;
  if (!var || var->type == nw::NULLO) {
    Anyval* err = av(aError::mk(gc(), "not a name", tag(var), 0, nullptr, nullptr));
    return av(list_of(gc(), tag(var), ident(gc(), "-CompileError", tag(var)), err));
  }
  Anyval* g = T(integrand);
  if (g && g->type == Str) return av(compile_error(gc(), "cannot contain string", tag(integrand)));
  Anyval* x = T(var);
  Anyval* lo = T(limits ? limits->left : nullptr);
  Anyval* hi = T(limits ? limits->right : nullptr);
  aList* lam = list_of(gc(), tag(var), ident(gc(), "-lambda", tag(n)), list_of(gc(), tag(var), x), g);
  Anyval* component = settings().region_component ? settings().region_component : av(number(gc(), 0));
  Anyval* h = av(number(gc(), tag(n)));
  Anyval* k = av(number(gc(), static_cast<double>(static_cast<int32_t>(n->options)), n->option_value));
  return av(list_of(gc(), tag(n), ident(gc(), "SmartInteg", tag(n)), lam, lo, hi, ident(gc(), "TOL", 0),
                    component, h, k));
}
