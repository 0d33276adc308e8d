#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "plot3d/eps_export.h"

namespace plot3d {

namespace eps_text_detail {

constexpr size_t kVertexValues = 7;

// The gouraudtriangle fragment: a triangle whose corner colours differ by the threshold or more
// is split at its edge midpoints into four; otherwise it is filled with the corners' mean.
constexpr const char* kProlog[] = {
    "/bd { bind def } bind def",
    "/triangle { % [x1 x2 x3 y1 y2 y3] [r g b]",
    "  4 dict begin /c exch def /p exch def",
    "  c aload pop setrgbcolor",
    "  newpath p 0 get p 3 get moveto p 1 get p 4 get lineto p 2 get p 5 get lineto",
    "  closepath fill end } bd",
    "/computediff1 { % a b c -> true when two of them differ by threshold or more",
    "  4 dict begin /c exch def /b exch def /a exch def",
    "  a b sub abs threshold ge a c sub abs threshold ge or b c sub abs threshold ge or end } bd",
    "/computediff3 { % c1 c2 c3 -> true when red, green or blue differ",
    "  8 dict begin /c3 exch def /c2 exch def /c1 exch def",
    "  false 0 1 2 { /k exch def c1 k get c2 k get c3 k get computediff1 or } for end } bd",
    "/middlecolor { % c1 c2 -> the mean colour",
    "  4 dict begin /b exch def /a exch def",
    "  [ 0 1 2 { /k exch def a k get b k get add 2 div } for ] end } bd",
    "/gouraudtriangle { % [x1 x2 x3 y1 y2 y3] c1 c2 c3",
    "  32 dict begin /c3 exch def /c2 exch def /c1 exch def /p exch def",
    "  c1 c2 c3 computediff3 {",
    "    /x1 p 0 get def /x2 p 1 get def /x3 p 2 get def",
    "    /y1 p 3 get def /y2 p 4 get def /y3 p 5 get def",
    "    /xa x1 x2 add 2 div def /ya y1 y2 add 2 div def",
    "    /xb x2 x3 add 2 div def /yb y2 y3 add 2 div def",
    "    /xc x3 x1 add 2 div def /yc y3 y1 add 2 div def",
    "    /ca c1 c2 middlecolor def /cb c2 c3 middlecolor def /cc c3 c1 middlecolor def",
    "    [x1 xa xc y1 ya yc] c1 ca cc gouraudtriangle",
    "    [xa x2 xb ya y2 yb] ca c2 cb gouraudtriangle",
    "    [xc xb x3 yc yb y3] cc cb c3 gouraudtriangle",
    "    [xa xb xc ya yb yc] ca cb cc gouraudtriangle",
    "  } {",
    "    p [ 0 1 2 { /k exch def c1 k get c2 k get add c3 k get add 3 div } for ] triangle",
    "  } ifelse end } bd",
};

class EpsWriter {
 public:
  EpsWriter(std::string& out, float point_size) : out_(out), pointSize_(point_size) {}

  void format(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    char buf[512];
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    if (n > 0) out_.append(buf, std::min(static_cast<size_t>(n), sizeof buf - 1));
  }
  void text(const char* s) { out_ += s; }

  // Writes the primitive at `p` (its token); the caller made sure its data is in the buffer.
  void primitive(const float* p) {
    const auto token = static_cast<FeedbackToken>(static_cast<int>(p[0]));
    switch (token) {
      case FeedbackToken::point: point(p + 1); break;
      case FeedbackToken::line:
      case FeedbackToken::line_reset: line(p + 1, p + 1 + kVertexValues); break;
      case FeedbackToken::polygon: polygon(static_cast<int>(p[1]), p + 2); break;
      default: break;
    }
  }

 private:
  void colour(float r, float g, float b) { format("%g %g %g setrgbcolor\n", double(r), double(g), double(b)); }

  void point(const float* v) {
    colour(v[3], v[4], v[5]);
    format("%g %g %g 0 360 arc fill\n\n", double(v[0]), double(v[1]), double(pointSize_) * 0.5);
  }

  void line(const float* v1, const float* v2) {
    const float dr = v2[3] - v1[3], dg = v2[4] - v1[4], db = v2[5] - v1[5];
    int steps = 0;
    float dx = 0, dy = 0;
    if (dr != 0 || dg != 0 || db != 0) {
      dx = v2[0] - v1[0];
      dy = v2[1] - v1[1];
      const float distance = std::sqrt(dx * dx + dy * dy);
      const float colormax = std::max({std::fabs(dr), std::fabs(dg), std::fabs(db)});
      const float s = 0.06f * colormax * distance;
      steps = s < 1 ? 1 : static_cast<int>(std::min(s, 1e6f));
    }
    colour(v1[3], v1[4], v1[5]);
    format("%g %g moveto\n", double(v1[0]), double(v1[1]));
    if (steps > 0) {
      const float n = static_cast<float>(steps);
      const float xs = dx / n, ys = dy / n, rs = dr / n, gs = dg / n, bs = db / n;
      float x = v1[0] - xs / 2, y = v1[1] - ys / 2, r = v1[3] - rs / 2, g = v1[4] - gs / 2, b = v1[5] - bs / 2;
      for (int i = 0; i < steps; ++i) {
        x += xs;
        y += ys;
        r += rs;
        g += gs;
        b += bs;
        format("%g %g lineto stroke\n", double(x), double(y));
        colour(r, g, b);
        format("%g %g moveto\n", double(x), double(y));
      }
    }
    format("%g %g lineto stroke\n", double(v2[0]), double(v2[1]));
  }

