// The two LAPACKs of the matrix benchmark: reference LAPACK as linked, and OpenBLAS loaded by
// path. OpenBLAS is loaded with its own symbols bound first (RTLD_DEEPBIND), so its internal
// calls never reach the reference library's routines of the same names.
#include <dlfcn.h>
#include <stdlib.h>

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

}  // namespace

const Lapack<int>& reference_lapack() {
  static const Lapack<int> lapack{dgemm_, dgetrf_, dgetri_, dgesv_, dsyev_, dgeev_, dgesvd_};
  return lapack;
}

const Lapack<int64_t>* openblas() {
  static const Lapack<int64_t>* loaded = []() -> const Lapack<int64_t>* {
    setenv("OPENBLAS_NUM_THREADS", "1", 1);
    void* library = dlopen(kOpenblas, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (library == nullptr) return nullptr;
    static Lapack<int64_t> lapack{};
    const bool complete = resolve(library, "dgemm_", lapack.gemm) &&
                          resolve(library, "dgetrf_", lapack.getrf) &&
                          resolve(library, "dgetri_", lapack.getri) &&
                          resolve(library, "dgesv_", lapack.gesv) &&
                          resolve(library, "dsyev_", lapack.syev) &&
                          resolve(library, "dgeev_", lapack.geev) &&
                          resolve(library, "dgesvd_", lapack.gesvd);
    return complete ? &lapack : nullptr;
  }();
  return loaded;
}

const char* openblas_path() { return openblas() != nullptr ? kOpenblas : nullptr; }

}  // namespace matrix_bench
