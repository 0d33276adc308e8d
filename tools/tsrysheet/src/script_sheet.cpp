#include "tsrysheet/script_sheet.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "draw/graphics_context.h"
#include "options.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tsrysheet/request_trees.h"
#include "valuehelpers/value_kinds.h"
#include "values/engine_server.h"

namespace tsrysheet {
namespace {

[[noreturn]] void refuse(const tsrycalc::Step& step, const std::string& message) {
  throw SheetError("line " + std::to_string(step.line) + ": " + message);
}

tree* tree_of(const tsrycalc::Step& step, ItsAllocator* gc) {
  RequestTree made = request_tree(step.value, nullptr, gc);
  if (made.top == nullptr) refuse(step, made.problem);
  return made.top;
}

// @set of a built-in variable the document keeps as its setting: through the document's
// engine, whose values the document saves.
void set_builtin(docDocument& doc, const tsrycalc::Step& step) {
  if (!tsrycalc::is_numeric_builtin(step.name) || !is_kind(step.value, Num))
    refuse(step, "@set " + step.name + " has no worksheet form (a worksheet keeps only its settings " +
                     worksheet_settings_list() + ")");
  const std::string problem = put_setting(doc, step.name, as<sComplex>(step.value)->data.rp);
  if (!problem.empty()) refuse(step, "@set " + problem);
}

// The top of the next region: below the document's last region.
int next_top(docDocument& doc) {
  int top = kRegionStep;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    top = std::max(top, r->getBox().top() + kRegionStep);
  return top;
}

}  // namespace

std::string worksheet_settings_list() { return "TOL, CTOL, ORIGIN, PRNPRECISION, PRNCOLWIDTH and reduce_units"; }

std::string put_setting(docDocument& doc, const std::string& name, double x) {
  if (!tsrycalc::is_numeric_builtin(name)) return name + " is no worksheet setting";
  std::string problem = tsrycalc::builtin_value_problem(name, x);
  if (!problem.empty()) return problem;
  void* made = nullptr;
  if (doc.engine() == nullptr || FAILED(doc.engine()->QueryInterface(IBuiltIn::iid, &made)) || made == nullptr)
    return "the worksheet's engine takes no settings";
  auto* b = static_cast<IBuiltIn*>(made);
  const auto n = static_cast<int32_t>(x);
  const HRESULT hr = name == "TOL"            ? b->put_TOL(x)
                     : name == "CTOL"         ? b->put_CTOL(x)
                     : name == "ORIGIN"       ? b->put_ORIGIN(n)
                     : name == "PRNPRECISION" ? b->put_PRNPRECISION(n)
                                              : b->put_PRNCOLWIDTH(n);
  b->Release();
  return FAILED(hr) ? "the worksheet's engine refused " + name : std::string();
}

std::string put_evaluation_unit(eqRegion& eq, const Anyval* unit, ItsAllocator* gc) {
  tree* top = eq.topNode();
  if (top == nullptr || top->NTYPE() != nw::COMPUTE) return "only a numeric evaluation takes a unit";
  std::string problem;
  tree* made = value_as_tree(unit, gc, problem);
  if (made == nullptr) return problem;
  // The answer hangs beside the unit placeholder; an evaluation not calculated yet has neither.
  eq.setCurrentNode(top);
  tree* shown = top->right != nullptr && top->right->NTYPE() == nw::OVALUE ? top->right : nullptr;
  if (shown == nullptr) {
    shown = buynode(nw::OVALUE);
    if (shown == nullptr) {
      selltree(made);
      return "out of memory";
    }
    tree* old = top->right;
    top->hangRight(shown);
    if (old != nullptr) {
      old->parent = nullptr;
      selltree(old);
    }
  }
  tree* old = shown->right;
  shown->hangRight(made);
  if (old != nullptr) {
    old->parent = nullptr;
    selltree(old);
  }
  eq.Update();
  return {};
}

void build_sheet(docDocument& doc, const tsrycalc::Script& script) {
  ItsAllocator* gc = doc.allocator();
  if (gc == nullptr) throw SheetError("the worksheet has no engine");
  std::vector<eqRegion*> regions(1, nullptr);  // K -> its region
  ts::gc_vector<const Anyval*> units(1, nullptr);  // K -> the unit @unit gave it
  int top = next_top(doc);
  for (const tsrycalc::Step& step : script) {
    switch (step.kind) {
      case tsrycalc::StepKind::Request: {
        tree* expression = tree_of(step, gc);
        auto* eq = RegionObj<eqRegion>::create();
        eq->set_expression(expression);
        eq->setBox(shpBox(0, top, 100, top + kRegionStep / 2, 0, top));
        doc.insert_region(eq, 1, true, false);
        regions.push_back(eq);
        units.push_back(nullptr);
        top += kRegionStep;
        break;
      }
      case tsrycalc::StepKind::Update: {
        const auto k = static_cast<size_t>(step.request);
        eqRegion* eq = regions[k];
        eq->set_expression(tree_of(step, gc));
        eq->Update();
        // The request replaced keeps the unit it is shown in, as in the calculator; only an
        // evaluation shows one.
        if (units[k] != nullptr && eq->topNode() != nullptr && eq->topNode()->NTYPE() == nw::COMPUTE)
          if (const std::string problem = put_evaluation_unit(*eq, units[k], gc); !problem.empty())
            refuse(step, "@update: the unit: " + problem);
        break;
      }
      case tsrycalc::StepKind::Print:
        doc.Recalculate();
        break;
      case tsrycalc::StepKind::Remove:
        refuse(step, "@remove has no worksheet form (the regions after it would be numbered anew)");
      case tsrycalc::StepKind::Set:
        set_builtin(doc, step);
        break;
      case tsrycalc::StepKind::ReduceUnits:
        doc.settings().format.SetReduceUnits(step.request);
        break;
      case tsrycalc::StepKind::Unit:
        if (const std::string problem = put_evaluation_unit(*regions[static_cast<size_t>(step.request)], step.value, gc);
            !problem.empty())
          refuse(step, "@unit: " + problem);
        units[static_cast<size_t>(step.request)] = step.value;
        break;
    }
  }
}

void separate_laid_out(docDocument& doc) {
  std::unique_ptr<dspGraphicsContext> screen(winGraphicsContext::CreateScreenMemoryGC());
  // Laid out on the screen, a region may come out a little taller on paper (an error's frame
  // at its foot most of all): separated with half a line to spare, then laid out again.
  const int spare = std::max(1, screen->CharPixelsHigh() / 2);
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    r->pack(screen.get());
    shpBox b = r->getBox();
    b.bottom_inc(spare);
    r->setBox(b);
  }
  doc.separate_regions(screen.get());
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) r->pack(screen.get());
}

}  // namespace tsrysheet
