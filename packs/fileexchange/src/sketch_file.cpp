// Sketch files and "csketchfile_tss".
#include "sketch_file.h"

#include <algorithm>

#include "entry_args.h"
#include "fileexchange/fileexchange.h"
#include "platform/c_locale.h"
#include "values/embedded.h"
#include "wrapped_entry.h"

namespace fileexchange {

namespace {

constexpr double CAP = 1e10;
constexpr size_t MOST_ENTRIES = 16003;

double capped(double v) { return std::min(canonical_outside_double(v), CAP); }

}  // namespace

bool read_sketch(std::FILE* in, SketchPoints& out) {
  ts::ScopedCLocale c_numbers;
  out.x.clear();
  out.y.clear();
  while (out.x.size() < MOST_ENTRIES) {
    double x = 0, y = 0;
    const bool ok = std::fscanf(in, "%lg%*[,:;()/ ]", &x) == 1 && std::fscanf(in, "%lg%*[,:;()/ ]", &y) == 1;
    out.x.push_back(capped(x));
    out.y.push_back(capped(y));
    if (!ok || std::feof(in)) break;
  }
  if (out.x.size() < 2) return false;
  out.x.pop_back();
  out.y.pop_back();
  return true;
}

Anyval* sketch_file_entry(XfnCallContext* ctx, Anyval* file) {
  return guarded_file_entry(ctx, 0, [&]() -> Anyval* {
    if (!is_string(file)) return error_value(ctx, "must be string", 0);
    ts::access::Reached reached = reach_file(ts::access::Kind::read_file, text_of(file));
    std::FILE* in = read_stream(reached);
    if (!in) return datafiles::file_error(ctx, "file not found", 0, text_of(file));
    SketchPoints points;
    const bool ok = read_sketch(in, points);
    std::fclose(in);
    if (!ok) return error_value(ctx, "unrecognized image format", 0);
    const int n = static_cast<int>(points.x.size());
    aMatrix* m = aMatrix::mk(ctx->gc, n, 1, nullptr, aMatrix::mkDbl(ctx->gc, n));
    std::copy(points.x.begin(), points.x.end(), m->data.rvp);
    std::copy(points.y.begin(), points.y.end(), m->data.ivp);
    return reinterpret_cast<Anyval*>(m);
  });
}

}  // namespace fileexchange
