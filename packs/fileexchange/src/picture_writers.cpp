// The picture-writing functions: grey and colour matrices as 8- and 24-bit bitmap files, and
// the names that the outside image-processing pack writes. Element values are rounded half up
// and saturated to 0..255.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <initializer_list>
#include <vector>

#include "bmp_encoder.h"
#include "colour/colour_models.h"
#include "decoder.h"
#include "fileexchange/fileexchange.h"
#include "image_errors.h"
#include "outside_pack.h"
#include "platform/atomic_file.h"
#include "values/matrix_helpers.h"
#include "wrapped_entry.h"

namespace fileexchange {

using colour::hls_to_rgb;
using colour::hsv_to_rgb;

namespace {

enum class Picture { grey, rgb, hls, hsv };

bool is_callable(const sAnyval* v) { return v && (v->type == Fun || v->type == Lam || v->type == Rng); }

uint8_t byte_of(double v) {
  const double x = std::floor(v + 0.5);
  if (!(x > 0)) return 0;
  return x >= 255 ? 255 : static_cast<uint8_t>(x);
}

bool ends_with(const std::string& name, const char* tail, bool ignore_case) {
  if (name.size() < 3) return false;
  const char* end = name.c_str() + name.size() - 3;
  return ignore_case ? ::strcasecmp(end, tail) == 0 : std::strcmp(end, tail) == 0;
}

using OutsideWriter = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*, Anyval*);

// The names the outside pack writes: its result, or "unrecognized image format" without it.
Anyval* outside_write(XfnCallContext* ctx, const char* entry, Anyval* matrix, Anyval* file, Anyval* cwd) {
  auto write = reinterpret_cast<OutsideWriter>(outside_image_entry(entry));
  if (!write) return error_value(ctx, image_error_text(IMG_UNRECOGNIZED), 0);
  return write(ctx, matrix, file, cwd);
}

Anyval* write_picture(XfnCallContext* ctx, Anyval* file, Anyval* value, Anyval* cwd, Picture kind) {
  if (is_callable(file)) return reinterpret_cast<Anyval*>(mkError(ctx, "illegal context", 1, 0));
  if (is_callable(value)) return reinterpret_cast<Anyval*>(mkError(ctx, "illegal context", 2, 0));
  if (!is_string(file)) return reinterpret_cast<Anyval*>(mkError(ctx, "must be string", 1, 0));
  if (!is_matrix(value)) return reinterpret_cast<Anyval*>(mkError(ctx, "must be array", 2, 0));
  const auto* m = reinterpret_cast<const aMatrix*>(value);
  const bool model = kind == Picture::hls || kind == Picture::hsv;
  if (model ? m->data.ivp != nullptr : !imaginary_all_zero(m)) return error_value(ctx, "must be real array", 2);
  if (m->_flags & MATRIX_HAS_EMBEDDED) return error_value(ctx, "may not be nested", 2);
  const std::string name = text_of(file);
  if (kind == Picture::grey && (ends_with(name, "pbm", true) || ends_with(name, "pgm", true) ||
                                ends_with(name, "tif", true)))
    return outside_write(ctx, "imgwrite_gray", value, file, cwd);
  if (kind == Picture::rgb && (ends_with(name, "ppm", false) || ends_with(name, "tif", false)))
    return outside_write(ctx, "imgwrite_rgb", value, file, cwd);
  if (kind != Picture::grey && m->cols() % 3 != 0) return error_value(ctx, "not a packed image matrix", 2);

  const int rows = m->rows(), width = kind == Picture::grey ? m->cols() : m->cols() / 3;
  std::vector<uint8_t> palette;
  if (kind == Picture::grey)
    for (int i = 0; i < 256; ++i) palette.insert(palette.end(), 3, static_cast<uint8_t>(i));
  BmpEncoder bmp(kind == Picture::grey ? 8 : 24, rows, width, palette);
  std::vector<uint8_t> row(static_cast<size_t>(width) * (kind == Picture::grey ? 1 : 3));
  auto at = [m](int i, int j) { return m->data.rvp ? m->data.rvp[i + int64_t{j} * m->_anr] : 0.0; };
  for (int i = rows - 1; i >= 0; --i) {
    if (user_interrupted(ctx)) return error_value(ctx, "interrupted", 0);
    for (int j = 0; j < width; ++j) {
      if (kind == Picture::grey) {
        row[j] = byte_of(at(i, j));
        continue;
      }
      const double a = at(i, j), b = at(i, width + j), c = at(i, 2 * width + j);
      uint8_t* px = &row[3 * static_cast<size_t>(j)];
      if (kind == Picture::rgb) {
        px[0] = byte_of(a);
        px[1] = byte_of(b);
        px[2] = byte_of(c);
      } else if (kind == Picture::hls) {
        hls_to_rgb(&a, &b, &c, px, px + 1, px + 2);
      } else {
        hsv_to_rgb(&a, &b, &c, px, px + 1, px + 2);
      }
    }
    bmp.write_row(row.data());
  }

  DataFileLocator where(name, text_of(cwd), DataFileLocator::WRITE, datafiles::interruption_of(ctx));
  ts::AtomicFile out(where.local_path());
  FILE* stream = out.open();
  if (!stream) {
    where.forget_remote();
    const int e = errno;
    const bool named = e == ENOENT || e == EACCES || e == EEXIST || e == EINVAL || e == EMFILE;
    return datafiles::file_error(ctx, named ? std::strerror(e) : image_error_text(IMG_STREAM), 0, where);
  }
  const std::string& bytes = bmp.bytes();
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size() || !out.commit()) {
    where.forget_remote();
    return datafiles::file_error(ctx, image_error_text(IMG_STREAM), 0, where);
  }
  where.finish();
  return number_value(ctx, 0);
}

