#include "tsrysheet/sheet_lines.h"

#include <string>

#include "core/core_units.h"
#include "platform/class_table.h"
#include "result_text.h"
#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "values/engine_callback.h"

namespace tsrysheet {
namespace {

constexpr const char* SYMBOLIC_TRANSLATOR = "Orvantis.MapleToAnyvalTranslator11";

template <class I>
I* create(const char* prog_id) {
  void* made = nullptr;
  if (FAILED(ts::create_object(prog_id, I::iid, &made))) return nullptr;
  return static_cast<I*>(made);
}

// The units class and the reader of symbolic answers, released at the end.
struct PrintingParts {
  ICoreUnits* units = create<ICoreUnits>(PROGID_CoreUnits);
  ITsxComponent* translator = create<ITsxComponent>(SYMBOLIC_TRANSLATOR);
  PrintingParts() {
    if (translator != nullptr && translator->Initialize(nullptr) != S_OK) {
      translator->Release();
      translator = nullptr;
    }
  }
  ~PrintingParts() {
    if (units != nullptr) units->Release();
    if (translator != nullptr) translator->Release();
  }
  PrintingParts(const PrintingParts&) = delete;
  PrintingParts& operator=(const PrintingParts&) = delete;
};

bool is_evaluation(const eqRegion* eq) {
  const tree* top = eq->topNode();
  return top != nullptr && (top->NTYPE() == nw::COMPUTE || top->NTYPE() == nw::SOLVE);
}

std::string error_line(const eqRegion& eq, const tsrycalc::Printing& printing) {
  if (const sAnyval* error = eq.GetError()) return tsrycalc::result_text(error, printing);
  const void* owner = nullptr;
  const char* text = nullptr;
  int x = 0, y = 0;
  return std::string("error: ") + (eq.getErrorInfo(owner, text, x, y) && text != nullptr ? text : "unknown");
}

}  // namespace

int print_lines(docDocument& doc, std::ostream& out, const LinePrinting& options) {
  PrintingParts parts;
  tsrycalc::Printing printing{doc.allocator(), parts.units, parts.translator};
  printing.digits = options.digits;
  int k = 0;
  int errors = 0;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    eqRegion* eq = r->castToEq();
    if (eq == nullptr) continue;
    ++k;
    const std::string prefix = std::to_string(k) + ": ";
    printing.indent = prefix.size();
    const sAnyval* answer = eq->GetUnitedAnswer();
    // An error of the display alone (an answer the region cannot draw) leaves the engine's
    // value to print.
    const bool displayed_error = eq->erron() && eq->GetError() == nullptr && answer != nullptr;
    if (eq->erron() && !(displayed_error && is_evaluation(eq))) {
      ++errors;
      out << prefix << error_line(*eq, printing) << '\n';
    } else if (is_evaluation(eq)) {
      out << prefix << tsrycalc::result_text(answer, printing) << '\n';
    }
  }
  out.flush();
  return errors;
}

}  // namespace tsrysheet
