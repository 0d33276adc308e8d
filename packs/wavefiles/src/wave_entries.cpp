// GETWAVINFO, READWAV and WRITEWAV. A written file replaces its target only when complete.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <new>

#include "datafiles/data_file_locator.h"
#include "platform/atomic_file.h"
#include "platform/whole_file.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/matrix_helpers.h"
#include "wave_format.h"
#include "valuehelpers/engine_values.h"
#include "wavefiles/wavefiles.h"

namespace wavefiles {

namespace {

using datafiles::DataFileLocator;

Anyval* error_value(XfnCallContext* ctx, const char* text, int argno = 0) {
  return reinterpret_cast<Anyval*>(aError::mk(ctx->gc, text, 0, argno, nullptr, nullptr));
}

std::string text_of(const sAnyval* v) {
  return v && v->type == Str ? std::string(reinterpret_cast<const sString*>(v)->data.val) : std::string();
}

Anyval* number_value(XfnCallContext* ctx, double x) {
  sComplex* z = make_number(ctx->gc, x, 0);
  return reinterpret_cast<Anyval*>(z);
}

// Every failure as an error value: a locator failure with its description, exhausted memory
// as the shared out-of-memory value.
template <class F>
Anyval* wrapped(XfnCallContext* ctx, F&& body) {
  try {
    return body();
  } catch (const datafiles::LocatorError& e) {
    return error_value(ctx, e.what());
  } catch (const std::bad_alloc&) {
    return reinterpret_cast<Anyval*>(sError_OutOfMemory);
  }
}

// The parsed file at the name's place, or an error value in *error.
WaveFile open_wave(XfnCallContext* ctx, Anyval* file, Anyval* cwd, bool want_data, std::string& bytes,
                   Anyval** error) {
  DataFileLocator where(text_of(file), text_of(cwd), DataFileLocator::READ, datafiles::interruption_of(ctx));
  WaveFile w;
  if (!ts::read_whole_file(where.local_path(), bytes)) {
    *error = datafiles::file_error(ctx, "FILE_OPEN_ERROR", 0, where);
    return w;
  }
  w = parse_wave(bytes, want_data);
  if (w.error) *error = datafiles::file_error(ctx, w.error, 0, where);
  return w;
}

// A reading entry: the name must be a string; answer(wave, bytes) makes the result from the
// parsed file, and a file that does not read or parse gives its error value.
template <class F>
Anyval* from_wave(XfnCallContext* ctx, Anyval* file, Anyval* cwd, bool want_data, F&& answer) {
  if (!file || file->type != Str) return error_value(ctx, "must be string", 1);
  return wrapped(ctx, [&]() -> Anyval* {
    std::string bytes;
    Anyval* error = nullptr;
    const WaveFile w = open_wave(ctx, file, cwd, want_data, bytes, &error);
    if (error) return error;
    return answer(w, bytes);
  });
}

aMatrix* column(XfnCallContext* ctx, std::initializer_list<double> values) {
  aMatrix* m = aMatrix::mk(ctx->gc, static_cast<int>(values.size()), 1, nullptr, nullptr);
  int i = 0;
  for (double x : values) m->data.rvp[i++] = x;
  return m;
}

}  // namespace

Anyval* GETWAVINFO_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd) {
  return from_wave(ctx, file, cwd, false, [&](const WaveFile& w, const std::string&) -> Anyval* {
    const WaveFormat& f = w.format;
    return reinterpret_cast<Anyval*>(column(ctx, {double(f.channels), double(f.rate), double(f.bits),
                                                   double(f.average_bytes)}));
  });
}

Anyval* READWAV_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd) {
  return from_wave(ctx, file, cwd, true, [&](const WaveFile& w, const std::string& bytes) -> Anyval* {
    std::vector<double> samples;
    int frames = 0;
    if (const char* e = wave_samples(bytes, w, samples, frames)) return error_value(ctx, e);
    const int channels = w.format.channels;
    aMatrix* m = aMatrix::mk(ctx->gc, frames, channels, nullptr, nullptr);
    for (int i = 0; i < frames; ++i)
      for (int j = 0; j < channels; ++j)
        m->data.rvp[i + int64_t{j} * m->_anr] = samples[static_cast<size_t>(i) * channels + j];
    return reinterpret_cast<Anyval*>(m);
  });
}

// Arguments are numbered as the call is written, WRITEWAV(file, rate, bits, M): the rate is 2,
// the bits 3, the samples 4.
Anyval* WRITEWAV_entry(XfnCallContext* ctx, Anyval* file, Anyval* rate, Anyval* bits, Anyval* matrix, Anyval* cwd) {
  if (!file || file->type != Str) return error_value(ctx, "must be string", 1);
  if (!rate || rate->type != Num) return error_value(ctx, "non-scalar value", 2);
  if (!bits || bits->type != Num) return error_value(ctx, "non-scalar value", 3);
  if (!matrix || matrix->type != Mat) return error_value(ctx, "must be array", 4);
  return wrapped(ctx, [&]() -> Anyval* {
    const auto* m = reinterpret_cast<const aMatrix*>(matrix);
    if (!imaginary_all_zero(m)) return error_value(ctx, "must be real", 4);
    if (m->_flags & MATRIX_HAS_EMBEDDED) return error_value(ctx, "may not be nested", 4);
    const scalar_val r = reinterpret_cast<const sComplex*>(rate)->data;
    const scalar_val b = reinterpret_cast<const sComplex*>(bits)->data;
    if (r.ip != 0) return error_value(ctx, "must be real", 2);
    if (b.ip != 0) return error_value(ctx, "must be real", 3);
    // The resolution is checked before the file is touched.
    const double resolution = std::trunc(b.rp);
    if (!(resolution >= 1 && resolution <= 16)) return error_value(ctx, "BAD_RESOLUTION", 3);
    const int rows = m->rows(), cols = m->cols();
    const int64_t width = resolution > 8 ? 2 : 1;
    // So is the rate: a whole number of samples per second from 1 on whose bytes per second
    // (all channels) the format's 32-bit field holds.
    const double samples_per_second = std::trunc(r.rp);
    if (!(samples_per_second >= 1 &&
          samples_per_second * static_cast<double>(std::max(cols, 1) * width) <= UINT32_MAX))
      return error_value(ctx, "BAD_SAMPLE_RATE", 2);
    const auto rate_value = static_cast<uint32_t>(samples_per_second);
    if (cols > 65535 || int64_t{rows} * cols * width > int64_t{UINT32_MAX} - 64)
      return error_value(ctx, "FILE_WRITE_ERROR");
    std::vector<double> samples(static_cast<size_t>(rows) * cols);
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < cols; ++j)
        samples[static_cast<size_t>(i) * cols + j] = m->data.rvp ? m->data.rvp[i + int64_t{j} * m->_anr] : 0.0;
    const std::string bytes = pcm_file_bytes(rate_value, static_cast<uint16_t>(resolution),
                                             static_cast<uint16_t>(cols), rows, samples);
    DataFileLocator where(text_of(file), text_of(cwd), DataFileLocator::WRITE, datafiles::interruption_of(ctx));
    ts::AtomicFile out(where.local_path());
    FILE* stream = out.open();
    if (!stream) {
      where.forget_remote();
      return datafiles::file_error(ctx, "FILE_OPEN_ERROR", 0, where);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size() || !out.commit()) {
      where.forget_remote();
      return datafiles::file_error(ctx, "FILE_WRITE_ERROR", 0, where);
    }
    where.finish();
    return number_value(ctx, 0);
  });
}

}  // namespace wavefiles
