// The library against tables made independently by numpy and scipy (data/make_references.py).
#include <cmath>
#include <fstream>
#include <sstream>

#include "numlib/arithmetic.h"
#include "numlib/cast.h"
#include "numlib/linear.h"
#include "numlib/matrix_io.h"
#include "numlib/sums.h"
#include "numlib_fixture.h"

namespace {

using Fields = std::vector<std::vector<std::string>>;  // groups between ';'

std::vector<Fields> rows_of(const std::string& kind) {
  std::ifstream in(std::string(TS_TEST_DATA_DIR) + "/references.txt");
  EXPECT_TRUE(in.good());
  std::vector<Fields> out;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string w;
    words >> w;
    if (w != kind) continue;
    Fields f(1);
    while (words >> w) {
      if (w == ";") f.emplace_back();
      else f.back().push_back(w);
    }
    out.push_back(f);
  }
  EXPECT_FALSE(out.empty()) << kind;
  return out;
}

double number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// Element k of a real universal matrix, set from a text and read as a double.
void set_element(_univ_mat& m, int k, const std::string& text) {
  const double d = number(text);
  const long long i = std::strtoll(text.c_str(), nullptr, 10);
  switch (m.type) {
    case MUTIL_UINT8: static_cast<uint8_t*>(m.data)[k] = uint8_t(i); break;
    case MUTIL_UINT16: static_cast<uint16_t*>(m.data)[k] = uint16_t(i); break;
    case MUTIL_SINT16: static_cast<int16_t*>(m.data)[k] = int16_t(i); break;
    case MUTIL_UINT32: static_cast<uint32_t*>(m.data)[k] = uint32_t(i); break;
    case MUTIL_SINT32: static_cast<int32_t*>(m.data)[k] = int32_t(i); break;
    case MUTIL_FLOAT: static_cast<float*>(m.data)[k] = float(d); break;
    default: static_cast<double*>(m.data)[k] = d; break;
  }
}
double get_element(const _univ_mat& m, int k) {
  switch (m.type) {
    case MUTIL_UINT8: return static_cast<uint8_t*>(m.data)[k];
    case MUTIL_UINT16: return static_cast<uint16_t*>(m.data)[k];
    case MUTIL_SINT16: return static_cast<int16_t*>(m.data)[k];
    case MUTIL_UINT32: return static_cast<uint32_t*>(m.data)[k];
    case MUTIL_SINT32: return static_cast<int32_t*>(m.data)[k];
    case MUTIL_FLOAT: return static_cast<float*>(m.data)[k];
    default: return static_cast<double*>(m.data)[k];
  }
}

void fill(Matrix& m, const std::vector<std::string>& values, size_t from = 0) {
  for (int k = 0; k < m.m.nelem; ++k) set_element(m.m, k, values[from + k]);
}

void expect_elements(const _univ_mat& m, const std::vector<std::string>& values) {
  ASSERT_EQ(size_t(m.nelem), values.size());
  for (int k = 0; k < m.nelem; ++k) EXPECT_EQ(get_element(m, k), number(values[k])) << k;
}

TEST(References, CastsMatchNumpyWithHalfUpRoundingAndSymmetricRanges) {
  for (const Fields& f : rows_of("cast")) {
    const auto& w = f[0];
    const int src = std::stoi(w[0]), dst = std::stoi(w[1]), clip = std::stoi(w[2]);
    SCOPED_TRACE(w[0] + " -> " + w[1] + " clip " + w[2] + " of " + w[3]);
    Matrix a(1, 1, src), b(1, 1, dst);
    set_element(a.m, 0, w[3]);
    const _mutil_errcode e = matuniv_cast(&a.m, uint8_t(clip), nullptr, &b.m);
    if (w[4] == "overflow") {
      EXPECT_EQ(e, MUTIL_ERR_OVERFLOW);
    } else {
      ASSERT_EQ(e, 0);
      EXPECT_EQ(get_element(b.m, 0), number(w[4]));
    }
  }
}

TEST(References, WrapAroundArithmeticMatchesNumpysFixedWidthIntegers) {
  for (const Fields& f : rows_of("arith")) {
    const int code = std::stoi(f[0][0]);
    const std::string& op = f[0][1];
    SCOPED_TRACE(f[0][0] + " " + op);
    Matrix a(3, 4, code), b(3, 4, code), out(3, 4, code);
    fill(a, f[0], 2);
    fill(b, f[1]);
    auto routine = op == "add"        ? matuniv_add
                   : op == "subtract" ? matuniv_subtract
                                      : matuniv_multiply_elem;
    ASSERT_EQ(routine(&a.m, &b.m, nullptr, &out.m), 0);
    expect_elements(out.m, f[2]);
  }
}

