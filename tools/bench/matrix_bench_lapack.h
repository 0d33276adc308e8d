// The LAPACK routines the matrix benchmark compares with, by their Fortran symbols (arguments
// by address, the hidden lengths of character arguments last): reference LAPACK, linked, with
// 32-bit integers, and OpenBLAS, loaded by path, with 64-bit integers.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {
void dgemm_(const char* transa, const char* transb, const int* m, const int* n, const int* k,
            const double* alpha, const double* a, const int* lda, const double* b,
            const int* ldb, const double* beta, double* c, const int* ldc, std::size_t,
            std::size_t);
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void dgetri_(const int* n, double* a, const int* lda, const int* ipiv, double* work,
             const int* lwork, int* info);
void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b,
            const int* ldb, int* info);
void dsyev_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda,
            double* w, double* work, const int* lwork, int* info, std::size_t jobz_len,
            std::size_t uplo_len);
void dsyevd_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda,
             double* w, double* work, const int* lwork, int* iwork, const int* liwork, int* info,
             std::size_t jobz_len, std::size_t uplo_len);
void dsyevr_(const char* jobz, const char* range, const char* uplo, const int* n, double* a,
             const int* lda, const double* vl, const double* vu, const int* il, const int* iu,
             const double* abstol, int* m, double* w, double* z, const int* ldz, int* isuppz,
             double* work, const int* lwork, int* iwork, const int* liwork, int* info,
             std::size_t jobz_len, std::size_t range_len, std::size_t uplo_len);
void dgeev_(const char* jobvl, const char* jobvr, const int* n, double* a, const int* lda,
            double* wr, double* wi, double* vl, const int* ldvl, double* vr, const int* ldvr,
            double* work, const int* lwork, int* info, std::size_t jobvl_len,
            std::size_t jobvr_len);
void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a,
             const int* lda, double* s, double* u, const int* ldu, double* vt, const int* ldvt,
             double* work, const int* lwork, int* info, std::size_t jobu_len,
             std::size_t jobvt_len);
}

namespace matrix_bench {

// One LAPACK's routines with integers of type I.
template <class I>
struct Lapack {
  void (*gemm)(const char* transa, const char* transb, const I* m, const I* n, const I* k,
               const double* alpha, const double* a, const I* lda, const double* b,
               const I* ldb, const double* beta, double* c, const I* ldc, std::size_t,
               std::size_t);
  void (*getrf)(const I* m, const I* n, double* a, const I* lda, I* ipiv, I* info);
  void (*getri)(const I* n, double* a, const I* lda, const I* ipiv, double* work,
                const I* lwork, I* info);
  void (*gesv)(const I* n, const I* nrhs, double* a, const I* lda, I* ipiv, double* b,
               const I* ldb, I* info);
  void (*syev)(const char* jobz, const char* uplo, const I* n, double* a, const I* lda,
               double* w, double* work, const I* lwork, I* info, std::size_t, std::size_t);
  void (*syevd)(const char* jobz, const char* uplo, const I* n, double* a, const I* lda,
                double* w, double* work, const I* lwork, I* iwork, const I* liwork, I* info,
                std::size_t, std::size_t);
  void (*syevr)(const char* jobz, const char* range, const char* uplo, const I* n, double* a,
                const I* lda, const double* vl, const double* vu, const I* il, const I* iu,
                const double* abstol, I* m, double* w, double* z, const I* ldz, I* isuppz,
                double* work, const I* lwork, I* iwork, const I* liwork, I* info, std::size_t,
                std::size_t, std::size_t);
  void (*geev)(const char* jobvl, const char* jobvr, const I* n, double* a, const I* lda,
               double* wr, double* wi, double* vl, const I* ldvl, double* vr, const I* ldvr,
               double* work, const I* lwork, I* info, std::size_t, std::size_t);
  void (*gesvd)(const char* jobu, const char* jobvt, const I* m, const I* n, double* a,
                const I* lda, double* s, double* u, const I* ldu, double* vt, const I* ldvt,
                double* work, const I* lwork, I* info, std::size_t, std::size_t);
};

// Reference LAPACK as linked.
const Lapack<int>& reference_lapack();
// Single-threaded OpenBLAS (64-bit integers) with the kernels it chooses for this processor
// (OPENBLAS_CORETYPE unset while it loads), loaded on first use with its own symbols bound
// first; null when the library is not installed.
const Lapack<int64_t>* openblas();
// A second copy of OpenBLAS (its own link namespace) with the kernels that OPENBLAS_CORETYPE
// of the environment forces; null when the variable is unset or empty, or the copy cannot be
// loaded.
const Lapack<int64_t>* openblas_forced();
// The file OpenBLAS was loaded from, or null.
const char* openblas_path();
// The kernel name each copy reports (openblas_get_corename), or null.
const char* openblas_core();
const char* openblas_forced_core();

}  // namespace matrix_bench
