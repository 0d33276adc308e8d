// Matrix stream reader. Streams come from files and peers: every count, length and identity is
// checked against the bytes the stream still holds before anything is made for it, and no
// double read can become a value reference unless an entry carries its identity.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "collector/matrix_stream.h"
#include "gcext/gc_containers.h"
#include "matrix_stream_format.h"
#include "platform/task_memory.h"
#include "values/allocator.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/views.h"

namespace collector {
namespace {

using namespace matrix_stream;

// A failed or short read, or content that no writer produces.
struct Refused {};

// Reads exactly what is asked, never past the stream's data. When the stream tells its length
// and position, sizes are checked against the bytes left before anything is allocated.
class Source {
 public:
  explicit Source(IStream* stream) : stream_(stream) {
    STATSTG stat{};
    ULARGE_INTEGER at{};
    if (SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME))) {
      if (stat.pwcsName) CoTaskMemFree(stat.pwcsName);
      if (SUCCEEDED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &at)))
        left_ = stat.cbSize.QuadPart > at.QuadPart ? stat.cbSize.QuadPart - at.QuadPart : 0;
    }
  }

  // Refuses unless n more bytes may follow.
  void need(uint64_t n) const {
    if (n > left_) throw Refused{};
  }

  void read(void* buffer, uint64_t n) {
    need(n);
    auto* p = static_cast<uint8_t*>(buffer);
    for (uint64_t done = 0; done < n;) {
      const auto chunk = static_cast<uint32_t>(std::min<uint64_t>(n - done, 1u << 30));
      uint32_t got = 0;
      const HRESULT hr = stream_->Read(p + done, chunk, &got);
      if (FAILED(hr) || got != chunk) throw Refused{};
      done += chunk;
    }
    if (left_ != UNKNOWN) left_ -= n;
  }

  uint32_t u32() {
    uint8_t b[4];
    read(b, sizeof b);
    return load32(b);
  }

  static uint32_t load32(const uint8_t* b) {
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
  }
  static uint64_t load64(const uint8_t* b) { return load32(b) | uint64_t{load32(b + 4)} << 32; }

 private:
  static constexpr uint64_t UNKNOWN = std::numeric_limits<uint64_t>::max();
  IStream* stream_;
  uint64_t left_ = UNKNOWN;
};

// Planes made for a matrix not yet made, released when it cannot be made.
class PlanePair {
 public:
  explicit PlanePair(ItsAllocator* gc) : gc_(gc) {}
  PlanePair(const PlanePair&) = delete;
  PlanePair& operator=(const PlanePair&) = delete;
  ~PlanePair() {
    for (double* p : planes)
      if (p) gc_->gcFree(reinterpret_cast<unsigned char*>(p));
  }
  void keep() { planes[0] = planes[1] = nullptr; }
  double* planes[2] = {nullptr, nullptr};

 private:
  ItsAllocator* gc_;
};

// An element that refers to another entry, stored once every entry exists.
struct Reference {
  uint32_t matrix;  // entry holding the element
  uint32_t target;  // entry referred to
  int64_t at;       // offset in the real plane
};

class Reader {
 public:
  Reader(ItsAllocator* gc, IStream* stream) : gc_(gc), in_(stream) {}

  sAnyval* run() {
    const uint32_t n = in_.u32();
    if (n == 0 || n > MAX_ENTRIES) throw Refused{};
    in_.need(uint64_t{n} * MIN_ENTRY_BYTES);
    for (uint32_t k = 0; k < n; ++k) {
      const uint32_t kind = in_.u32();
      const uint32_t identity = in_.u32();
      if (kind != KIND_STRING && kind != KIND_MATRIX) throw Refused{};
      if (!entry_of_.emplace(identity, k).second) throw Refused{};
      kinds_.push_back(kind);
    }
    for (uint32_t k = 0; k < n; ++k) {
      if (kinds_[k] == KIND_STRING)
        read_string();
      else
        read_matrix(k);
    }
    fix_up();
    return values_[0];
  }

 private:
  void read_string() {
    const uint32_t length = in_.u32();
    // The text and its NUL must fit a string record.
    if (length >= static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) throw Refused{};
    in_.need(length);
    std::string text;  // grows with the bytes actually read
    while (text.size() < length) {
      const size_t done = text.size();
      text.resize(done + std::min<size_t>(length - done, CHUNK_BYTES));
      in_.read(text.data() + done, text.size() - done);
    }
    // A NUL would cut the text short: no writer puts one there.
    if (text.find('\0') != std::string::npos) throw Refused{};
    values_.push_back(reinterpret_cast<sAnyval*>(aString::mk(gc_, text.c_str())));
  }

