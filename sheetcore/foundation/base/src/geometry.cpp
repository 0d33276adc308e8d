#include "sheetcore/geometry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "records/record_io.h"
#include "sheetcore/coordinate_space.h"
#include "sheetcore/serial_faults.h"
#include "sheetcore/archive.h"

namespace {

// Distances round halves up (they are never negative).
int32_t rounded_distance(double dx, double dy) {
  return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy) + 0.5);
}

int32_t round_half_up(double v) { return static_cast<int32_t>(v + 0.5); }

// Reads up to `count` decimal integers separated by white space, as "%ld %ld ..." does; a
// number beyond the 32-bit range saturates. Answers the number of fields read.
int parse_fields(const char* text, int32_t* fields, int count) {
  if (text == nullptr) return 0;
  int read = 0;
  const char* p = text;
  while (read < count) {
    char* end = nullptr;
    const long long v = std::strtoll(p, &end, 10);
    if (end == p) break;
    fields[read++] = static_cast<int32_t>(
        v < std::numeric_limits<int32_t>::min()   ? std::numeric_limits<int32_t>::min()
        : v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                  : v);
    p = end;
  }
  return read;
}

}  // namespace

TS_IMPLEMENT_SERIAL(shpRect, tsObject, 0);
TS_SCHEMAS_ALL(shpRect, 0);
TS_IMPLEMENT_SERIAL(shpBox, shpRect, 0);
TS_SCHEMAS_ALL(shpBox, 0);

bool shpPoint::isIn(const shpCircle& c) const { return c.distance_to(*this) < c.radius; }

int32_t shpPoint::distanceTo(const shpPoint& p) const {
  return rounded_distance(static_cast<double>(p.x) - x, static_cast<double>(p.y) - y);
}

int32_t shpPoint::distanceTo(const shpLine& l, bool segment, shpPoint* nearest) const {
  shpPoint foot;
  const shpPoint p1(l.x1, l.y1), p2(l.x2, l.y2);
  if (l.x1 == l.x2 || l.y1 == l.y2) {
    // Vertical (or a single point) or horizontal: the foot shares one coordinate.
    const bool vertical = l.x1 == l.x2;
    foot = vertical ? shpPoint(l.x1, y) : shpPoint(x, l.y1);
    if (segment) {
      const int32_t along = vertical ? y : x;
      const bool p1_low = vertical ? l.y1 <= l.y2 : l.x1 <= l.x2;
      const shpPoint& low = p1_low ? p1 : p2;
      const shpPoint& high = p1_low ? p2 : p1;
      const int32_t lo = vertical ? low.y : low.x;
      const int32_t hi = vertical ? high.y : high.x;
      if (along < lo) foot = low;
      else if (along > hi) foot = high;
    }
  } else {
    const double m = (static_cast<double>(l.y2) - l.y1) / (static_cast<double>(l.x2) - l.x1);
    double fx = (m * l.x1 + x / m - l.y1 + y) / (m + 1 / m);
    double fy = l.y1 + (fx - l.x1) * m;
    if (segment) {
      const shpPoint& left = l.x1 <= l.x2 ? p1 : p2;
      const shpPoint& right = l.x1 <= l.x2 ? p2 : p1;
      const shpPoint& upper = l.y1 <= l.y2 ? p1 : p2;
      const shpPoint& lower = l.y1 <= l.y2 ? p2 : p1;
      const shpPoint* end = nullptr;
      if (fx < left.x) end = &left;
      else if (fx > right.x) end = &right;
      else if (fy < upper.y) end = &upper;
      else if (fy > lower.y) end = &lower;
      if (end != nullptr) {
        fx = end->x;
        fy = end->y;
      }
    }
    foot = shpPoint(round_half_up(fx), round_half_up(fy));
  }
  if (nearest != nullptr) *nearest = foot;
  return distanceTo(foot);
}

void shpPoint::snap_to_rect(const shpRect& r) {
  if (isIn(r)) return;
  if (x < r.left()) x = r.left();
  if (y < r.top()) y = r.top();
  if (y > r.bottom()) y = r.bottom() - 1;
  if (x > r.right()) x = r.right() - 1;
}

shpRect shpRect::GetSizeHandle(int32_t code, int32_t size) const {
  if (std::abs(static_cast<int64_t>(size)) > std::abs(static_cast<int64_t>(width())) ||
      std::abs(static_cast<int64_t>(size)) > std::abs(static_cast<int64_t>(height())))
    return {};
  const int32_t w = width() - size, h = height() - size;
  shpPoint ul;
  switch (code) {
    case HANDLE_BOTTOM: ul = {m_left + w / 2, m_bottom - size}; break;
    case HANDLE_RIGHT: ul = {m_right - size, m_top + h / 2}; break;
    case HANDLE_BOTTOM_RIGHT: ul = {m_right - size, m_bottom - size}; break;
    case HANDLE_TOP: ul = {m_left + w / 2, m_top}; break;
    case HANDLE_LEFT: ul = {m_left, m_top + h / 2}; break;
    case HANDLE_BOTTOM_LEFT: ul = {m_left, m_bottom - size}; break;
    case HANDLE_TOP_RIGHT: ul = {m_right - size, m_top}; break;
    case HANDLE_TOP_LEFT: ul = {m_left, m_top}; break;
    default: break;
  }
  return {ul, ul + size};
}

