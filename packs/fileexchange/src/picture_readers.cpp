// The picture-reading functions: one decoder operation fills the columns of one block that
// becomes the result matrix's real plane (one plane, or three planes side by side).
#include <vector>

#include "fileexchange/fileexchange.h"
#include "image_errors.h"
#include "picture_opener.h"
#include "values/constants.h"
#include "wrapped_entry.h"

namespace fileexchange {

namespace {

enum class Operation { grey, rgb, hls, hsv };

// Which planes of the operation the result holds: -1 all three side by side, else the one.
struct Reader {
  Operation op;
  int plane;
};

bool is_callable(const sAnyval* v) { return v && (v->type == Fun || v->type == Lam || v->type == Rng); }

Anyval* read_picture(XfnCallContext* ctx, Anyval* file, Anyval* cwd, Reader how) {
  if (is_callable(file)) return reinterpret_cast<Anyval*>(mkError(ctx, "illegal context", 1, 0));
  if (!is_string(file)) return reinterpret_cast<Anyval*>(mkError(ctx, "must be string", 1, 0));
  // A name without an extension is completed before the consent is asked about it.
  DataFileLocator where(text_of(file), text_of(cwd), DataFileLocator::READ, datafiles::interruption_of(ctx),
                        [](std::string& local) { local = complete_image_name(local); });
  std::unique_ptr<Decoder> decoder;
  int code = open_image_decoder(ctx, &decoder, where.local_path());
  if (code) return datafiles::file_error(ctx, image_error_text(code), 0, where);
  const int rows = decoder->rows(), c = decoder->cols();
  const bool packed = decoder->kind() == 4;
  const bool three = how.plane < 0 && how.op != Operation::grey;
  const int n = three && !packed ? 3 * c : c;
  if (int64_t{rows} * n > INT32_MAX / 8) return reinterpret_cast<Anyval*>(sError_OutOfMemory);
  aMatrix* result = aMatrix::mk(ctx->gc, rows, n, nullptr, nullptr);  // zero-filled
  std::vector<double*> table(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) table[k] = result->data.rvp + int64_t{k} * rows;
  double** planes[3] = {nullptr, nullptr, nullptr};
  if (three) {
    const int step = packed ? c / 3 : c;
    for (int p = 0; p < 3; ++p) planes[p] = table.data() + p * step;
    if (packed && how.op == Operation::rgb) planes[1] = planes[2] = nullptr;
  } else {
    planes[how.plane < 0 ? 0 : how.plane] = table.data();
  }
  switch (how.op) {
    case Operation::grey: code = decoder->getGrey(ctx, table.data()); break;
    case Operation::rgb: code = decoder->getRGB(ctx, planes[0], planes[1], planes[2]); break;
    case Operation::hls: code = decoder->getHLS(ctx, planes[0], planes[1], planes[2]); break;
    case Operation::hsv: code = decoder->getHSV(ctx, planes[0], planes[1], planes[2]); break;
  }
  if (code == 0) code = decoder->finish();
  if (code) return datafiles::file_error(ctx, image_error_text(code), 0, where);
  return reinterpret_cast<Anyval*>(result);
}

template <Operation Op, int Plane>
Anyval* reader(XfnCallContext* ctx, Anyval* file, Anyval* cwd) {
  return guarded_file_entry(ctx, 0, [&] { return read_picture(ctx, file, cwd, {Op, Plane}); });
}

}  // namespace

// The entries: X(name, operation, plane).
#define FILEEXCHANGE_PICTURE_READERS(X)                                     \
  X(READ_IMAGE, grey, 0)                                                    \
  X(READRGB, rgb, -1)                                                       \
  X(READ_RED, rgb, 0)                                                       \
  X(READ_GREEN, rgb, 1)                                                     \
  X(READ_BLUE, rgb, 2)                                                      \
  X(READ_HLS, hls, -1)                                                      \
  X(READ_HLS_HUE, hls, 0)                                                   \
  X(READ_HLS_LIGHT, hls, 1)                                                 \
  X(READ_HLS_SAT, hls, 2)                                                   \
  X(READ_HSV, hsv, -1)                                                      \
  X(READ_HSV_HUE, hsv, 0)                                                   \
  X(READ_HSV_SAT, hsv, 1)                                                   \
  X(READ_HSV_VALUE, hsv, 2)
#define FILEEXCHANGE_PICTURE_READER(name, operation, plane)                 \
  Anyval* name##_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd) {    \
    return reader<Operation::operation, plane>(ctx, file, cwd);             \
  }
FILEEXCHANGE_PICTURE_READERS(FILEEXCHANGE_PICTURE_READER)
#undef FILEEXCHANGE_PICTURE_READER
#undef FILEEXCHANGE_PICTURE_READERS

}  // namespace fileexchange
