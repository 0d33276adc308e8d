// Structured ASCII data files: the free form (one matrix row per line) and the ".MATRIX"
// block form (complex matrices, strings and nested matrices), read from a text held in
// memory and written to a stream.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "values/allocator.h"
#include "values/views.h"

namespace fileexchange {

// A read's matrix, or its error text and the argument it names.
struct PrnRead {
  aMatrix* matrix = nullptr;
  const char* error = nullptr;
  int argno = 0;
};

// READPRN's reading of a whole file.
PrnRead read_prn_text(ItsAllocator* gc, const std::string& text);

// The numbers of a free-form text, row by row; cols 0 when it holds none.
struct FreeForm {
  std::vector<double> values;
  int cols = 0;
  bool mismatch = false;  // a row of another length than the first
};
FreeForm read_free_form(const std::string& text);

// The block form from the first ".MATRIX" header on; null when the text is not understood.
aMatrix* read_block_form(ItsAllocator* gc, const std::string& text);

// True when the text's first two significant characters are ".M"; *empty when it has none.
bool starts_block_form(const std::string& text, bool* empty);

// The free or the block form, as the matrix needs; false on a write error or when the
// matrix holds a string that the block form cannot carry (a double quote).
enum class PrnWrite { ok, write_error, unwritable_string };
PrnWrite write_prn_matrix(std::FILE* out, const aMatrix* m, int precision, int width);
// One line: the real part, then the imaginary part when it is not 0.
PrnWrite write_prn_scalar(std::FILE* out, const scalar_val& z, int precision, int width);
// Whether the matrix needs the block form.
bool needs_block_form(const aMatrix* m);

// Most values a free-form read keeps (64,000,000 bytes of doubles).
inline constexpr size_t PRN_MAX_VALUES = 8'000'000;

}  // namespace fileexchange
