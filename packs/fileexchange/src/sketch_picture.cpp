// "-DoSketch": picture handles of a grey matrix, of three colour matrices, of a bitmap file
// or of a sketch file.
#include "sketch_picture.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "datafiles/data_file_locator.h"
#include "entry_args.h"
#include "fileexchange/fileexchange.h"
#include "packed_bitmap.h"
#include "platform/windows_path.h"
#include "picture_table.h"
#include "values/file_paths.h"
#include "wrapped_entry.h"

namespace fileexchange {
namespace {

constexpr const char* QUANTISER = "Orvantis.OCTree";
constexpr double PEN_UP = 1e10;

// Truncated toward zero and held to the 32-bit range (NaN gives 0).
int32_t coordinate(double v) {
  if (std::isnan(v)) return 0;
  const double t = std::trunc(v);
  if (t <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (t >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(t);
}

// The matrix test of a picture argument; null when it passes.
Anyval* matrix_error(XfnCallContext* ctx, Anyval* v, int argno) {
  if (!is_matrix(v)) return reinterpret_cast<Anyval*>(patch_error(ctx, "must be matrix", v, argno));
  if (v->type == Mat && (reinterpret_cast<aMatrix*>(v)->_flags & MATRIX_HAS_EMBEDDED))
    return reinterpret_cast<Anyval*>(patch_error(ctx, "may not be nested", v, argno));
  return nullptr;
}

Anyval* bitmap_value(XfnCallContext* ctx, std::vector<uint8_t> bytes) {
  if (bytes.empty()) return empty_bitmap_value(ctx);
  auto block = std::make_shared<PictureBlock>();
  block->kind = PictureKind::bitmap;
  block->bitmap = std::move(bytes);
  return picture_value(ctx, std::move(block));
}

Anyval* grey_picture(XfnCallContext* ctx, Anyval* v) {
  if (reinterpret_cast<aMatrix*>(v)->_flags & MATRIX_HAS_EMBEDDED)
    return reinterpret_cast<Anyval*>(patch_error(ctx, "may not be nested", v, 1));
  return bitmap_value(ctx, grey_bitmap(reinterpret_cast<const aMatrix*>(v)));
}

Anyval* sketch_picture(XfnCallContext* ctx, const std::string& name) {
  ts::access::Reached reached = reach_file(ts::access::Kind::read_file, name);
  std::FILE* in = read_stream(reached);
  if (!in) return datafiles::file_error(ctx, "file not found", 0, name);
  SketchPoints points;
  bool ok = false;
  try {
    ok = read_sketch(in, points);
  } catch (...) {
    std::fclose(in);
    throw;
  }
  std::fclose(in);
  if (!ok) return error_value(ctx, "unrecognized image format", 0);
  auto block = std::make_shared<PictureBlock>();
  block->kind = PictureKind::metafile;
  block->steps = draw_steps(points);
  return picture_value(ctx, std::move(block));
}

Anyval* named_picture(XfnCallContext* ctx, Anyval* name, Anyval* cwd) {
  std::string full;
  build_fullpath(reinterpret_cast<const aString*>(name), cwd, full);
  std::vector<uint8_t> bytes;
  const ts::access::Reached reached = reach_file(ts::access::Kind::read_file, ts::windows_to_posix_path(full));
  if (reached.error == 0 && load_bitmap_file(reached.path(), bytes) == BitmapLoad::loaded)
    return bitmap_value(ctx, std::move(bytes));
  // Not a bitmap: the name as given is read as a sketch file.
  return sketch_picture(ctx, text_of(name));
}

}  // namespace

std::vector<DrawStep> draw_steps(const SketchPoints& points) {
  std::vector<DrawStep> steps;
  steps.reserve(points.x.size());
  bool pen_up = true;
  for (size_t i = 0; i < points.x.size(); ++i) {
    if (points.x[i] >= PEN_UP) {
      pen_up = true;
      continue;
    }
    steps.push_back({pen_up ? DrawStep::move_to : DrawStep::line_to, coordinate(points.x[i]),
                     coordinate(-points.y[i])});
    pen_up = false;
  }
  return steps;
}

Anyval* colour_picture(XfnCallContext* ctx, Anyval* const* matrices, const char* progid) {
  for (int k = 0; k < 3; ++k)
    if (Anyval* e = matrix_error(ctx, matrices[k], k + 1)) return e;
  const auto* third = reinterpret_cast<const aMatrix*>(matrices[2]);
  for (int k = 0; k < 2; ++k) {
    const auto* m = reinterpret_cast<const aMatrix*>(matrices[k]);
    if (m->rows() < third->rows() || m->cols() < third->cols())
      return error_value(ctx, "argument dimension mismatch", k + 1);
  }
  return bitmap_value(ctx, colour_bitmap(reinterpret_cast<const aMatrix*>(matrices[0]),
                                         reinterpret_cast<const aMatrix*>(matrices[1]), third, progid));
}

Anyval* sketch_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return wrapped_entry(ctx, 0, [&]() -> Anyval* {
    if (count == 4) return colour_picture(ctx, args, QUANTISER);
    if (count != 2) return error_value(ctx, "wrong number of arguments", 0);
    Anyval* v = args[0];
    if (is_matrix(v)) return grey_picture(ctx, v);
    if (!is_string(v)) return error_value(ctx, "must be string", 0);
    return named_picture(ctx, v, args[1]);
  });
}

}  // namespace fileexchange
