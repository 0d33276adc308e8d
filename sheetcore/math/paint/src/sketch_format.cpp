// The sketch format texts: written with "%5d %5d %lf %lf %lf %lf %d" (size in grid steps, the
// view's magnifications and centre, the flags) and the readable description. Texts are read
// by a scanner that rejects numbers out of range instead of leaving them undefined.
#include "sheetmath/sketch_format.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "records/block_pool.h"

namespace sketch {

namespace {

constexpr char DEFAULT_FORMAT[] = "30    30    1    1    0.5   0.5      2                             ";
static_assert(sizeof DEFAULT_FORMAT == 68);

int step(int g) { return g < 1 ? 1 : g; }

// Reads a text against a pattern the way the format's readers do: blanks in the pattern match
// any run of blanks, other characters match themselves, numbers skip leading blanks.
class Scanner {
 public:
  explicit Scanner(const char* text) : m_p(text) {}
  bool literal(const char* s) {
    for (; *s; ++s) {
      if (std::isspace(static_cast<unsigned char>(*s))) {
        skip_blanks();
      } else if (*m_p == *s) {
        ++m_p;
      } else {
        return false;
      }
    }
    return true;
  }
  bool integer(int* out) {
    skip_blanks();
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(m_p, &end, 10);
    if (end == m_p || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    m_p = end;
    *out = static_cast<int>(v);
    return true;
  }
  bool real(double* out) {
    skip_blanks();
    char* end = nullptr;
    const double v = std::strtod(m_p, &end);
    if (end == m_p) return false;
    m_p = end;
    *out = v;
    return true;
  }
  bool character(char* out) {
    if (!*m_p) return false;
    *out = *m_p++;
    return true;
  }

 private:
  void skip_blanks() {
    while (std::isspace(static_cast<unsigned char>(*m_p))) ++m_p;
  }
  const char* m_p;
};

// Grid steps times a step size in pixels; false when the product leaves the int range.
bool to_pixels(int steps, int grid, int* out) {
  const long long v = static_cast<long long>(steps) * grid;
  if (v < INT_MIN || v > INT_MAX) return false;
  *out = static_cast<int>(v);
  return true;
}

bool fits(int written, size_t capacity) { return written >= 0 && static_cast<size_t>(written) < capacity; }

}  // namespace

bool write_sketch_format(char* out, size_t capacity, const Format& f, Grid grid) {
  char buffer[FORMAT_BLOCK_SIZE * 2];
  const int n = std::snprintf(buffer, sizeof buffer, "%5d %5d %lf %lf %lf %lf %d", f.height / step(grid.gy),
                              f.width / step(grid.gx), f.mag_x, f.mag_y, f.center_x, f.center_y, f.flags);
  if (!out || !fits(n, capacity) || !fits(n, sizeof buffer)) return false;
  std::memcpy(out, buffer, static_cast<size_t>(n) + 1);
  return true;
}

bool parse_sketch_format(const char* text, Format* out, Grid grid) {
  if (!text || !out) return false;
  Scanner s(text);
  Format f;
  int h = 0, w = 0;
  if (!s.integer(&h) || !s.literal(" ") || !s.integer(&w) || !s.literal(" ") || !s.real(&f.mag_x) ||
      !s.literal(" ") || !s.real(&f.mag_y) || !s.literal(" ") || !s.real(&f.center_x) || !s.literal(" ") ||
      !s.real(&f.center_y) || !s.literal(" ") || !s.integer(&f.flags))
    return false;
  if (!to_pixels(h, step(grid.gy), &f.height) || !to_pixels(w, step(grid.gx), &f.width)) return false;
  *out = f;
  return true;
}

void sketch_format_size(const char* text, int* width, int* height, Grid grid) {
  Format f;
  if (!parse_sketch_format(text, &f, grid)) f.width = f.height = 0;
  if (width) *width = f.width;
  if (height) *height = f.height;
}

bool resize_sketch_format(char* block, int width, int height, bool clear, Grid grid) {
  Format f;
  if (!parse_sketch_format(block, &f, grid)) return false;
  if (clear) f.flags &= ~SIZE_FROM_PICTURE;
  f.width = width;
  f.height = height;
  return write_sketch_format(block, FORMAT_BLOCK_SIZE, f, grid);
}

int sketch_has_border(const char* text) {
  Format f;
  return parse_sketch_format(text, &f, {}) && (f.flags & FRAMED) ? 1 : 0;
}

int sketch_size_from_picture(const char* text) {
  Format f;
  return parse_sketch_format(text, &f, {}) && (f.flags & SIZE_FROM_PICTURE) ? 1 : 0;
}

bool describe_sketch_format(char* out, size_t capacity, const Format& f, Grid grid) {
  char letter = (f.flags & FRAMED) ? 'y' : 'n';
  if (f.flags & SIZE_FROM_PICTURE) letter = static_cast<char>(std::toupper(letter));
  char buffer[FORMAT_BLOCK_SIZE * 2];
  const int n = std::snprintf(buffer, sizeof buffer, "mag=%lf,%lf center=%lf,%lf size=%d,%d box=%c", f.mag_x,
                              f.mag_y, f.center_x, f.center_y, f.height / step(grid.gy), f.width / step(grid.gx),
                              letter);
  if (!out || !fits(n, capacity) || !fits(n, sizeof buffer)) return false;
  std::memcpy(out, buffer, static_cast<size_t>(n) + 1);
  return true;
}

char* sketch_format_from_description(const char* description, Grid grid) {
  if (!description) return nullptr;
  Scanner s(description);
  Format f;
  int h = 0, w = 0;
  char letter = 0;
  if (!s.literal("mag=") || !s.real(&f.mag_x) || !s.literal(",") || !s.real(&f.mag_y) ||
      !s.literal(" center=") || !s.real(&f.center_x) || !s.literal(",") || !s.real(&f.center_y) ||
      !s.literal(" size=") || !s.integer(&h) || !s.literal(",") || !s.integer(&w) || !s.literal(" box=") ||
      !s.character(&letter))
    return nullptr;
  f.flags = letter == 'N' ? 2 : letter == 'Y' ? 3 : letter == 'y' ? 1 : 0;
  if (!to_pixels(h, step(grid.gy), &f.height) || !to_pixels(w, step(grid.gx), &f.width)) return nullptr;
  char text[FORMAT_BLOCK_SIZE];
  if (!write_sketch_format(text, sizeof text, f, grid)) return nullptr;
  return pool_strdup_padded(text, FORMAT_BLOCK_SIZE);
}

const char* default_sketch_format() { return DEFAULT_FORMAT; }

}  // namespace sketch
