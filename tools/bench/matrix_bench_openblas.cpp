// The two LAPACKs of the matrix benchmark: reference LAPACK as linked, and OpenBLAS loaded by
// path. OpenBLAS is loaded with its own symbols bound first (RTLD_DEEPBIND), so its internal
// calls never reach the reference library's routines of the same names; the copy with forced
// kernels lives in a link namespace of its own, which isolates it the same way.
#include <dlfcn.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "matrix_bench_lapack.h"

namespace matrix_bench {

namespace {

// Debian's serial build with 64-bit integers: installing it leaves the system's
// libblas.so.3 and liblapack.so.3 alternatives untouched.
constexpr const char* kOpenblas = "/usr/lib/x86_64-linux-gnu/openblas64-serial/libopenblas64.so.0";

template <class F>
bool resolve(void* library, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(library, name));
  return f != nullptr;
}

// One loaded copy of OpenBLAS: its routines and the kernel name it chose.
struct Copy {
  Lapack<int64_t> lapack{};
  std::string core;
};

// The environment's OPENBLAS_CORETYPE as the program started, or empty.
const std::string& forced_coretype() {
  static const std::string value = [] {
    const char* v = std::getenv("OPENBLAS_CORETYPE");
    return std::string(v != nullptr ? v : "");
  }();
  return value;
}

// Loads a copy with OPENBLAS_CORETYPE set to `coretype` (unset when empty) while its
// constructor picks the kernels, then restores the variable. A new link namespace gives the
// second copy its own kernel table.
bool load(Copy& copy, const std::string& coretype, bool own_namespace) {
  const std::string saved = forced_coretype();
  if (coretype.empty())
    unsetenv("OPENBLAS_CORETYPE");
  else
    setenv("OPENBLAS_CORETYPE", coretype.c_str(), 1);
  setenv("OPENBLAS_NUM_THREADS", "1", 1);
  void* library = own_namespace ? dlmopen(LM_ID_NEWLM, kOpenblas, RTLD_NOW | RTLD_LOCAL)
                                : dlopen(kOpenblas, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
  if (saved.empty())
    unsetenv("OPENBLAS_CORETYPE");
  else
    setenv("OPENBLAS_CORETYPE", saved.c_str(), 1);
  if (library == nullptr) return false;
  Lapack<int64_t>& l = copy.lapack;
  const bool complete = resolve(library, "dgemm_", l.gemm) &&
                        resolve(library, "dgetrf_", l.getrf) &&
                        resolve(library, "dgetri_", l.getri) &&
                        resolve(library, "dgesv_", l.gesv) &&
                        resolve(library, "dsyev_", l.syev) &&
                        resolve(library, "dsyevd_", l.syevd) &&
                        resolve(library, "dsyevr_", l.syevr) &&
                        resolve(library, "dgeev_", l.geev) &&
                        resolve(library, "dgesvd_", l.gesvd);
  char* (*corename)() = nullptr;
  if (resolve(library, "openblas_get_corename", corename)) copy.core = corename();
  return complete;
}

const Copy* own_copy() {
  static Copy copy;
  static const bool loaded = load(copy, "", false);
  return loaded ? &copy : nullptr;
}

const Copy* forced_copy() {
  static Copy copy;
  static const bool loaded = !forced_coretype().empty() && own_copy() != nullptr &&
                             load(copy, forced_coretype(), true);
  return loaded ? &copy : nullptr;
}

}  // namespace

const Lapack<int>& reference_lapack() {
  static const Lapack<int> lapack{dgemm_,  dgetrf_, dgetri_, dgesv_, dsyev_,
                                  dsyevd_, dsyevr_, dgeev_,  dgesvd_};
  return lapack;
}

const Lapack<int64_t>* openblas() { return own_copy() != nullptr ? &own_copy()->lapack : nullptr; }

const Lapack<int64_t>* openblas_forced() {
  return forced_copy() != nullptr ? &forced_copy()->lapack : nullptr;
}

const char* openblas_path() { return openblas() != nullptr ? kOpenblas : nullptr; }

const char* openblas_core() { return own_copy() != nullptr ? own_copy()->core.c_str() : nullptr; }

const char* openblas_forced_core() {
  return forced_copy() != nullptr ? forced_copy()->core.c_str() : nullptr;
}

}  // namespace matrix_bench