  void read_matrix(uint32_t k) {
    const bool has_im = in_.u32() != 0;
    const bool has_re = in_.u32() != 0;
    const auto rows = static_cast<int32_t>(in_.u32());
    const auto cols = static_cast<int32_t>(in_.u32());
    if (rows < 0 || cols < 1) throw Refused{};
    const int64_t count = int64_t{rows} * cols;
    // allocSize is a signed 32-bit byte count.
    if (count > std::numeric_limits<int32_t>::max() / 8) throw Refused{};
    const int planes = int{has_re} + int{has_im};
    in_.need(static_cast<uint64_t>(count) * 8 * planes);

    // Planes come from the allocator's mkDblVec, never from malloc: the real plane will hold
    // references to the strings and matrices read, and only the allocator's planes are traced
    // by the collector (values referred to from an untraced block would be reclaimed). mkDblVec
    // also applies the array-size limit ("size too large").
    PlanePair made(gc_);
    for (int p = 0; p < 2; ++p) {
      if (!(p == 0 ? has_re : has_im)) continue;
      if (FAILED(gc_->mkDblVec(&made.planes[p], static_cast<int32_t>(count))) ||
          (!made.planes[p] && count > 0))
        throw_gc_alloc_failure();
    }
    sMatrix* m = nullptr;
    if (FAILED(gc_->mkMatrix(&m, made.planes[0], made.planes[1], rows, cols,
                             static_cast<int32_t>(count * 8))) ||
        !m)
      throw_gc_alloc_failure();
    made.keep();
    values_.push_back(reinterpret_cast<sAnyval*>(m));
    read_elements(k, m->data.rvp, m->data.ivp, rows, cols);
  }

  // Row by row: the real element, then the imaginary element, of each present plane. The
  // planes are dense (stride = rows).
  void read_elements(uint32_t k, double* re, double* im, int64_t rows, int64_t cols) {
    const int64_t count = rows * cols;
    const int64_t words = (re ? 1 : 0) + (im ? 1 : 0);
    if (words == 0) return;
    std::vector<uint8_t> buffer;
    for (int64_t e = 0; e < count;) {
      const int64_t n = std::min<int64_t>(count - e, CHUNK_BYTES / 8 / words);
      buffer.resize(static_cast<size_t>(n * words * 8));
      in_.read(buffer.data(), buffer.size());
      const uint8_t* p = buffer.data();
      for (const int64_t end = e + n; e < end; ++e) {
        const int64_t at = e / cols + (e % cols) * rows;
        if (re) {
          re[at] = real_element(Source::load64(p), k, at);
          p += 8;
        }
        if (im) {
          im[at] = canonical_outside_double(std::bit_cast<double>(Source::load64(p)));
          p += 8;
        }
      }
    }
  }

  // A reference to a known entry is noted (0 stands in until the fix-up); a pattern whose
  // identity no entry carries is refused; any other double can never forge a reference.
  double real_element(uint64_t bits, uint32_t k, int64_t at) {
    if (bits >> 32 != REFERENCE_WORD) return canonical_outside_double(std::bit_cast<double>(bits));
    const auto it = entry_of_.find(static_cast<uint32_t>(bits));
    if (it == entry_of_.end()) throw Refused{};
    references_.push_back({k, it->second, at});
    return 0.0;
  }

  // Every reference stored once, whatever the shape of the graph (cycles included).
  void fix_up() {
    for (const Reference& r : references_) {
      auto* m = reinterpret_cast<sMatrix*>(values_[r.matrix]);
      sAnyval* v = values_[r.target];
      m->data.rvp[r.at] = make_embedded(v);
      m->_flags |= MATRIX_HAS_EMBEDDED;
      if (v->type == Mat) {
        auto* nested = reinterpret_cast<sMatrix*>(v);
        ++nested->_copy_on_write_info;
        nested->_flags |= MATRIX_SHARED;
      }
    }
  }

  static constexpr size_t CHUNK_BYTES = 64 * 1024;

  ItsAllocator* gc_;
  Source in_;
  std::vector<uint32_t> kinds_;
  std::unordered_map<uint32_t, uint32_t> entry_of_;  // identity -> entry
  // Scanned by the collector: until the fix-up, the values read are reachable only here.
  ts::gc_vector<sAnyval*> values_;
  std::vector<Reference> references_;
};

}  // namespace

HRESULT read_matrix_stream(ItsAllocator* gc, IStream* source, sAnyval** out) {
  if (!gc || !source || !out) return E_POINTER;
  try {
    sAnyval* root = Reader(gc, source).run();
    *out = root;
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {  // Refused, "size too large" from mkDblVec, anything an allocator throws
    return E_FAIL;
  }
}

}  // namespace collector