std::string shpRect::to_string() const {
  char text[64];
  std::snprintf(text, sizeof text, "%d %d %d %d", m_left, m_top, m_right, m_bottom);
  return text;
}

int shpRect::from_string(const char* text) {
  int32_t f[4] = {m_left, m_top, m_right, m_bottom};
  const int n = parse_fields(text, f, 4);
  m_left = f[0], m_top = f[1], m_right = f[2], m_bottom = f[3];
  return n;
}

void shpRect::read(tsArchive& ar, uint16_t) {
  ar >> m_left >> m_top >> m_right >> m_bottom;
  if (!in_coordinate_space(*this)) throw tsSerialException(BOX_OUTSIDE);
}
void shpRect::write(tsArchive& ar, uint16_t) const { ar << m_left << m_top << m_right << m_bottom; }

void shpBox::bound(const shpBox& a, const shpBox& b) {
  const shpPoint align(a.m_align.x == b.m_align.x ? a.m_align.x : (a.m_right + b.m_left) / 2,
                       a.m_align.y == b.m_align.y ? a.m_align.y : 0);
  m_left = a.m_left < b.m_left ? a.m_left : b.m_left;
  m_top = a.m_top < b.m_top ? a.m_top : b.m_top;
  m_right = a.m_right > b.m_right ? a.m_right : b.m_right;
  m_bottom = a.m_bottom > b.m_bottom ? a.m_bottom : b.m_bottom;
  m_align = align;
}

shpBox shpBox::operator&(const shpBox& b) const {
  const int32_t top = m_top < b.m_top ? (b.m_top > m_bottom ? -1 : b.m_top) : m_top;
  const int32_t left = m_left < b.m_left ? (b.m_left > m_right ? -1 : b.m_left) : m_left;
  const int32_t bottom = b.m_bottom < m_bottom ? (b.m_bottom < m_top ? -1 : b.m_bottom) : m_bottom;
  const int32_t right = b.m_right < m_right ? (b.m_right < m_left ? -1 : b.m_right) : m_right;
  if (top == -1) return {-1, -1, -1, -1, -1, -1};
  return {left, top, right, bottom, left + (right - left) / 2, top + (bottom - top) / 2};
}

std::string shpBox::to_string() const {
  char text[96];
  std::snprintf(text, sizeof text, "%d %d %d %d %d %d", m_left, m_top, m_right, m_bottom,
                m_align.x, m_align.y);
  return text;
}

int shpBox::from_string(const char* text) {
  int32_t f[6] = {m_left, m_top, m_right, m_bottom, m_align.x, m_align.y};
  const int n = parse_fields(text, f, 6);
  m_left = f[0], m_top = f[1], m_right = f[2], m_bottom = f[3];
  m_align = {f[4], f[5]};
  return n;
}

int shpBox::write(TSRY_FILE* file) const { return wrtrec(file, to_string().c_str()); }

int shpBox::read(TSRY_FILE* file) {
  char record[256] = {};
  const int end = readrec(file, record);
  if (!end) from_string(record);
  return end;
}

void shpBox::read(tsArchive& ar, uint16_t version) {
  shpRect::read(ar, version);
  ar >> m_align.x >> m_align.y;
  if (!in_coordinate_space(*this)) throw tsSerialException(BOX_OUTSIDE);
}

void shpBox::write(tsArchive& ar, uint16_t version) const {
  shpRect::write(ar, version);
  ar << m_align.x << m_align.y;
}

bool clip_line_to_rect(shpLine& line, const shpRect& r) {
  const double x1 = line.x1, y1 = line.y1;
  const double dx = static_cast<double>(line.x2) - x1, dy = static_cast<double>(line.y2) - y1;
  if (dx == 0 && dy == 0) return shpPoint(line.x1, line.y1).isIn(r);
  double t0 = 0, t1 = 1;
  // Left, right, top, bottom: direction component p and distance q of each edge.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - r.left(), r.right() - x1, y1 - r.top(), r.bottom() - y1};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  if (t1 < 1) {
    line.x2 = static_cast<int32_t>(std::lround(x1 + t1 * dx));
    line.y2 = static_cast<int32_t>(std::lround(y1 + t1 * dy));
  }
  if (t0 > 0) {
    line.x1 = static_cast<int32_t>(std::lround(x1 + t0 * dx));
    line.y1 = static_cast<int32_t>(std::lround(y1 + t0 * dy));
  }
  return true;
}