  void polygon(int n, const float* v) {
    if (n <= 0) return;
    auto at = [v](int k) { return v + static_cast<size_t>(k) * kVertexValues; };
    bool smooth = false;
    for (int k = 1; k < n && !smooth; ++k) {
      smooth = at(k)[3] != v[3] || at(k)[4] != v[4] || at(k)[5] != v[5];
    }
    if (smooth) {
      for (int i = 0; i + 2 < n; ++i) {
        const float *a = at(0), *b = at(i + 1), *c = at(i + 2);
        format("[%g %g %g %g %g %g]", double(a[0]), double(b[0]), double(c[0]), double(a[1]), double(b[1]), double(c[1]));
        format(" [%g %g %g] [%g %g %g] [%g %g %g] gouraudtriangle\n", double(a[3]), double(a[4]), double(a[5]),
               double(b[3]), double(b[4]), double(b[5]), double(c[3]), double(c[4]), double(c[5]));
      }
      return;
    }
    text("newpath\n");
    colour(v[3], v[4], v[5]);
    format("%g %g moveto\n", double(v[0]), double(v[1]));
    for (int k = 1; k < n; ++k) format("%g %g lineto\n", double(at(k)[0]), double(at(k)[1]));
    text("closepath fill\n\n");
  }

  std::string& out_;
  float pointSize_;
};

struct SortEntry {
  size_t position;
  float depth;
};

// The primitives to write, in buffer order, with their depths; the walk stops at a primitive
// whose data runs past `count`.
std::vector<SortEntry> collect_primitives(const float* buf, size_t count) {
  std::vector<SortEntry> out;
  size_t k = 0;
  while (k < count) {
    const size_t start = k;
    const auto token = static_cast<FeedbackToken>(static_cast<int>(buf[k]));
    ++k;
    size_t vertices = 0;
    bool keep = true;
    switch (token) {
      case FeedbackToken::pass_through: k += 1; keep = false; break;
      case FeedbackToken::point: vertices = 1; break;
      case FeedbackToken::line:
      case FeedbackToken::line_reset: vertices = 2; break;
      case FeedbackToken::polygon: {
        if (k >= count) return out;
        const float n = buf[k++];
        if (!(n >= 0) || n > static_cast<float>(count)) return out;
        vertices = static_cast<size_t>(n);
        break;
      }
      case FeedbackToken::bitmap:
      case FeedbackToken::draw_pixel:
      case FeedbackToken::copy_pixel: vertices = 1; keep = false; break;
      default: return out;  // not a feedback token: the rest cannot be read
    }
    const size_t first = k;
    k += vertices * kVertexValues;
    if (k > count) return out;
    if (!keep) continue;
    float depth = 0;
    for (size_t q = 0; q < vertices; ++q) depth += buf[first + q * kVertexValues + 2];
    out.push_back({start, vertices ? depth / static_cast<float>(vertices) : 0.0f});
  }
  return out;
}

}  // namespace eps_text_detail

std::string eps_text(const EpsFrame& f, const float* buffer, size_t count, bool sort, const std::string& creator) {
  using eps_text_detail::EpsWriter;
  std::string out;
  EpsWriter w(out, f.pointSize);
  w.text("%!PS-Adobe-2.0 EPSF-2.0\n");
  w.text("%%Creator: ");
  w.text(creator.c_str());
  w.text(" (using OpenGL feedback)\n");
  w.format("%%%%BoundingBox: %g %g %g %g\n", double(f.viewport[0]), double(f.viewport[1]), double(f.viewport[2]),
           double(f.viewport[3]));
  w.text("%%EndComments\n\ngsave\n\n% the gouraudtriangle PostScript fragement below is free\n");
  w.format("/threshold %g def\n", 0.005);
  for (const char* line : eps_text_detail::kProlog) w.format("%s\n", line);
  w.format("\n%g setlinewidth\n", double(f.lineWidth));
  w.format("%g %g %g setrgbcolor\n", double(f.clearColour[0]), double(f.clearColour[1]), double(f.clearColour[2]));
  w.format("%g %g %g %g rectfill\n\n", double(f.viewport[0]), double(f.viewport[1]), double(f.viewport[2]),
           double(f.viewport[3]));
  auto entries = eps_text_detail::collect_primitives(buffer, count);
  if (sort) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.depth > b.depth; });
  }
  for (const auto& e : entries) w.primitive(buffer + e.position);
  w.text("grestore\n\n");
  w.text("%Add `showpage' to the end of this file to be able to print to a printer.\n");
  return out;
}

}  // namespace plot3d