template <Picture Kind>
Anyval* writer(XfnCallContext* ctx, Anyval* file, Anyval* matrix, Anyval* cwd) {
  return guarded_file_entry(ctx, 0, [&] { return write_picture(ctx, file, matrix, cwd, Kind); });
}

using OutsideRaw = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*, Anyval*, Anyval*, Anyval*, Anyval*, Anyval*);
using OutsideRawWrite = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*, Anyval*, Anyval*, Anyval*);

}  // namespace

Anyval* WRITEBMP_entry(XfnCallContext* ctx, Anyval* file, Anyval* matrix, Anyval* cwd) {
  return writer<Picture::grey>(ctx, file, matrix, cwd);
}
Anyval* WRITERGB_entry(XfnCallContext* ctx, Anyval* file, Anyval* matrix, Anyval* cwd) {
  return writer<Picture::rgb>(ctx, file, matrix, cwd);
}
Anyval* WRITE_HLS_entry(XfnCallContext* ctx, Anyval* file, Anyval* matrix, Anyval* cwd) {
  return writer<Picture::hls>(ctx, file, matrix, cwd);
}
Anyval* WRITE_HSV_entry(XfnCallContext* ctx, Anyval* file, Anyval* matrix, Anyval* cwd) {
  return writer<Picture::hsv>(ctx, file, matrix, cwd);
}

namespace {

// The outside pack opens the files it is given by itself: every text argument that may name
// one is put to the worksheet's consent first. Null when allowed, else the error.
Anyval* outside_pack_access(XfnCallContext* ctx, std::initializer_list<Anyval*> args, Anyval* cwd, int mode) {
  int argno = 0;
  for (Anyval* a : args) {
    ++argno;
    if (!is_string(a) || !is_string(cwd)) continue;
    try {
      datafiles::require_access(datafiles::resolve_data_file(text_of(a), text_of(cwd)), mode);
    } catch (const LocatorError& e) {
      return error_value(ctx, e.what(), argno);
    }
  }
  return nullptr;
}

}  // namespace

Anyval* READRAW_entry(XfnCallContext* ctx, Anyval* a1, Anyval* a2, Anyval* a3, Anyval* a4, Anyval* a5, Anyval* a6,
                      Anyval* cwd) {
  auto read = reinterpret_cast<OutsideRaw>(outside_image_entry("imgread_raw"));
  if (!read) return error_value(ctx, image_error_text(IMG_UNRECOGNIZED), 0);
  if (Anyval* refused = outside_pack_access(ctx, {a1}, cwd, DataFileLocator::READ)) return refused;
  return read(ctx, a1, a2, a3, a4, a5, a6, cwd);
}

Anyval* WRITERAW_entry(XfnCallContext* ctx, Anyval* a1, Anyval* a2, Anyval* a3, Anyval* a4, Anyval* cwd) {
  auto write = reinterpret_cast<OutsideRawWrite>(outside_image_entry("imgwrite_raw"));
  if (!write) return error_value(ctx, image_error_text(IMG_UNRECOGNIZED), 0);
  if (Anyval* refused = outside_pack_access(ctx, {a1, a2, a3, a4}, cwd, DataFileLocator::WRITE)) return refused;
  return write(ctx, a4, a1, a2, a3, cwd);
}

}  // namespace fileexchange
