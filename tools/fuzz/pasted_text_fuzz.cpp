// Pasted plain text read as a number, a table or a string, shown as a display tree and written
// back as text: table cells are numbers or held strings, never references forged by the text.
// The collector is created through its ProgID: run with TESSARY_HOME set to the build home.
#include <cstddef>
#include <cstdint>
#include <string>

#include "display/numerical_format.h"
#include "fuzz_collector.h"
#include "sheetmath/answer_display.h"
#include "sheetmath/pasted_values.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_text_form.h"
#include "values/embedded.h"

namespace {

void check_table(const aMatrix* m) {
  if (!m) return;
  if (m->rows() < 1 || m->cols() < 1 || int64_t{m->rows()} * m->cols() < 2)
    fuzz::fail("table of a single cell");
  const int64_t count = int64_t{m->rows()} * m->cols();
  for (int64_t i = 0; i < count; ++i) {
    const double e = m->data.rvp[i];
    if (!is_embedded(e)) continue;
    if ((m->_flags & MATRIX_HAS_EMBEDDED) == 0) fuzz::fail("embedded cell without the flag");
    if (embedded_value(e)->type != Str) fuzz::fail("embedded cell that is not a pasted text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ItsAllocator* gc = fuzz::collector();
  if (aComplex* z = text_to_number_value(text.c_str(), gc)) {
    if (is_embedded(z->data.rp) || is_embedded(z->data.ip)) fuzz::fail("number read as reference");
  }
  if (!text_to_string_value(text.c_str(), gc)) fuzz::fail("no string");
  check_table(text_to_table_value(text.c_str(), gc, EmptyCell::zero));
  check_table(text_to_table_value(text.c_str(), gc, EmptyCell::empty_text));
  (void)text_is_numeric_data(text.c_str(), gc);

  AnswerDocument document;
  document.allocator = gc;
  NumericalFormat format;
  if (tree* t = paste_text_as_value_tree(text.c_str(), document, &format)) {
    (void)tree_text_form(t);
    selltree(t);
  }
  return 0;
}
