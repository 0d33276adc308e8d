// Image files: the portable anymap family (PBM, PGM, PPM, plain and raw) on C streams, bit
// rasters and bit text, and TIFF files through libtiff.
#pragma once

#include <cstdio>

#include "numlib/matrix_set.h"
#include "numlib/types.h"

extern "C" {

NUMLIB_API _mutil_errcode imguniv_write_pgm(std::FILE* stream, const _univ_mat* image, bool text,
                                            mutil_interrupt_context* ctx);
NUMLIB_API _mutil_errcode imguniv_write_pbm(std::FILE* stream, const _univ_mat* image,
                                            double threshold, bool text,
                                            mutil_interrupt_context* ctx);
NUMLIB_API _mutil_errcode imguniv_write_to_bits(std::FILE* stream, const _univ_mat* image,
                                                double threshold, bool packed,
                                                const char* separator, unsigned short line_width,
                                                mutil_interrupt_context* ctx);
// Allocates *image; the caller frees it with matuniv_free.
NUMLIB_API _mutil_errcode imguniv_read_pgm(std::FILE* stream, mutil_interrupt_context* ctx,
                                           _univ_mat* image);
// Fills the caller's image: 0 for dark pixels, on_value for light ones.
NUMLIB_API _mutil_errcode imguniv_read_from_bits(std::FILE* stream, _univ_scalar on_value,
                                                 bool packed, long offset, char separator,
                                                 char comment, mutil_interrupt_context* ctx,
                                                 _univ_mat* image);
NUMLIB_API _mutil_errcode imgset_write_ppm(std::FILE* stream, const _mat_set* image, bool text,
                                           mutil_interrupt_context* ctx);
// Allocates the set and its three planes; the caller frees them with matset_free_matrices and
// matset_free.
NUMLIB_API _mutil_errcode imgset_read_ppm(std::FILE* stream, mutil_interrupt_context* ctx,
                                          _mat_set* image);

// Allocates the set (one grey plane, or red, green and blue) and its matrices.
NUMLIB_API _mutil_errcode imgset_read_tiff(const char* path, mutil_interrupt_context* ctx,
                                           _mat_set* image);
NUMLIB_API _mutil_errcode imguniv_write_tiff(const char* path, const _univ_mat* image,
                                             mutil_interrupt_context* ctx);
NUMLIB_API _mutil_errcode imgset_write_tiff(const char* path, const _mat_set* image,
                                            mutil_interrupt_context* ctx);

}  // extern "C"
