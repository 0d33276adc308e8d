// Ranges, range-loop protection and iterated sums and products.
#include "translator_rules.h"
#include "valuehelpers/engine_values.h"
#include "values/identifier_tables.h"
#include "valuetemplates/pattern_matcher.h"
#include "valuetemplates/template_reader.h"

namespace {

// Sets range-loop protection (with the given name set, or none) for a scope and puts the
// compiler's previous protection back when it ends.
class Protection {
 public:
  Protection(uint8_t& flag, std::unique_ptr<std::set<std::string>>& names,
             std::unique_ptr<std::set<std::string>> installed)
      : flag_(flag), names_(names), saved_flag_(flag), saved_names_(std::move(names)) {
    flag_ = 1;
    names_ = std::move(installed);
  }
  ~Protection() {
    flag_ = saved_flag_;
    names_ = std::move(saved_names_);
  }
  Protection(const Protection&) = delete;
  Protection& operator=(const Protection&) = delete;

 private:
  uint8_t& flag_;
  std::unique_ptr<std::set<std::string>>& names_;
  uint8_t saved_flag_;
  std::unique_ptr<std::set<std::string>> saved_names_;
};

}  // namespace

Anyval* TranslatorRules::range(Compiler& c, const Form& f) {
  ItsAllocator* gc = c.allocator_;
  Anyval* first = f.operand(0);
  Cons* cells = f.n == 2 ? cons_list_of(gc, 3, value_of(mkRange_sUnIdent), first, f.operand(1))
                         : cons_list_of(gc, 4, value_of(mkRange_sUnIdent), first, f.operand(2),
                                        f.operand(1));
  return c.translate(list_of(gc, cells, f.location));
}

// (-for v first second last body): the loop over the range form (-range first second last),
// whose second value sets the step. No built-in is named "range".
Anyval* TranslatorRules::range_for_loop(Compiler& c, const Form& f) {
  ItsAllocator* gc = c.allocator_;
  Anyval* r = list_of(gc,
                      cons_list_of(gc, 4, value_of(range_sUnIdent), f.operand(1), f.operand(2),
                                   f.operand(3)),
                      f.location);
  Cons* loop = cons_list_of(gc, 4, f.head, f.operand(0), r, f.operand(4));
  return c.translate_form(list_of(gc, loop, f.location));
}

Anyval* TranslatorRules::range_loop_protect(Compiler& c, const Form& f) {
  Protection on(c.range_loop_protection_, c.protected_names_, nullptr);
  return c.translate(f.operand(0));
}

Anyval* TranslatorRules::range_loop_protect_names(Compiler& c, const Form& f) {
  auto names = std::make_unique<std::set<std::string>>();
  Anyval* listed = f.operand(0);
  if (is_kind(listed, List))
    for (const sCons* e = as<sList>(listed)->_list; e != nullptr; e = e->_tl)
      if (const char* name = identifier_name(e->_hd)) names->insert(name);
  Protection on(c.range_loop_protection_, c.protected_names_, std::move(names));
  return c.translate(f.operand(1));
}

// The range operand of an iterated sum or product over a range variable: protected, and never
// taken for a local.
Anyval* TranslatorRules::protected_range(Compiler& c, Anyval* r) {
  Protection on(c.range_loop_protection_, c.protected_names_, nullptr);
  if (is_kind(r, Id))
    return c.translate_name(as<aIdentifier>(r), Compiler::NameKind::NoLocal, location_of(r));
  return c.translate(r);
}

Anyval* TranslatorRules::iterated(Compiler& c, const Form& f) {
  ItsAllocator* gc = c.allocator_;
  Anyval* op = f.head;
  Anyval* r = f.operand(0);
  Anyval* body = f.operand(1);
  const char* TEMPLATE = "(%a (-RANGE_LOOP_PROTECT %a)    (-lambda (%a) %a))";

  Anyval* variable = nullptr;
  Anyval* start = nullptr;
  Cons* rest = nullptr;
  if (anyval_matches(r, "(-NUMERIC_EVAL (-range (-EQUALS %i %a) %...))", &variable, &start,
                     &rest)) {
    Anyval* range = nullptr;
    const int k = list_length(rest);
    if (k == 1)
      range = anyval_format(gc, "(-mkRange %a %a %a)", start, rest->hd(),
                            anyval_format(gc, "(-plus %a 1)", start));
    else if (k == 2)
      range = anyval_format(gc, "(-mkRange %a %a %a)", start, rest->tl()->hd(), rest->hd());
    if (range != nullptr) {
      Anyval* form = anyval_format(gc, TEMPLATE, op, range, variable, body);
      Anyval* function = c.translate(op);
      Cons* arguments = c.translate_arguments(as<sList>(form)->_list->_tl);
      return value_of(aApply::mk(gc, function, arguments, location_of(op)));
    }
  }

  Anyval* form = anyval_format(gc, TEMPLATE, op, r, r, body);
  Anyval* function = c.translate(op);
  Anyval* range = protected_range(c, r);
  Cons* lambda = c.translate_arguments(as<sList>(form)->_list->_tl->_tl);
  return value_of(aApply::mk(gc, function, Cons::mk(gc, range, lambda), location_of(op)));
}
