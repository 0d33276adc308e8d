// Reading structured ASCII data files.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <string>

#include "gcext/gc_containers.h"
#include "platform/c_locale.h"
#include "prn_format.h"
#include "text_cursor.h"
#include "values/embedded.h"

namespace fileexchange {

namespace {

// Reads one free-form row into `values`: its count of numbers, or -1 when the text ended
// before any number of the row.
int64_t read_row(TextCursor& c, std::vector<double>& values, size_t limit) {
  int64_t count = 0;
  while (!c.at_end()) {
    const char ch = c.peek();
    if (ch == '\n') {
      c.advance();
      return count;
    }
    if (ch == ',' || ch == ';' || std::isspace(static_cast<unsigned char>(ch))) {
      c.advance();
      continue;
    }
    if (ch == '/') {
      if (c.peek(1) == '/') {
        c.skip_line();
        return count;
      }
      c.advance();
      continue;
    }
    double x = 0;
    if (c.read_double(x)) {
      if (values.size() >= limit) return count;
      values.push_back(x);
      ++count;
    } else {
      c.skip_token();
    }
  }
  return count == 0 ? -1 : count;
}

// Refers to element `index` of `holder`, waiting for block `id`.
struct PendingReference {
  aMatrix* holder;
  int64_t index;
  int32_t id;
};

struct BlockHeader {
  int32_t id = 0, complex = 0, rows = 0, cols = 0;
};

bool read_header(TextCursor& c, BlockHeader& h) {
  while (!c.at_end() && c.peek() != '.') c.advance();
  if (c.at_end()) return false;
  c.advance();
  if (!c.literal("MATRIX")) return false;
  return c.read_int(h.id) && c.read_int(h.complex) && c.read_int(h.rows) && c.read_int(h.cols);
}

bool is_zero_number(double x) { return !is_embedded(x) && plain_number(x) == 0.0; }

// One block's matrix after its header; null when an element is not understood.
aMatrix* read_block(ItsAllocator* gc, TextCursor& c, const BlockHeader& h,
                    ts::gc_deque<PendingReference>& pending) {
  if (h.rows <= 0 || h.cols <= 0) return nullptr;
  const int64_t n = int64_t{h.rows} * h.cols;
  // Every element takes at least one character, and the planes must fit the value model.
  if (n > static_cast<int64_t>(c.left()) || n > INT32_MAX / 8) return nullptr;
  aMatrix* m = aMatrix::mk(gc, h.rows, h.cols, nullptr, nullptr);
  double* re = m->data.rvp;
  double* im = h.complex ? aMatrix::mkDbl(gc, static_cast<int>(n)) : nullptr;
  for (int64_t k = 0; k < n; ++k) {
    const int64_t at = k / h.cols + (k % h.cols) * int64_t{m->_anr};
    c.skip_space();
    if (c.at_end()) return nullptr;
    if (c.peek() == '"') {
      c.advance();
      std::string text;
      while (!c.at_end() && c.peek() != '"') text += c.take();
      if (c.at_end() || text.empty()) return nullptr;
      c.advance();
      re[at] = make_embedded(reinterpret_cast<sAnyval*>(aString::mk(gc, text.c_str())));
      if (im) im[at] = 0;
      m->_flags |= MATRIX_HAS_EMBEDDED;
    } else if (c.peek() == '{') {
      c.advance();
      int32_t id = 0, ignored = 0;
      if (!c.read_int(id) || !c.literal(",") || !c.read_int(ignored) || !c.literal(",") ||
          !c.read_int(ignored) || !c.literal(",") || !c.read_int(ignored) || !c.literal("}"))
        return nullptr;
      re[at] = make_embedded(nullptr);
      if (im) im[at] = 0;
      pending.push_back({m, at, id});
      m->_flags |= MATRIX_HAS_EMBEDDED;
    } else {
      if (!c.read_double(re[at])) return nullptr;
      if (im && (!c.literal(",") || !c.read_double(im[at]))) return nullptr;
    }
  }
  if (im) {
    bool imag_zero = true, real_zero = true;
    for (int64_t k = 0; k < n; ++k) {
      const int64_t at = k / h.cols + (k % h.cols) * int64_t{m->_anr};
      imag_zero = imag_zero && im[at] == 0.0;
      real_zero = real_zero && is_zero_number(re[at]);
    }
    if (!imag_zero) {
      m->data.ivp = im;
      if (real_zero) m->data.rvp = nullptr;
    }
  }
  return m;
}

}  // namespace

bool starts_block_form(std::string_view text, bool* empty) {
  TextCursor c(text);
  c.skip_blanks_and_comments();
  *empty = c.at_end();
  return c.left() >= 2 && c.peek() == '.' && c.peek(1) == 'M';
}

FreeFormReader::FreeFormReader(size_t text_size) : text_size_(text_size) {}

void FreeFormReader::feed(std::string_view lines) {
  TextCursor c(lines);
  c.skip_blanks_and_comments();
  while (!stopped_ && !c.at_end() && out_.values.size() < PRN_MAX_VALUES) {
    const size_t before = out_.values.size();
    const size_t unread = c.left();
    const int64_t count = read_row(c, out_.values, PRN_MAX_VALUES);
    if (count < 0) {
      stopped_ = true;
      break;
    }
    if (count > 0) {
      if (out_.cols == 0) {
        out_.cols = static_cast<int>(count);
        // Room for as many rows as rows of this one's length would fill the text.
        const size_t row_bytes = std::max<size_t>(unread - c.left(), 1);
        out_.values.reserve(std::min(PRN_MAX_VALUES, (text_size_ / row_bytes + 1) * out_.cols));
      } else if (count != out_.cols) {
        // A row cut short by the limit ends the data; any other length is a fault.
        if (out_.values.size() < PRN_MAX_VALUES) out_.mismatch = true;
        out_.values.resize(before);
        stopped_ = true;
        break;
      }
    }
    c.skip_blanks_and_comments();
  }
  if (out_.values.size() >= PRN_MAX_VALUES) stopped_ = true;
}

FreeForm FreeFormReader::finish() {
  if (out_.cols > 0) out_.values.resize(out_.values.size() / out_.cols * out_.cols);
  return std::move(out_);
}

FreeForm read_free_form(std::string_view text) {
  FreeFormReader reader(text.size());
  reader.feed(text);
  return reader.finish();
}

aMatrix* read_block_form(ItsAllocator* gc, std::string_view text) {
  TextCursor c(text);
  ts::gc_deque<PendingReference> pending;
  BlockHeader h;
  if (!read_header(c, h)) return nullptr;
  aMatrix* root = read_block(gc, c, h, pending);
  while (root && !pending.empty()) {
    if (!read_header(c, h) || h.id != pending.front().id) return nullptr;
    aMatrix* nested = read_block(gc, c, h, pending);
    if (!nested) return nullptr;
    const PendingReference ref = pending.front();
    pending.pop_front();
    ref.holder->data.rvp[ref.index] = make_embedded(reinterpret_cast<sAnyval*>(nested));
  }
  return root;
}

PrnRead read_prn_text(ItsAllocator* gc, std::string_view text) {
  TextCursor c(text);
  c.skip_blanks_and_comments();
  if (c.at_end()) return {nullptr, "UnexpectedEOFinPRNfile", 1};
  if (c.left() < 2) return {nullptr, "can't understand data file", 1};
  if (c.peek() == '.' && c.peek(1) == 'M') {
    aMatrix* m = read_block_form(gc, text);
    if (!m) return {nullptr, "can't understand data file", 1};
    return {m, nullptr, 0};
  }
  return matrix_of(gc, read_free_form(text));
}

PrnRead matrix_of(ItsAllocator* gc, const FreeForm& data) {
  if (data.mismatch || data.cols == 0 || data.values.empty())
    return {nullptr, "can't understand data file", 0};
  const int cols = data.cols;
  const int rows = static_cast<int>(data.values.size() / cols);
  aMatrix* m = aMatrix::mk(gc, rows, cols, nullptr, nullptr);
  for (int j = 0; j < cols; ++j) {
    double* column = m->data.rvp + int64_t{j} * m->_anr;
    for (int i = 0; i < rows; ++i) column[i] = data.values[static_cast<size_t>(i) * cols + j];
  }
  return {m, nullptr, 0};
}

}  // namespace fileexchange
