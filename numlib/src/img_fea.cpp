// The shape feature table: per label value (or for the whole image as weights) moments to the
// third order, centroid, spreads, principal axes, orientation, bounding box and Hu invariants.
#include <cmath>

#include "img_hu.h"
#include "img_support.h"
#include "numlib/cast.h"
#include "numlib/image_shapes.h"

namespace numlib {
namespace {

constexpr int32_t COLUMNS = 51;
enum Column {
  CX = 0, CY = 1, SPREAD_X = 2, SPREAD_Y = 3, SPREAD_1 = 4, SPREAD_2 = 5, AREA = 6,
  AREA_SHARE = 7, ORIENTATION = 8, ELONGATION = 9, MIN_COL = 10, MAX_COL = 11, MIN_ROW = 12,
  MAX_ROW = 13, RAW = 14, CENTRAL = 24, NORMALISED = 34, HU = 44
};
// Raw moment columns in table order: m00 m10 m01 m11 m20 m02 m21 m12 m30 m03 (x first).
enum Moment { M00, M10, M01, M11, M20, M02, M21, M12, M30, M03 };

void describe(double* row) {
  const double* m = row + RAW;
  const double a = m[M00], x = m[M10] / a, y = m[M01] / a;
  double mu[10] = {};
  mu[M00] = a;
  mu[M11] = m[M11] - x * a * y;
  mu[M20] = m[M20] - a * x * x;
  mu[M02] = m[M02] - a * y * y;
  mu[M21] = m[M21] - y * m[M20] - 2 * x * m[M11] + 2 * x * x * m[M01];
  mu[M12] = m[M12] - x * m[M02] - 2 * y * m[M11] + 2 * y * y * m[M10];
  mu[M30] = m[M30] - 3 * x * m[M20] + 2 * x * x * m[M10];
  mu[M03] = m[M03] - 3 * y * m[M02] + 2 * y * y * m[M01];
  double eta[10] = {};
  eta[M00] = 1;
  const double a2 = a * a, a25 = std::pow(a, 2.5);
  for (int k : {M11, M20, M02}) eta[k] = mu[k] / a2;
  for (int k : {M21, M12, M30, M03}) eta[k] = mu[k] / a25;
  const double theta = mu[M02] == mu[M20]
                           ? M_PI / 4
                           : 0.5 * std::atan(2 * mu[M11] / (mu[M02] - mu[M20]));
  const double c = std::cos(theta), s = std::sin(theta), s2 = std::sin(2 * theta);
  const double i1 = c * c * mu[M20] + s * s * mu[M02] - s2 * mu[M11];
  const double i2 = s * s * mu[M20] + c * c * mu[M02] + s2 * mu[M11];
  row[CX] = x;
  row[CY] = y;
  row[SPREAD_X] = std::sqrt(mu[M20] / a);
  row[SPREAD_Y] = std::sqrt(mu[M02] / a);
  row[SPREAD_1] = std::sqrt(i1 / a);
  row[SPREAD_2] = std::sqrt(i2 / a);
  row[ORIENTATION] = theta;
  row[ELONGATION] = (i1 == 0 || i2 == 0) ? -1 : std::sqrt(std::fabs(i1 / i2));
  for (int k = 0; k < 10; ++k) {
    row[CENTRAL + k] = mu[k];
    row[NORMALISED + k] = eta[k];
  }
  // The invariants take the row exponent first: eta_rc[p][q] is the table's x^q y^p.
  double rc[4][4] = {};
  rc[0][2] = eta[M20];
  rc[2][0] = eta[M02];
  rc[1][1] = eta[M11];
  rc[0][3] = eta[M30];
  rc[3][0] = eta[M03];
  rc[1][2] = eta[M21];
  rc[2][1] = eta[M12];
  hu_invariants(rc, row + HU);
}

_mutil_errcode features(const _dbl_mat* image, uint8_t mode, mutil_interrupt_context* ctx,
                        _dbl_mat* out) {
  if (const _mutil_errcode e = validate(image)) return e;
  if (!out) return MUTIL_ERR_NULL_POINTER;
  const int64_t R = image->nrow, C = image->ncol, n = R * C;
  const bool labels = mode == 0;
  double lo = 0;
  int64_t rows = 1;
  if (labels) {
    double hi = image->data[0];
    lo = hi;
    for (int64_t k = 0; k < n; ++k) {
      const double v = image->data[k];
      if (std::isnan(v)) return MUTIL_ERR_ILLEGAL_VALUE;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // One row per label value: the span must fit the library's size limit.
    const double span = std::trunc(hi - lo) + 1;
    if (!(span <= double(INT32_MAX) / (COLUMNS * sizeof(double)))) return MUTIL_ERR_ILLEGAL_SIZE;
    rows = static_cast<int64_t>(span);
  }
  if (const _mutil_errcode e = typed_malloc(out, int32_t(rows), COLUMNS)) return e;
  double* t = out->data;
  std::fill(t, t + rows * COLUMNS, 0.0);
  for (int64_t k = 0; k < rows; ++k) {
    t[k * COLUMNS + MIN_COL] = double(C);
    t[k * COLUMNS + MIN_ROW] = double(R);
  }
  Work work(ctx);
  auto fail = [&](_mutil_errcode e) {
    typed_free(out);
    return e;
  };
  for (int64_t r = 0; r < R; ++r) {
    const double y = double(r);
    for (int64_t c = 0; c < C; ++c) {
      const double v = image->data[r * C + c], x = double(c);
      const int64_t k = labels ? static_cast<int64_t>(std::trunc(v - lo)) : 0;
      const double w = labels ? 1.0 : v;
      double* row = t + k * COLUMNS;
      double* m = row + RAW;
      m[M00] += w;
      m[M10] += w * x;
      m[M01] += w * y;
      m[M11] += w * x * y;
      m[M20] += w * x * x;
      m[M02] += w * y * y;
      m[M21] += w * y * x * x;
      m[M12] += w * y * y * x;
      m[M30] += w * x * x * x;
      m[M03] += w * y * y * y;
      if (labels) {
        row[MIN_COL] = std::min(row[MIN_COL], x);
        row[MAX_COL] = std::max(row[MAX_COL], x);
        row[MIN_ROW] = std::min(row[MIN_ROW], y);
        row[MAX_ROW] = std::max(row[MAX_ROW], y);
      }
    }
    if (work.add(30.0 * C)) return fail(MUTIL_ERR_INTERRUPT);
  }
  if (!labels) {
    t[MIN_COL] = 0;
    t[MAX_COL] = double(C - 1);
    t[MIN_ROW] = 0;
    t[MAX_ROW] = double(R - 1);
  }
  for (int64_t k = 0; k < rows; ++k) {
    double* row = t + k * COLUMNS;
    const double a = (row + RAW)[M00];
    if (a != 0 && !std::isnan(a)) describe(row);
    if (work.add(500)) return fail(MUTIL_ERR_INTERRUPT);
  }
  for (int64_t k = 0; k < rows; ++k) {
    double* row = t + k * COLUMNS;
    row[AREA] = (row + RAW)[M00];
    row[AREA_SHARE] = (row + RAW)[M00] / (double(R) * double(C));
  }
  return MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

NUMLIB_ENTRY_WITH(imgdbl, shape_features, _dbl_mat, uint8_t, features)

_mutil_errcode imguniv_shape_features(const _univ_mat* image, uint8_t mode,
                                      mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!image || !out) return MUTIL_ERR_NULL_POINTER;
  out->type = MUTIL_DOUBLE;
  if (image->type == MUTIL_DOUBLE) return features(view<double>(image), mode, ctx, view<double>(out));
  if (image->type < MUTIL_UINT8 || image->type > MUTIL_FLOAT) return MUTIL_ERR_ILLEGAL_TYPE;
  Scratch copy;
  if (const _mutil_errcode e = copy.like(image, MUTIL_DOUBLE)) return e;
  if (const _mutil_errcode e = matuniv_cast(image, 0, ctx, &copy.m)) return e;
  return features(view<double>(&copy.m), mode, ctx, view<double>(out));
}

}  // extern "C"
