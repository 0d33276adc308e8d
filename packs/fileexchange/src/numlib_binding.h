// The numeric library's picture readers, bound by name at run time ("numlib.dll"): one module
// handle for all of them, kept for the life of the process. A binder that finds the library or
// one of its names missing unbinds its names and answers false; a later call tries again.
#pragma once

#include <cstdio>

#include "numlib/matrix_set.h"
#include "numlib/types.h"

namespace fileexchange {

struct NumlibReaders {
  _mutil_errcode (*read_pgm)(std::FILE*, mutil_interrupt_context*, _univ_mat*) = nullptr;
  _mutil_errcode (*read_ppm)(std::FILE*, mutil_interrupt_context*, _mat_set*) = nullptr;
  _mutil_errcode (*read_tiff)(const char*, mutil_interrupt_context*, _mat_set*) = nullptr;
  _mutil_errcode (*free_matrix)(_univ_mat*) = nullptr;
  _mutil_errcode (*free_set)(_mat_set*) = nullptr;
  _mutil_errcode (*free_set_matrices)(_mat_set*) = nullptr;
};

// Each answers true when its names are bound; the entry points are then in numlib_readers().
bool bind_pgm_reader();
bool bind_ppm_reader();
bool bind_tiff_reader();
NumlibReaders numlib_readers();

}  // namespace fileexchange
