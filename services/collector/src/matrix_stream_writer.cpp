// Matrix stream writer and its counting form.
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "collector/matrix_stream.h"
#include "gcext/gc_containers.h"
#include "matrix_stream_format.h"
#include "values/embedded.h"

namespace collector {
namespace {

using namespace matrix_stream;

struct WriteFailed {};
struct BadValue {};

// Where the bytes go: a stream (through a buffer) or, without one, only a count.
class Sink {
 public:
  explicit Sink(IStream* target) : target_(target) {
    if (target_) buffer_.reserve(BUFFER_BYTES);
  }

  void u32(uint32_t v) {
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    put(b, sizeof b);
  }

  void u64(uint64_t v) {
    u32(static_cast<uint32_t>(v));
    u32(static_cast<uint32_t>(v >> 32));
  }

  void put(const void* bytes, size_t n) {
    count_ += n;
    if (!target_) return;
    const auto* p = static_cast<const uint8_t*>(bytes);
    if (n >= BUFFER_BYTES) {  // long texts go straight through
      flush();
      write_through(p, n);
      return;
    }
    buffer_.insert(buffer_.end(), p, p + n);
    if (buffer_.size() >= BUFFER_BYTES) flush();
  }

  void flush() {
    if (!target_ || buffer_.empty()) return;
    write_through(buffer_.data(), buffer_.size());
    buffer_.clear();
  }

  uint64_t count() const { return count_; }

 private:
  static constexpr size_t BUFFER_BYTES = 64 * 1024;

  void write_through(const uint8_t* p, size_t n) {
    while (n > 0) {
      const auto chunk = static_cast<uint32_t>(std::min<size_t>(n, 1u << 30));
      uint32_t written = 0;
      const HRESULT hr = target_->Write(p, chunk, &written);
      if (FAILED(hr) || written != chunk) throw WriteFailed{};
      p += chunk;
      n -= chunk;
    }
  }

  IStream* target_;
  std::vector<uint8_t> buffer_;
  uint64_t count_ = 0;
};

const sMatrix* as_matrix(const sAnyval* v) { return reinterpret_cast<const sMatrix*>(v); }

// Offset of element (i, j) in a plane.
int64_t offset(const sMatrix* m, int64_t i, int64_t j) { return i + j * int64_t{m->_anr}; }

// A matrix whose present planes hold every element of its shape (records store at least one
// column, and the reader refuses fewer).
void check_shape(const sMatrix* m) {
  const int64_t rows = m->data.dims[0];
  const int64_t cols = m->data.dims[1];
  if (rows < 0 || cols < 1) throw BadValue{};
  if (rows == 0 || (!m->data.rvp && !m->data.ivp)) return;
  if (m->_anr < rows || offset(m, rows - 1, cols - 1) >= int64_t{m->data.allocSize / 8})
    throw BadValue{};
}

// The entries of a stream: the root, then each string and matrix embedded in a matrix
// already collected, depth first, elements row by row. Identity of entry k is k + 1.
class Entries {
 public:
  explicit Entries(const sAnyval* root) {
    if (!root || is_pseudo_pointer(root) || (root->type != Mat && root->type != Str))
      throw BadValue{};
    add(root);
    if (root->type != Mat) return;
    // Matrices being visited, each with its next element (row-major index).
    ts::gc_vector<std::pair<const sMatrix*, int64_t>> open{{as_matrix(root), 0}};
    while (!open.empty()) {
      const sMatrix* m = open.back().first;
      const int64_t cols = m->data.dims[1];
      const int64_t count = m->data.rvp ? m->data.dims[0] * cols : 0;
      const sAnyval* nested = nullptr;
      for (int64_t& k = open.back().second; k < count && !nested;) {
        const int64_t at = offset(m, k / cols, k % cols);
        ++k;
        const sAnyval* v = embedded_value(m->data.rvp[at]);
        if (!v || is_pseudo_pointer(v) || ids_.count(v)) continue;
        if (v->type == Str) add(v);
        if (v->type == Mat) {
          add(v);
          nested = v;
        }
      }
      if (nested)
        open.emplace_back(as_matrix(nested), 0);
      else
        open.pop_back();
    }
  }

  const ts::gc_vector<const sAnyval*>& values() const { return values_; }

  // The identity of an entry; 0 when the value is none.
  uint32_t identity(const sAnyval* v) const {
    const auto it = ids_.find(v);
    return it == ids_.end() ? 0 : it->second;
  }

 private:
  void add(const sAnyval* v) {
    if (v->type == Mat) check_shape(as_matrix(v));
    if (values_.size() >= std::numeric_limits<uint32_t>::max()) throw BadValue{};
    values_.push_back(v);
    ids_.emplace(v, static_cast<uint32_t>(values_.size()));
  }

  ts::gc_vector<const sAnyval*> values_;
  ts::gc_unordered_map<const sAnyval*, uint32_t> ids_;
};

// A number as the stream holds it: a reference-free double, NaNs canonical.
uint64_t number_bits(double x) {
  return std::bit_cast<uint64_t>(canonical_outside_double(plain_number(x)));
}

// A real element: a reference to an entry, or a number. An embedded value that is no entry
// (not a string or matrix) is written as NaN: its address means nothing outside the process.
uint64_t real_bits(double x, const Entries& entries) {
  if (!is_embedded(x)) return number_bits(x);
  const uint32_t id = entries.identity(embedded_value(x));
  return id ? reference_bits(id) : std::bit_cast<uint64_t>(std::numeric_limits<double>::quiet_NaN());
}

void write_body(Sink& out, const sAnyval* v, const Entries& entries) {
  if (v->type == Str) {
    const char* text = reinterpret_cast<const sString*>(v)->data.val;
    const size_t length = text ? std::strlen(text) : 0;
    out.u32(static_cast<uint32_t>(length));
    out.put(text, length);
    return;
  }
  const sMatrix* m = as_matrix(v);
  const double* re = m->data.rvp;
  const double* im = m->data.ivp;
  out.u32(im ? 1 : 0);
  out.u32(re ? 1 : 0);
  out.u32(static_cast<uint32_t>(m->data.dims[0]));
  out.u32(static_cast<uint32_t>(m->data.dims[1]));
  if (!re && !im) return;
  for (int64_t i = 0; i < m->data.dims[0]; ++i) {
    for (int64_t j = 0; j < m->data.dims[1]; ++j) {
      const int64_t at = offset(m, i, j);
      if (re) out.u64(real_bits(re[at], entries));
      if (im) out.u64(number_bits(im[at]));
    }
  }
}

HRESULT write(Sink& out, const sAnyval* value) {
  try {
    const Entries entries(value);
    const auto& values = entries.values();
    out.u32(static_cast<uint32_t>(values.size()));
    for (const sAnyval* v : values) {
      out.u32(static_cast<uint32_t>(v->type));
      out.u32(entries.identity(v));
    }
    for (const sAnyval* v : values) write_body(out, v, entries);
    out.flush();
  } catch (const WriteFailed&) {
    return STG_E_CANTSAVE;
  } catch (const BadValue&) {
    return E_INVALIDARG;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

}  // namespace

HRESULT write_matrix_stream(IStream* target, sAnyval* value) {
  if (!target) return E_POINTER;
  Sink out(target);
  return write(out, value);
}

HRESULT count_matrix_stream(sAnyval* value, uint64_t* size) {
  if (!size) return E_POINTER;
  Sink out(nullptr);
  const HRESULT hr = write(out, value);
  *size = SUCCEEDED(hr) ? out.count() : 0;
  return hr;
}

}  // namespace collector