TEST(References, SumsAndRangesMatchNumpy) {
  for (const Fields& f : rows_of("sums")) {
    const int code = std::stoi(f[0][0]);
    SCOPED_TRACE(code);
    Matrix m(3, 4, code), cum(3, 4, code), rows(3, 1, code), cols(1, 4, code);
    fill(m, f[0], 3);
    _univ_scalar s{};
    s.type = code;
    ASSERT_EQ(matuniv_sum(&m.m, nullptr, &s), 0);
    Matrix one(1, 1, code);
    std::memcpy(one.m.data, &s.value, one.elem_size());
    if (code == MUTIL_FLOAT) {
      EXPECT_NEAR(get_element(one.m, 0), number(f[1][0]), 1e-3);
    } else {
      EXPECT_EQ(get_element(one.m, 0), number(f[1][0]));
    }
    ASSERT_EQ(matuniv_cumulative_sum(&m.m, nullptr, &cum.m), 0);
    ASSERT_EQ(matuniv_sum_rows(&m.m, nullptr, &rows.m), 0);
    ASSERT_EQ(matuniv_sum_cols(&m.m, nullptr, &cols.m), 0);
    if (code >= MUTIL_FLOAT) {
      for (int k = 0; k < 12; ++k)
        EXPECT_NEAR(get_element(cum.m, k), number(f[2][k]), 1e-3 * (1 + std::fabs(number(f[2][k]))));
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(get_element(rows.m, k), number(f[3][k]), 1e-3);
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(get_element(cols.m, k), number(f[4][k]), 1e-3);
    } else {
      expect_elements(cum.m, f[2]);
      expect_elements(rows.m, f[3]);
      expect_elements(cols.m, f[4]);
    }
    _univ_scalar lo{}, hi{};
    ASSERT_EQ(matuniv_range(&m.m, nullptr, &lo, &hi), 0);
    EXPECT_EQ(lo.type, code);
    Matrix ends(1, 2, code);
    std::memcpy(ends.m.data, &lo.value, ends.elem_size());
    std::memcpy(static_cast<char*>(ends.m.data) + ends.elem_size(), &hi.value, ends.elem_size());
    expect_elements(ends.m, f[5]);
  }
}

TEST(References, LuSolveAndInverseMatchScipy) {
  for (const Fields& f : rows_of("lu")) {
    const int n = std::stoi(f[0][0]);
    SCOPED_TRACE(n);
    Matrix a(n, n, MUTIL_DOUBLE), b(n, 1, MUTIL_DOUBLE), lu(n, n, MUTIL_DOUBLE),
        piv(n, 1, MUTIL_SINT32), x(n, 1, MUTIL_DOUBLE), inv(n, n, MUTIL_DOUBLE);
    fill(a, f[0], 1);
    fill(b, f[1]);
    ASSERT_EQ(matuniv_lu_decomposition(&a.m, nullptr, &piv.m, &lu.m), 0);
    ASSERT_EQ(matuniv_lu_solve(&lu.m, &b.m, &piv.m, nullptr, &x.m), 0);
    for (int k = 0; k < n; ++k) EXPECT_NEAR(get_element(x.m, k), number(f[2][k]), 1e-10);
    ASSERT_EQ(matuniv_inverse(&a.m, nullptr, &inv.m), 0);
    for (int k = 0; k < n * n; ++k) EXPECT_NEAR(get_element(inv.m, k), number(f[3][k]), 1e-10);
  }
}

TEST(References, RawFilesOfNumpyReadAndWrittenByteForByte) {
  for (const Fields& f : rows_of("raw")) {
    const int code = std::stoi(f[0][0]);
    const uint8_t big = uint8_t(std::stoi(f[0][1]));
    const std::string path = std::string(TS_TEST_DATA_DIR) + "/" + f[0][2];
    SCOPED_TRACE(path);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    Matrix m(2, 3, code);
    MemFile file(bytes);
    ASSERT_EQ(matuniv_read_raw(file.get(), 0, big, nullptr, &m.m), 0);
    expect_elements(m.m, std::vector<std::string>(f[0].begin() + 3, f[0].end()));
    MemFile written;
    ASSERT_EQ(matuniv_write_raw(written.get(), &m.m, big, nullptr), 0);
    EXPECT_EQ(written.text(), bytes);
  }
}

}  // namespace
