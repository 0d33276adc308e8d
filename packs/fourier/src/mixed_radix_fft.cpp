// Any length over the shared FFT core: one call per block of the dimension (one call in all
// when its elements are consecutive).
#include "fourier/fft_cores.h"
#include "platform/fft.h"

int mixed_radix_fft(double* re, double* im, int ntot, int n, int nspan, int isn) {
  if (n <= 1) return 0;
  const int64_t spacing = nspan / n;
  const int sign = isn < 0 ? -1 : 1;
  if (spacing == 1) return ts::fft::complex_split(re, im, ts::fft::blocks(n, ntot / n), sign) ? 0 : 10;
  for (int64_t block = 0; block < ntot; block += nspan)
    if (!ts::fft::complex_split(re + block, im + block, {n, spacing, spacing, 1}, sign)) return 10;
  return 0;
}
