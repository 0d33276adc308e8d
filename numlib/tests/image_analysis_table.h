// Reading the image routines' reference table (data/make_image_analysis_references.py) and small
// builders of typed scalars and images for the image tests.
#pragma once

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "numlib_fixture.h"

namespace image_tests {

// One table line after its case name: integers and counted arrays in order.
class Line {
 public:
  explicit Line(std::istringstream& in) : in_(in) {}
  int integer() {
    long long v = 0;
    in_ >> v;
    return static_cast<int>(v);
  }
  std::string word() {
    std::string w;
    in_ >> w;
    return w;
  }
  std::vector<double> doubles() {
    const long long n = integer();
    std::vector<double> v(static_cast<size_t>(n));
    for (auto& x : v) in_ >> x;
    return v;
  }
  template <class T>
  std::vector<T> as() {
    std::vector<T> out;
    for (double d : doubles()) out.push_back(static_cast<T>(d));
    return out;
  }

 private:
  std::istringstream& in_;
};

// Calls f(line) for every line of the kind in the table; expects at least one.
template <class F>
void for_each_case(const std::string& kind, F&& f,
                   const std::string& table = "image_analysis_references.txt") {
  std::ifstream in(std::string(TS_TEST_DATA_DIR) + "/" + table);
  ASSERT_TRUE(in.good());
  std::string text;
  int count = 0;
  while (std::getline(in, text)) {
    std::istringstream words(text);
    std::string w;
    words >> w;
    if (w != kind) continue;
    Line line(words);
    f(line);
    ++count;
  }
  EXPECT_GT(count, 0) << kind;
}

inline _univ_scalar u8(uint8_t v) {
  _univ_scalar s{};
  s.type = MUTIL_UINT8;
  s.value.u8 = v;
  return s;
}
inline _univ_scalar u16(uint16_t v) {
  _univ_scalar s{};
  s.type = MUTIL_UINT16;
  s.value.u16 = v;
  return s;
}
inline _univ_scalar s32(int32_t v) {
  _univ_scalar s{};
  s.type = MUTIL_SINT32;
  s.value.s32 = v;
  return s;
}
inline _univ_scalar u32(uint32_t v) {
  _univ_scalar s{};
  s.type = MUTIL_UINT32;
  s.value.u32 = v;
  return s;
}
inline _univ_scalar dbl(double v) {
  _univ_scalar s{};
  s.type = MUTIL_DOUBLE;
  s.value.dbl = v;
  return s;
}
inline _univ_scalar of_type(int32_t type, double v) {
  switch (type) {
    case MUTIL_UINT8: return u8(static_cast<uint8_t>(v));
    case MUTIL_UINT16: return u16(static_cast<uint16_t>(v));
    case MUTIL_SINT32: return s32(static_cast<int32_t>(v));
    case MUTIL_UINT32: return u32(static_cast<uint32_t>(v));
    default: return dbl(v);
  }
}

// An image drawn as text rows: '#' is 1, anything else 0.
inline std::vector<uint8_t> picture(const std::vector<std::string>& rows) {
  std::vector<uint8_t> v;
  for (const auto& r : rows)
    for (char ch : r) v.push_back(ch == '#' ? 1 : 0);
  return v;
}
// The same back to text, for readable failures.
inline std::vector<std::string> drawing(const std::vector<uint8_t>& v, int cols) {
  std::vector<std::string> rows;
  for (size_t i = 0; i < v.size(); i += size_t(cols)) {
    std::string r;
    for (int c = 0; c < cols; ++c) r += v[i + size_t(c)] ? '#' : '.';
    rows.push_back(r);
  }
  return rows;
}

}  // namespace image_tests
