// Command-line value texts of xfncall: the reader never crashes, and what it accepts prints
// to a text that reads back to the same print.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arg_reader.h"
#include "testsupport/test_allocator.h"
#include "value_printer.h"
#include "values/message_keys.h"

namespace {

// The records the reader makes, from an arena emptied after every input.
class ArenaAllocator : public ts::testing::TestAllocator {
 public:
  HRESULT mkComplex(sComplex** out) override { return record(out); }
  HRESULT mkCons(sCons** out) override { return record(out); }
  HRESULT mkList(sList** out) override { return record(out); }
  HRESULT mkIdentifier(sIdentifier** out) override { return record(out); }
  HRESULT mkPair(sPair** out) override { return record(out); }
  HRESULT mkString(sString** out, const char* text) override {
    const size_t n = std::strlen(text) + 1;
    auto* s = static_cast<sString*>(take(sizeof(sString) + n));
    s->type = Str;
    s->data.val = reinterpret_cast<char*>(s + 1);
    std::memcpy(s->data.val, text, n);
    s->data.len = static_cast<int32_t>(n);
    *out = s;
    return S_OK;
  }
  HRESULT mkMatrix(sMatrix** out, double* r, double* i, int32_t rows, int32_t cols,
                   int32_t allocSize) override {
    auto* m = static_cast<sMatrix*>(take(sizeof(sMatrix)));
    m->type = Mat;
    m->data = {static_cast<uint32_t>(allocSize), 0, r, i, {rows, cols}};
    m->_anr = rows;
    *out = m;
    return S_OK;
  }
  HRESULT mkDblVec(double** out, int32_t n) override {
    if (n < 0) throw keys::SIZE_TOO_LARGE;
    *out = static_cast<double*>(take(sizeof(double) * static_cast<size_t>(n)));
    return S_OK;
  }

  void clear() { blocks_.clear(); }

 private:
  struct Free {
    void operator()(void* p) const { std::free(p); }
  };
  void* take(size_t bytes) {
    blocks_.emplace_back(std::calloc(1, bytes ? bytes : 1));
    return blocks_.back().get();
  }
  template <class T>
  HRESULT record(T** out) {
    *out = static_cast<T*>(take(sizeof(T)));
    return S_OK;
  }

  std::vector<std::unique_ptr<void, Free>> blocks_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ArenaAllocator gc;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text.find('\0') == std::string_view::npos) {
    std::string printed;
    try {
      printed = xfncall::print_value(xfncall::read_arg(&gc, text));
    } catch (const xfncall::ArgTextError&) {
    }
    if (!printed.empty()) {
      try {
        if (xfncall::print_value(xfncall::read_arg(&gc, printed)) != printed) {
          std::fprintf(stderr, "print changed by a read: %s\n", printed.c_str());
          std::abort();
        }
      } catch (const xfncall::ArgTextError& e) {
        std::fprintf(stderr, "print does not read back (%s): %s\n", e.what(), printed.c_str());
        std::abort();
      }
    }
  }
  gc.clear();
  return 0;
}
