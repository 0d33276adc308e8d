#include "numlib_binding.h"

#include <mutex>
#include <type_traits>
#include <utility>

#include "platform/module.h"

namespace fileexchange {

namespace {

struct Binding {
  std::mutex lock;
  HMODULE module = nullptr;
  NumlibReaders readers;
};

Binding& binding() {
  static Binding b;
  return b;
}

// Binds each named entry that is not bound yet; on any failure unbinds them all.
template <class... Fn>
bool bind(std::pair<Fn*, const char*>... entries) {
  Binding& b = binding();
  std::lock_guard<std::mutex> hold(b.lock);
  if (!b.module) b.module = LoadLibraryA("numlib.dll");
  bool all = b.module != nullptr;
  auto one = [&](auto entry) {
    if (all && !*entry.first) *entry.first = ts::module_symbol<std::remove_reference_t<decltype(*entry.first)>>(b.module, entry.second);
    if (!*entry.first) all = false;
  };
  (one(entries), ...);
  if (!all) ((*entries.first = nullptr), ...);
  return all;
}

}  // namespace

bool bind_pgm_reader() {
  NumlibReaders& r = binding().readers;
  return bind(std::pair{&r.read_pgm, "imguniv_read_pgm"}, std::pair{&r.free_matrix, "matuniv_free"});
}

bool bind_ppm_reader() {
  NumlibReaders& r = binding().readers;
  return bind(std::pair{&r.read_ppm, "imgset_read_ppm"}, std::pair{&r.free_set, "matset_free"},
              std::pair{&r.free_set_matrices, "matset_free_matrices"});
}

bool bind_tiff_reader() {
  NumlibReaders& r = binding().readers;
  return bind(std::pair{&r.read_tiff, "imgset_read_tiff"}, std::pair{&r.free_set, "matset_free"},
              std::pair{&r.free_set_matrices, "matset_free_matrices"});
}

NumlibReaders numlib_readers() {
  Binding& b = binding();
  std::lock_guard<std::mutex> hold(b.lock);
  return b.readers;
}

}  // namespace fileexchange
