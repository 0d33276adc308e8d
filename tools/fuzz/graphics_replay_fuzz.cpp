// Graphics lists as a worksheet may build them, arbitrary nodes, words and nested arrays,
// replayed onto a backend that reads every array element a draw asks for, as OpenGL would:
// a list the replay accepts never reads past its arrays. Input: a sequence of nodes, each a
// kind byte (0 command, 1 extent, 2 string, 3 number), then for a command a code byte, a
// word-count byte and per word a tag byte (0 a 32-bit integer, 1 a double, 2 a nested array
// of rows x cols doubles, 3 a nested number). Run with TESSARY_HOME set to the build home.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz_collector.h"
#include "graphics/replay.h"
#include "values/embedded.h"
#include "values/views.h"

namespace {

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  template <class T>
  T value() {
    T v{};
    const size_t n = std::min(sizeof(T), size_ - at_);
    std::memcpy(&v, data_ + at_, n);
    at_ += n;
    return v;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Touches what OpenGL would read.
class ReadingBackend : public GlBackend {
 public:
  void call(const GlEntryInfo& e, const GlWord* w) override {
    switch (e.entry) {
      case GlEntry::glVertexPointer: vertex_ = w[3].array, type_ = w[1].value, stride_ = w[2].value; break;
      case GlEntry::glEnableClientState: if (w[0].value == kGlVertexArray) enabled_ = true; break;
      case GlEntry::glDisableClientState: if (w[0].value == kGlVertexArray) enabled_ = false; break;
      case GlEntry::glDrawArrays:
        if (!reading()) break;  // nothing to read: the count need not fit any array
        for (uint32_t k = 0; k < w[2].value; ++k) touch(w[1].value + k);
        break;
      case GlEntry::glArrayElement: touch(w[0].value); break;
      case GlEntry::glDrawElements: {
        const auto* indices = reinterpret_cast<const uint32_t*>(w[3].array->data.rvp);
        for (uint32_t k = 0; k < w[1].value; ++k) touch(indices[k]);
        break;
      }
      default: break;
    }
  }
  void extent(const double*) override {}
  void polyhedron(const char* text) override { sink_ = sink_ + static_cast<double>(std::strlen(text)); }

 private:
  bool reading() const { return enabled_ && vertex_ != nullptr; }
  void touch(uint32_t i) {
    if (!reading()) return;
    const double* base = vertex_->data.rvp;
    if (type_ == kGlFloat) {  // packed floats, no stride
      const float* f = reinterpret_cast<const float*>(base) + 3 * static_cast<size_t>(i);
      sink_ = sink_ + f[0] + f[1] + f[2];
      return;
    }
    const double* p = stride_ == 0 ? base + 3 * static_cast<size_t>(i)
                                   : reinterpret_cast<const double*>(reinterpret_cast<const char*>(base) + size_t{stride_} * i);
    sink_ = sink_ + p[0] + p[1] + p[2];
  }
  const sMatrix* vertex_ = nullptr;
  uint32_t type_ = 0;
  uint32_t stride_ = 0;
  bool enabled_ = false;
  volatile double sink_ = 0;
};

Anyval* nested_array(ItsAllocator* gc, Reader& in) {
  const int rows = in.byte() % 9;
  const int cols = in.byte() % 4;
  aMatrix* m = aMatrix::mk(gc, rows, cols, nullptr, nullptr);
  for (int k = 0; k < rows * cols; ++k) m->data.rvp[k] = canonical_outside_double(in.value<double>());
  return reinterpret_cast<Anyval*>(m);
}

Anyval* node(ItsAllocator* gc, Reader& in) {
  switch (in.byte() % 4) {
    case 0: {
      const int words = in.byte() % 6;
      aMatrix* m = aMatrix::mk(gc, words + 1, 1, nullptr, nullptr);
      m->data.rvp[0] = in.byte() % 30;
      for (int k = 1; k <= words; ++k) {
        switch (in.byte() % 4) {
          case 0: m->data.rvp[k] = static_cast<double>(in.value<int32_t>()); break;
          case 1: m->data.rvp[k] = canonical_outside_double(in.value<double>()); break;
          case 2: m->data.rvp[k] = make_embedded(reinterpret_cast<sAnyval*>(nested_array(gc, in))); break;
          default: {
            sComplex* z = nullptr;
            gc->mkComplex(&z);
            m->data.rvp[k] = make_embedded(reinterpret_cast<sAnyval*>(z));
          }
        }
        if (m->data.rvp[k] != m->data.rvp[k]) m->data.rvp[k] = 0;
      }
      m->_flags |= MATRIX_HAS_EMBEDDED;
      return reinterpret_cast<Anyval*>(m);
    }
    case 1: {
      aMatrix* m = aMatrix::mk(gc, 7, 1, nullptr, nullptr);
      m->data.rvp[0] = 1;
      for (int k = 1; k < 7; ++k) m->data.rvp[k] = canonical_outside_double(in.value<double>());
      return reinterpret_cast<Anyval*>(m);
    }
    case 2: {
      std::string text;
      for (int n = in.byte() % 16; n > 0; --n) text += static_cast<char>(in.byte() | 1);
      return reinterpret_cast<Anyval*>(aString::mk(gc, text.c_str()));
    }
    default: {
      sComplex* z = nullptr;
      gc->mkComplex(&z);
      return reinterpret_cast<Anyval*>(z);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ItsAllocator* gc = fuzz::collector();
  Reader in(data, size);
  Cons* chain = nullptr;
  for (int n = 0; in.more() && n < 64; ++n) chain = Cons::mk(gc, node(gc, in), chain);
  const auto* list = reinterpret_cast<const sAnyval*>(aGraphicsList::mk(gc, chain, 0));
  ReadingBackend backend;
  std::string reason;
  replay_graphics_list(list, backend, &reason);
  return 0;
}
