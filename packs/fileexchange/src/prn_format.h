// Structured ASCII data files: the free form (one matrix row per line) and the ".MATRIX"
// block form (complex matrices, strings and nested matrices), read from a text held in
// memory and written to a stream.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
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
PrnRead read_prn_text(ItsAllocator* gc, std::string_view text);

// The numbers of a free-form text, row by row; cols 0 when it holds none.
struct FreeForm {
  std::vector<double> values;
  int cols = 0;
  bool mismatch = false;  // a row of another length than the first
};
FreeForm read_free_form(std::string_view text);

// The free form fed whole lines a run at a time (each run with a NUL after it), as
// read_free_form reads their concatenation; text_size, the whole text's size, sizes the values.
class FreeFormReader {
 public:
  explicit FreeFormReader(size_t text_size);
  void feed(std::string_view lines);
  // True once a row has ended the data: nothing fed later is read.
  bool done() const { return stopped_; }
  FreeForm finish();

 private:
  FreeForm out_;
  size_t text_size_;
  bool stopped_ = false;
};

// The matrix of a free form's numbers, or read_prn_text's error for it.
PrnRead matrix_of(ItsAllocator* gc, const FreeForm& data);

// READPRN's reading of a whole text that `read` hands over in pieces (read(buffer, size): the
// bytes put in buffer, 0 at the end, -1 on a read error). The free form is read a run of lines
// at a time, so the whole text is never held; the answer is read_prn_text's. size: the
// text's size, if known (it sizes the values).
PrnRead read_prn_pieces(ItsAllocator* gc, const std::function<int64_t(char*, size_t)>& read,
                        size_t size, size_t piece = size_t{1} << 20);

// The block form from the first ".MATRIX" header on; null when the text is not understood.
aMatrix* read_block_form(ItsAllocator* gc, std::string_view text);

// True when the text's first two significant characters are ".M"; *empty when it has none.
bool starts_block_form(std::string_view text, bool* empty);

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
