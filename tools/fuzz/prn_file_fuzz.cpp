// Structured ASCII data files as READPRN and APPENDPRN read them, free and block form: the
// readers end on any input, give matrices of the shape they report, and every element is a
// number that cannot pass for a value reference, or in the block form a reference to a
// string or a matrix that the reader made.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_collector.h"
#include "prn_format.h"
#include "values/embedded.h"

namespace {

void check(const aMatrix* m, int depth) {
  if (m == nullptr) return;
  if (m->type != Mat || m->rows() <= 0 || m->cols() <= 0) fuzz::fail("a malformed matrix");
  if (depth > 100000) fuzz::fail("nesting without end");
  for (int j = 0; j < m->cols(); ++j) {
    for (int i = 0; i < m->rows(); ++i) {
      const int64_t at = i + int64_t{j} * m->_anr;
      if (m->data.ivp && is_embedded(m->data.ivp[at])) fuzz::fail("a reference in the imaginary plane");
      if (!m->data.rvp || !is_embedded(m->data.rvp[at])) continue;
      if (!(m->_flags & MATRIX_HAS_EMBEDDED)) fuzz::fail("a reference in a matrix not marked nested");
      const sAnyval* v = embedded_value(m->data.rvp[at]);
      if (v->type == Mat) {
        check(reinterpret_cast<const aMatrix*>(v), depth + 1);
      } else if (v->type != Str) {
        fuzz::fail("a reference to something the reader did not make");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ItsAllocator* gc = fuzz::collector();
  const fileexchange::PrnRead r = fileexchange::read_prn_text(gc, text);
  if ((r.matrix == nullptr) == (r.error == nullptr)) fuzz::fail("neither a matrix nor an error");
  check(r.matrix, 0);
  const fileexchange::FreeForm f = fileexchange::read_free_form(text);
  if (f.cols > 0 && f.values.size() % static_cast<size_t>(f.cols) != 0) fuzz::fail("a ragged free form");
  for (double x : f.values)
    if (is_embedded(x)) fuzz::fail("a number reads as a value reference");
  check(fileexchange::read_block_form(gc, text), 0);
  // In small pieces the text reads as it reads whole.
  size_t at = 0;
  const fileexchange::PrnRead pieces = fileexchange::read_prn_pieces(
      gc,
      [&](char* buffer, size_t wanted) -> int64_t {
        const size_t n = std::min(wanted, text.size() - at);
        std::memcpy(buffer, text.data() + at, n);
        at += n;
        return static_cast<int64_t>(n);
      },
      text.size(), 1 + size % 13);
  if ((pieces.matrix == nullptr) != (r.matrix == nullptr) ||
      (r.error != nullptr && std::strcmp(pieces.error, r.error) != 0))
    fuzz::fail("read in pieces, another answer");
  if (r.matrix != nullptr &&
      (pieces.matrix->rows() != r.matrix->rows() || pieces.matrix->cols() != r.matrix->cols()))
    fuzz::fail("read in pieces, another shape");
  return 0;
}
