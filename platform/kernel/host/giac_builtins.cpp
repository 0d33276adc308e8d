#include "giac_builtins.h"

#include <giac/config.h>
#include <giac/giac.h>

#include <cctype>
#include <stdexcept>

#include "statement_text.h"

namespace tskernel {
namespace {

thread_local const std::vector<std::string>* t_library_texts = nullptr;

// ts_raise writes its key between these two bytes, which no kernel text holds, so that the
// key is found again even inside the texts with which giac wraps errors of procedures.
constexpr char kKeyStart = '\x01';
constexpr char kKeyEnd = '\x02';

bool is_key_text(const std::string& key) {
  if (key.empty() || key.size() > 1000) return false;
  for (unsigned char c : key)
    if (!(std::isalnum(c) || c == '_' || c == '.' || c == ' ')) return false;
  return true;
}

std::string argument_text(const giac::gen& g, const giac::context* ctx) {
  if (g.type == giac::_STRNG) return *g._STRNGptr;
  if (g.type == giac::_IDNT) return g._IDNTptr->id_name;
  if (g.type == giac::_FUNC) return g._FUNCptr->ptr()->s;
  return g.print(ctx);
}

// readlib(tessary): evaluates the procedure library, every library folder's text in turn.
giac::gen readlib(const giac::gen& args, const giac::context* ctx) {
  if (argument_text(args, ctx) != "tessary")
    throw std::runtime_error("readlib: only the library tessary is available");
  if (t_library_texts == nullptr || t_library_texts->empty())
    throw std::runtime_error("readlib: the library tessary was not found");
  for (const std::string& text : *t_library_texts) {
    giac::gen program(giac_statement_text(text), ctx);
    if (giac::first_error_line(ctx) > 0)
      throw std::runtime_error("readlib: syntax error in the library tessary, line " +
                               std::to_string(giac::first_error_line(ctx)));
    giac::eval(program, giac::eval_level(ctx), ctx);
  }
  return giac::identificateur("tessary");
}

giac::gen raise_key(const giac::gen& args, const giac::context* ctx) {
  std::string key = argument_text(args, ctx);
  if (!is_key_text(key)) key = "MapleFail";
  throw std::runtime_error(std::string(1, kKeyStart) + key + kKeyEnd);
}

// giac's macros that define a command name its types unqualified.
using namespace giac;

// ts_apply(f, a, ...): f applied to its arguments as they are, values of procedure
// parameters included; giac's commands that quote an argument (int, limit, assume, purge
// ...) would otherwise take the parameter's name.
giac::gen apply_function(const giac::gen& args, const giac::context* ctx) {
  if (args.type != giac::_VECT || args._VECTptr->empty() || args._VECTptr->front().type != giac::_FUNC)
    throw std::runtime_error("ts_apply: a command and its arguments expected");
  const giac::vecteur& v = *args._VECTptr;
  giac::vecteur rest;
  for (size_t i = 1; i < v.size(); ++i) rest.push_back(v[i]);
  const giac::gen operand = rest.size() == 1 ? rest.front() : giac::gen(rest, giac::_SEQ__VECT);
  return (*v.front()._FUNCptr)(operand, ctx);
}

// ts_call(name, a, ...): the call name(a, ...) left unevaluated.
giac::gen unevaluated_call(const giac::gen& args, const giac::context* ctx) {
  if (args.type != giac::_VECT || args._VECTptr->empty())
    throw std::runtime_error("ts_call: a name and its arguments expected");
  const giac::vecteur& v = *args._VECTptr;
  giac::vecteur rest;
  for (size_t i = 1; i < v.size(); ++i) rest.push_back(v[i]);
  const giac::gen head = giac::identificateur(argument_text(v.front(), ctx));
  const giac::gen operand = rest.size() == 1 ? rest.front() : giac::gen(rest, giac::_SEQ__VECT);
  return giac::symbolic(giac::at_of, giac::makesequence(head, operand));
}

// ts_kind(u): what u is, as a word: integer, rational, float, complex, name, string,
// matrix, list, sequence, equation, relation, range, infinity, function or call.
giac::gen value_kind(const giac::gen& u, const giac::context*) {
  const char* kind = "call";
  if (giac::is_inf(u)) return giac::string2gen("infinity", false);
  switch (u.type) {
    case giac::_INT_:
    case giac::_ZINT: kind = u.subtype == giac::_INT_BOOLEAN ? "boolean" : "integer"; break;
    case giac::_FRAC: kind = "rational"; break;
    case giac::_DOUBLE_:
    case giac::_REAL: kind = "float"; break;
    case giac::_CPLX: kind = "complex"; break;
    case giac::_IDNT: kind = "name"; break;
    case giac::_STRNG: kind = "string"; break;
    case giac::_FUNC: kind = "function"; break;
    case giac::_VECT:
      kind = u.subtype == giac::_SEQ__VECT ? "sequence" : giac::ckmatrix(u) ? "matrix" : "list";
      break;
    case giac::_SYMB:
      if (u.is_symb_of_sommet(giac::at_equal)) kind = "equation";
      else if (u.is_symb_of_sommet(giac::at_interval)) kind = "range";
      else if (u.is_symb_of_sommet(giac::at_inferieur_strict) || u.is_symb_of_sommet(giac::at_superieur_strict) ||
               u.is_symb_of_sommet(giac::at_inferieur_egal) || u.is_symb_of_sommet(giac::at_superieur_egal) ||
               u.is_symb_of_sommet(giac::at_different))
        kind = "relation";
      break;
    default: kind = "other";
  }
  return giac::string2gen(kind, false);
}

// ts_head(u): the name of the function that u applies ("" for anything else).
giac::gen head_name(const giac::gen& u, const giac::context* ctx) {
  std::string name;
  if (u.type == giac::_SYMB) {
    if (u.is_symb_of_sommet(giac::at_of) && u._SYMBptr->feuille.type == giac::_VECT &&
        !u._SYMBptr->feuille._VECTptr->empty())
      name = argument_text(u._SYMBptr->feuille._VECTptr->front(), ctx);
    else
      name = u._SYMBptr->sommet.ptr()->s;
  }
  return giac::string2gen(name, false);
}

// ts_unassume(v): v's assumptions dropped; nothing when it has none.
giac::gen unassume(const giac::gen& v, const giac::context* ctx) {
  if (v.type != giac::_IDNT) return 0;
  try {
    giac::_purge(v, ctx);
  } catch (const std::runtime_error&) {
    // no assumption to drop
  }
  return v;
}

// ts_args(u): the arguments of a call, as a list ([] for anything else).
giac::gen call_arguments(const giac::gen& u, const giac::context*) {
  giac::vecteur out;
  if (u.type == giac::_SYMB) {
    const giac::gen& f = u._SYMBptr->feuille;
    giac::vecteur all = f.type == giac::_VECT ? *f._VECTptr : giac::vecteur();
    if (f.type != giac::_VECT) all.push_back(f);
    const bool applied = u.is_symb_of_sommet(giac::at_of);
    for (size_t i = applied ? 1 : 0; i < all.size(); ++i) {
      if (applied && i == 1 && all[i].type == giac::_VECT && all[i].subtype == giac::_SEQ__VECT) {
        for (const giac::gen& a : *all[i]._VECTptr) out.push_back(a);
      } else {
        out.push_back(all[i]);
      }
    }
  }
  return giac::gen(out, 0);
}

// ts_list(u): a sequence as the list of its values, a list as it is, anything else as [u]
// (giac splices sequences into lists inconsistently inside procedures).
giac::gen as_list(const giac::gen& u, const giac::context*) {
  if (u.type == giac::_VECT &&
      (u.subtype == giac::_SEQ__VECT || (u.subtype != giac::_MATRIX__VECT && !giac::ckmatrix(u))))
    return giac::gen(*u._VECTptr, 0);
  giac::vecteur out;
  out.push_back(u);
  return giac::gen(out, 0);
}

// ts_solution_rows(solutions, variables): what csolve answers (values of one variable; a list
// of equations for one solution of several variables, a sequence of such lists for several)
// as a list of rows, one per solution, holding the values of the variables in order.
giac::gen solution_rows(const giac::gen& args, const giac::context*) {
  if (args.type != giac::_VECT || args._VECTptr->size() != 2)
    throw std::runtime_error("ts_solution_rows: solutions and variables expected");
  const giac::gen& solutions = (*args._VECTptr)[0];
  const giac::gen& variables = (*args._VECTptr)[1];
  giac::vecteur vars;
  if (variables.type == giac::_VECT) vars = *variables._VECTptr;
  else vars.push_back(variables);
  auto is_equation = [](const giac::gen& g) { return g.is_symb_of_sommet(giac::at_equal); };
  giac::vecteur list;
  if (solutions.type == giac::_VECT) list = *solutions._VECTptr;
  else list.push_back(solutions);
  if (!list.empty() && is_equation(list.front())) {  // one solution of several variables
    giac::vecteur one;
    one.push_back(giac::gen(list, 0));
    list = one;
  }
  giac::vecteur rows;
  for (const giac::gen& solution : list) {
    giac::vecteur row;
    if (solution.type != giac::_VECT) {
      if (vars.size() != 1) throw std::runtime_error("ts_solution_rows: one value for several variables");
      row.push_back(solution);
    } else {
      for (const giac::gen& v : vars) {
        bool found = false;
        for (const giac::gen& eq : *solution._VECTptr) {
          const giac::gen& sides = eq._SYMBptr->feuille;
          if (is_equation(eq) && sides.type == giac::_VECT && sides._VECTptr->size() == 2 &&
              (*sides._VECTptr)[0] == v) {
            row.push_back((*sides._VECTptr)[1]);
            found = true;
            break;
          }
        }
        if (!found) row.push_back(v);  // free in this solution
      }
    }
    rows.push_back(giac::gen(row, 0));
  }
  return giac::gen(rows, 0);
}

// ts_assume_all([c1, c2, ...]): the conditions assumed together (giac's assume looks at the
// locals of the procedure that calls it, so the library assumes through this command).
giac::gen assume_all(const giac::gen& conditions, const giac::context* ctx) {
  giac::vecteur list;
  if (conditions.type == giac::_VECT) list = *conditions._VECTptr;
  else list.push_back(conditions);
  for (size_t i = 0; i < list.size(); ++i) {
    (i == 0 ? *giac::at_assume : *giac::at_additionally)(list[i], ctx);
  }
  return giac::gen(list, 0);
}

// ts_name(text): the name spelled by the text, unevaluated (a name the library gives a
// procedure stays a name).
giac::gen name_of(const giac::gen& text, const giac::context* ctx) {
  return giac::identificateur(argument_text(text, ctx));
}

const char kReadlibName[] = "readlib";
// A command of giac's parser named ID: at_<ID> runs FN with its arguments evaluated.
#define TS_KERNEL_COMMAND(ID, FN)                \
  define_unary_function_eval(ID##_eval, FN, #ID); \
  define_unary_function_ptr5(at_##ID, alias_at_##ID, &ID##_eval, 0, true);
// giac's registration macros define names that only giac's tables use.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-const-variable"
#endif
define_unary_function_eval_quoted(readlib_eval, &readlib, kReadlibName);
define_unary_function_ptr5(at_readlib, alias_at_readlib, &readlib_eval, _QUOTE_ARGUMENTS, true);
TS_KERNEL_COMMAND(ts_raise, &raise_key)
TS_KERNEL_COMMAND(ts_apply, &apply_function)
TS_KERNEL_COMMAND(ts_call, &unevaluated_call)
TS_KERNEL_COMMAND(ts_kind, &value_kind)
TS_KERNEL_COMMAND(ts_solution_rows, &solution_rows)
TS_KERNEL_COMMAND(ts_list, &as_list)
TS_KERNEL_COMMAND(ts_assume_all, &assume_all)
TS_KERNEL_COMMAND(ts_args, &call_arguments)
TS_KERNEL_COMMAND(ts_name, &name_of)
TS_KERNEL_COMMAND(ts_unassume, &unassume)
TS_KERNEL_COMMAND(ts_head, &head_name)
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
#undef TS_KERNEL_COMMAND

}  // namespace

void set_library_texts(const std::vector<std::string>* texts) { t_library_texts = texts; }

std::optional<std::string> raised_key(const std::string& text) {
  const auto start = text.find(kKeyStart);
  if (start == std::string::npos) return std::nullopt;
  const auto end = text.find(kKeyEnd, start + 1);
  if (end == std::string::npos) return std::nullopt;
  return text.substr(start + 1, end - start - 1);
}

}  // namespace tskernel
