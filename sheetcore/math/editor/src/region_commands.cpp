#include "sheetmath/region_commands.h"

#include <memory>

#include "display/display_format.h"
#include "draw/graphics_context.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"
#include "values/records.h"
#include "values/solve_state.h"

bool solver_option_words(eqRegion& eq, uint32_t words[2]) {
  const tree* solve = find_solve_name(eq.get_eqn());
  if (solve == nullptr) return false;
  words[0] = static_cast<uint32_t>(solve->options);
  words[1] = static_cast<uint32_t>(solve->option_value);
  return true;
}

bool set_solver_option_words(eqRegion& eq, const uint32_t words[2]) {
  tree* solve = find_solve_name(eq.get_eqn());
  if (solve == nullptr) return false;
  solve->options = (solve->options & ~uintptr_t{0xFFFFFFFFu}) | words[0];
  solve->option_value = static_cast<int32_t>(words[1]);
  eq.UpdateGetAnswerInvalidate();
  return true;
}

const char* solver_report(eqRegion& eq) {
  const tree* solve = find_solve_name(eq.get_eqn());
  return solve != nullptr && solve->solve_state != nullptr ? solve->solve_state->report : nullptr;
}

bool scalar_answer(const eqRegion& eq, double& real, double& imaginary) {
  const sAnyval* a = eq.GetNumericalAnswer();
  if (a == nullptr || is_pseudo_pointer(a) || a->type != Num) return false;
  const auto* number = reinterpret_cast<const sComplex*>(a);
  real = number->data.rp;
  imaginary = number->data.ip;
  return true;
}

void clear_custom_operator_bits(eqRegion& eq) {
  ClearCustomOperatorBits(eq.get_eqn());
  eq.pack_and_invalidate(1);
}

eqRegion* insert_expression_region(docDocument& doc, tree* expression, shpPoint at) {
  auto* eq = RegionObj<eqRegion>::create();
  if (eq == nullptr) {
    selltree(expression);
    return nullptr;
  }
  eq->Attach(&doc);
  eq->set_expression(expression);
  eq->setBox(shpBox(at.x, at.y, at.x, at.y, at.x, at.y));
  doc.insert_region(eq, 1, true, true);
  eq->cursor_stream().rebuild(eq->get_eqn(), nullptr);
  if (std::unique_ptr<dspGraphicsContext> gc{dspGraphicsContext::NewScreenGC()}) {
    DisplayFormat format = doc.make_display_format();
    gc->set_display_format(&format, false);
    eq->pack(gc.get());
    gc->set_display_format(nullptr, false);
  }
  eq->invalidate_self(1);
  return eq;
}
