// Horn-Schunck optical flow: brightness derivatives in space and time, then the iteration that
// balances brightness constancy against smoothness of the flow.
#include "numlib/matrix.h"
#include "numlib/video.h"
#include "sig_buffer.h"

namespace numlib {
namespace {

struct Grid {
  Buffer<double> v;
  int64_t cols = 0;
  _mutil_errcode make(int64_t rows, int64_t c) {
    cols = c;
    return v.fill(rows * c, 0.0);
  }
  double& operator()(int64_t r, int64_t c) { return v[r * cols + c]; }
};

const double* frame(const _mat_set* s, int k) { return static_cast<const double*>(s->mats[k].data); }

// Horn and Schunck's estimates over the 2 x 2 x 2 cube of two frames.
void cube_derivatives(const double* f0, const double* f1, int64_t N, int64_t M, Grid& er,
                      Grid& ec, Grid& et) {
  auto a = [&](const double* f, int64_t r, int64_t c) { return f[r * M + c]; };
  for (int64_t r = 0; r < N; ++r) {
    for (int64_t c = 0; c < M; ++c) {
      const bool last_row = r == N - 1, last_col = c == M - 1;
      if (!last_row && !last_col) {
        ec(r, c) = 0.25 * ((a(f0, r, c + 1) - a(f0, r, c)) + (a(f0, r + 1, c + 1) - a(f0, r + 1, c)) +
                           (a(f1, r, c + 1) - a(f1, r, c)) + (a(f1, r + 1, c + 1) - a(f1, r + 1, c)));
        er(r, c) = 0.25 * ((a(f0, r + 1, c) - a(f0, r, c)) + (a(f0, r + 1, c + 1) - a(f0, r, c + 1)) +
                           (a(f1, r + 1, c) - a(f1, r, c)) + (a(f1, r + 1, c + 1) - a(f1, r, c + 1)));
        et(r, c) = 0.25 * ((a(f1, r, c) - a(f0, r, c)) + (a(f1, r + 1, c) - a(f0, r + 1, c)) +
                           (a(f1, r, c + 1) - a(f0, r, c + 1)) + (a(f1, r + 1, c + 1) - a(f0, r + 1, c + 1)));
      } else if (last_row && !last_col) {
        ec(r, c) = 0.5 * ((a(f0, r, c + 1) - a(f0, r, c)) + (a(f1, r, c + 1) - a(f1, r, c)));
        er(r, c) = 0;
        et(r, c) = 0.5 * ((a(f1, r, c + 1) - a(f0, r, c + 1)) + (a(f1, r, c) - a(f0, r, c)));
      } else if (!last_row && last_col) {
        er(r, c) = 0.5 * ((a(f0, r + 1, c) - a(f0, r, c)) + (a(f1, r + 1, c) - a(f1, r, c)));
        ec(r, c) = 0;
        et(r, c) = 0.5 * ((a(f1, r + 1, c) - a(f0, r + 1, c)) + (a(f1, r, c) - a(f0, r, c)));
      } else {
        er(r, c) = ec(r, c) = 0;
        et(r, c) = a(f1, r, c) - a(f0, r, c);
      }
    }
  }
}

// Central differences of 3 or 5 taps; pixels nearer than h to the border stay 0.
void tap_derivatives(const _mat_set* frames, int taps, int64_t N, int64_t M, Grid& er, Grid& ec,
                     Grid& et) {
  static const double D3[] = {0.5, 0, -0.5};
  static const double D5[] = {-1.0 / 12, 2.0 / 3, 0, -2.0 / 3, 1.0 / 12};
  const double* d = taps == 3 ? D3 : D5;
  const int64_t h = taps / 2;
  const double* mid = frame(frames, int(h));
  for (int64_t r = h; r < N - h; ++r) {
    for (int64_t c = h; c < M - h; ++c) {
      double sr = 0, sc = 0, st = 0;
      for (int64_t k = 0; k < taps; ++k) {
        sr += d[k] * mid[(r - h + k) * M + c];
        sc += d[k] * mid[r * M + c - h + k];
        st += d[k] * frame(frames, int(k))[r * M + c];
      }
      er(r, c) = sr, ec(r, c) = sc, et(r, c) = st;
    }
  }
}

// The neighbourhood average of the smoothness term.
double average(const double* u, int64_t M, int64_t r, int64_t c) {
  return (u[(r - 1) * M + c] + u[(r + 1) * M + c] + u[r * M + c - 1] + u[r * M + c + 1]) / 6 +
         (u[(r - 1) * M + c - 1] + u[(r - 1) * M + c + 1] + u[(r + 1) * M + c - 1] +
          u[(r + 1) * M + c + 1]) / 12;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode vidset_optical_flow_horn_schunck(const _mat_set* frames, int32_t kind,
                                                int32_t max_iterations, double tolerance,
                                                double alpha, mutil_interrupt_context* ctx,
                                                _univ_mat* uflow, _univ_mat* vflow,
                                                int32_t* iterations, double* change_out) {
  if (const _mutil_errcode e = matset_verify_allsame(frames)) return e;
  if (frames->nmat < 2) return MUTIL_ERR_ILLEGAL_SIZE;
  if (!(alpha >= 0) || max_iterations < 1) return MUTIL_ERR_ILLEGAL_VALUE;
  if (const _mutil_errcode e = matuniv_validate(uflow)) return e;
  if (const _mutil_errcode e = matuniv_validate(vflow)) return e;
  const _univ_mat& f0 = frames->mats[0];
  if (!same_shape(&f0, uflow) || !same_shape(&f0, vflow)) return MUTIL_ERR_ILLEGAL_SIZE;
  if ((kind == 1 && frames->nmat < 3) || (kind == 2 && frames->nmat < 5))
    return MUTIL_ERR_ILLEGAL_SIZE;
  if (f0.type != uflow->type || uflow->type != vflow->type) return MUTIL_ERR_ILLEGAL_TYPE;
  if (f0.type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  if (kind < 0 || kind > 2) return MUTIL_ERR_ILLEGAL_VALUE;
  const int64_t N = f0.nrow, M = f0.ncol;
  Grid er, ec, et;
  for (Grid* g : {&er, &ec, &et})
    if (const _mutil_errcode e = g->make(N, M)) return e;
  Work work(ctx);
  if (kind == 0)
    cube_derivatives(frame(frames, 0), frame(frames, 1), N, M, er, ec, et);
  else
    tap_derivatives(frames, kind == 1 ? 3 : 5, N, M, er, ec, et);
  if (work.add(20.0 * N * M)) return MUTIL_ERR_INTERRUPT;
  Grid ubar, vbar, unew, vnew;
  for (Grid* g : {&ubar, &vbar, &unew, &vnew})
    if (const _mutil_errcode e = g->make(N, M)) return e;
  double* u = static_cast<double*>(uflow->data);
  double* v = static_cast<double*>(vflow->data);
  const double a2 = alpha * alpha;
  int32_t n = 1;
  double change = 1e37;
  Work iter(ctx, 4.0 * N * M);
  bool stopped = false;
  while (n <= max_iterations && change > tolerance) {
    for (int64_t r = 2; r <= N - 3; ++r) {
      for (int64_t c = 2; c <= M - 3; ++c) {
        const double ub = average(u, M, r, c), vb = average(v, M, r, c);
        const double d = er(r, c) * er(r, c) + ec(r, c) * ec(r, c) + a2;
        if (d == 0) return MUTIL_ERR_SINGULAR_MATRIX;
        const double p = (er(r, c) * ub + ec(r, c) * vb + et(r, c)) / d;
        unew(r, c) = ub - er(r, c) * p;
        vnew(r, c) = vb - ec(r, c) * p;
      }
      if (iter.add(100.0 * (M - 2))) return MUTIL_ERR_INTERRUPT;
    }
    change = 0;
    for (int64_t i = 0; i < N * M; ++i) {
      const double du = u[i] - unew.v[i], dv = v[i] - vnew.v[i];
      change += dv * dv + du * du;
    }
    for (int64_t i = 0; i < N * M; ++i) u[i] = unew.v[i], v[i] = vnew.v[i];
    ++n;
    if (iter.add(10.0 * N * M)) {
      stopped = true;
      break;
    }
  }
  if (iterations) *iterations = n - 1;
  if (change_out) *change_out = change;
  return stopped ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

}  // extern "C"
