// Integer geometry of the worksheet: points, rectangles, boxes with an alignment point, lines
// and circles. Coordinates are signed 32-bit worksheet units, y growing downwards; every
// containment and overlap test counts all four edges as inside.
#pragma once

#include <cstdint>
#include <string>

#include "sheetcore/runtime_class.h"

class shpRect;
class TSRY_FILE;
struct shpLine;
struct shpCircle;

class shpPoint {
 public:
  int32_t x = 0;
  int32_t y = 0;

  shpPoint() = default;
  shpPoint(int32_t px, int32_t py) : x(px), y(py) {}

  void X(int32_t v) { x = v; }
  void Y(int32_t v) { y = v; }
  void Xinc(int32_t d = 1) { x += d; }
  void Xdec(int32_t d = 1) { x -= d; }
  void Yinc(int32_t d = 1) { y += d; }
  void Ydec(int32_t d = 1) { y -= d; }
  shpPoint& operator++() { ++x; ++y; return *this; }
  shpPoint& operator--() { --x; --y; return *this; }

  shpPoint operator+(const shpPoint& p) const { return {x + p.x, y + p.y}; }
  shpPoint operator-(const shpPoint& p) const { return {x - p.x, y - p.y}; }
  shpPoint& operator+=(const shpPoint& p) { x += p.x; y += p.y; return *this; }
  shpPoint& operator-=(const shpPoint& p) { x -= p.x; y -= p.y; return *this; }
  shpPoint operator-() const { return {-x, -y}; }
  shpPoint operator+(int32_t d) const { return {x + d, y + d}; }
  shpPoint operator*(int32_t d) const { return {x * d, y * d}; }
  shpPoint operator*(const shpPoint& p) const { return {x * p.x, y * p.y}; }
  shpPoint operator/(int32_t d) const { return {x / d, y / d}; }
  bool operator==(const shpPoint& p) const { return x == p.x && y == p.y; }
  bool operator!=(const shpPoint& p) const { return !(*this == p); }

  // Reading order: above, or on the same line and to the left.
  bool ComputationallyBefore(const shpPoint& p) const { return y < p.y || (y == p.y && x < p.x); }
  // Below, or on the same line and not to the left (a point is after itself).
  bool ComputationallyAfter(const shpPoint& p) const { return y > p.y || (y == p.y && x >= p.x); }

  bool isIn(const shpRect& r) const;
  bool isIn(const shpCircle& c) const;
  // Rounded Euclidean distance (halves up).
  int32_t distanceTo(const shpPoint& p) const;
  // Rounded distance to the line, or with `segment` to the segment; `nearest` receives the
  // nearest point when given.
  int32_t distanceTo(const shpLine& line, bool segment, shpPoint* nearest = nullptr) const;
  // Moves the point into the rectangle: low edges onto the edge, high edges one unit inside.
  void snap_to_rect(const shpRect& r);
};

struct shpLine {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct shpCircle {
  shpPoint ul;
  shpPoint lr;
  int32_t radius = 0;
  shpPoint center;

  // Rounded distance from the centre.
  int32_t distance_to(const shpPoint& p) const { return center.distanceTo(p); }
};

// The size-handle codes of GetSizeHandle.
enum shpHandle : int32_t {
  HANDLE_BOTTOM = 1, HANDLE_RIGHT = 2, HANDLE_BOTTOM_RIGHT = 4, HANDLE_TOP = 8, HANDLE_LEFT = 16,
  HANDLE_BOTTOM_LEFT = 32, HANDLE_TOP_RIGHT = 64, HANDLE_TOP_LEFT = 128,
};

class shpRect : public tsObject {
  TS_DECLARE_SERIAL(shpRect)

 public:
  shpRect() = default;
  shpRect(int32_t l, int32_t t, int32_t r, int32_t b) : m_left(l), m_top(t), m_right(r), m_bottom(b) {}
  shpRect(const shpPoint& ul, const shpPoint& lr) : shpRect(ul.x, ul.y, lr.x, lr.y) {}
  shpRect(const shpRect&) = default;
  shpRect& operator=(const shpRect&) = default;

  bool operator==(const shpRect& r) const {
    return m_left == r.m_left && m_top == r.m_top && m_right == r.m_right && m_bottom == r.m_bottom;
  }
  bool operator!=(const shpRect& r) const { return !(*this == r); }

  int32_t left() const { return m_left; }
  int32_t top() const { return m_top; }
  int32_t right() const { return m_right; }
  int32_t bottom() const { return m_bottom; }
  void left(int32_t v) { m_left = v; }
  void top(int32_t v) { m_top = v; }
  void right(int32_t v) { m_right = v; }
  void bottom(int32_t v) { m_bottom = v; }
  shpPoint UL() const { return {m_left, m_top}; }
  shpPoint LR() const { return {m_right, m_bottom}; }
  void UL(const shpPoint& p) { m_left = p.x; m_top = p.y; }
  void LR(const shpPoint& p) { m_right = p.x; m_bottom = p.y; }
  void left_inc(int32_t d) { m_left += d; }
  void top_inc(int32_t d) { m_top += d; }
  void right_inc(int32_t d) { m_right += d; }
  void bottom_inc(int32_t d) { m_bottom += d; }
  void left_dec(int32_t d) { m_left -= d; }
  void top_dec(int32_t d) { m_top -= d; }
  void right_dec(int32_t d) { m_right -= d; }
  void bottom_dec(int32_t d) { m_bottom -= d; }

  void translate(const shpPoint& p) { m_left += p.x; m_right += p.x; m_top += p.y; m_bottom += p.y; }
  int32_t width() const { return m_right - m_left; }
  int32_t height() const { return m_bottom - m_top; }
  shpPoint getExtent() const { return {width(), height()}; }
  void setExtent(const shpPoint& p) { m_right = m_left + p.x; m_bottom = m_top + p.y; }
  uint32_t Area() const { return static_cast<uint32_t>(width()) * static_cast<uint32_t>(height()); }

  // Wholly inside r (edges may coincide).
  bool isIn(const shpRect& r) const {
    return m_left >= r.m_left && m_right <= r.m_right && m_top >= r.m_top && m_bottom <= r.m_bottom;
  }
  // Closed overlap: rectangles that share only an edge overlap.
  bool intersects(const shpRect& r) const {
    return r.m_bottom >= m_top && m_bottom >= r.m_top && m_right >= r.m_left && r.m_right >= m_left;
  }
  bool overlaps(const shpRect& r) const { return intersects(r); }
  // The square of side `size` of one sizing handle; (0, 0, 0, 0) when it does not fit.
  shpRect GetSizeHandle(int32_t code, int32_t size) const;

  // "%d %d %d %d"; from_string answers the number of fields read (others keep their values).
  std::string to_string() const;
  int from_string(const char* text);

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;
  // The 7.0 layout is the same.
  virtual void read70(tsArchive& ar, uint16_t version) { read(ar, version); }
  virtual void write70(tsArchive& ar, uint16_t version) const { write(ar, version); }

 protected:
  int32_t m_left = 0;
  int32_t m_top = 0;
  int32_t m_right = 0;
  int32_t m_bottom = 0;
};

class shpBox : public shpRect {
  TS_DECLARE_SERIAL(shpBox)

 public:
  shpBox() = default;
  shpBox(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ax, int32_t ay)
      : shpRect(l, t, r, b), m_align(ax, ay) {}
  explicit shpBox(const shpRect& r) : shpRect(r) {}
  shpBox(const shpPoint& ul, const shpPoint& lr, const shpPoint& align) : shpRect(ul, lr), m_align(align) {}
  shpBox(const shpBox&) = default;
  shpBox& operator=(const shpBox&) = default;

  bool operator==(const shpBox& b) const { return shpRect::operator==(b) && m_align == b.m_align; }
  bool operator!=(const shpBox& b) const { return !(*this == b); }

  shpPoint alignPt() const { return m_align; }
  void alignPt(const shpPoint& p) { m_align = p; }
  int32_t alignPtX() const { return m_align.x; }
  int32_t alignPtY() const { return m_align.y; }
  void alignPtX(int32_t v) { m_align.x = v; }
  void alignPtY(int32_t v) { m_align.y = v; }
  void alignPtXinc(int32_t d) { m_align.x += d; }
  void alignPtXdec(int32_t d) { m_align.x -= d; }
  void alignPtYinc(int32_t d) { m_align.y += d; }
  void alignPtYdec(int32_t d) { m_align.y -= d; }

  // The baseline point at the left edge.
  shpPoint AnchorPt() const { return {m_left, m_align.y}; }
  void translate(const shpPoint& p) { shpRect::translate(p); m_align += p; }
  // Vertical offset first, then horizontal.
  void xlt(int32_t dy, int32_t dx) { translate({dx, dy}); }
  void align_to_point(const shpPoint& p) { translate({p.x - m_left, p.y - m_align.y}); }
  bool ltbox(const shpBox& b) const { return m_bottom < b.m_top; }
  bool ordbox(const shpBox& b) const {
    return m_align.y < b.m_align.y || (m_align.y == b.m_align.y && m_left < b.m_left);
  }
  // This box becomes the union of a and b.
  void bound(const shpBox& a, const shpBox& b);
  shpBox operator&(const shpBox& b) const;

  std::string to_string() const;
  int from_string(const char* text);
  // One record of the legacy body: the six numbers as to_string gives them; nonzero when the
  // file is in error.
  int write(TSRY_FILE* file) const;
  // Reads one record and parses it (fields that do not parse keep their values); 1 at the
  // end of the file, else 0.
  int read(TSRY_FILE* file);

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;

 private:
  shpPoint m_align;
};

inline bool shpPoint::isIn(const shpRect& r) const {
  return r.left() <= x && x <= r.right() && r.top() <= y && y <= r.bottom();
}

// Clips the segment to the rectangle in place (Liang-Barsky); false when nothing is visible,
// and then the segment is unchanged.
bool clip_line_to_rect(shpLine& line, const shpRect& r);
