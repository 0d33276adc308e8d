// READBIN and WRITEBIN over files in a temporary folder.
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "fileexchange_fixture.h"
#include "gcext/gc_containers.h"
#include "values/embedded.h"

namespace fileexchange_test {
namespace {

using namespace fileexchange;

class Binary : public FileExchange {
 protected:
  // READBIN(file, type, order ...) with CWD appended.
  Anyval* read(ts::gc_vector<Anyval*> args) {
    args.push_back(cwd());
    return READBIN_entry(&ctx_, static_cast<int32_t>(args.size()), args.data());
  }
  Anyval* write(const char* name, const char* type, double order, Anyval* value) {
    return WRITEBIN_entry(&ctx_, s(name), s(type), number(order), value, cwd());
  }
};

TEST_F(Binary, NumpyFilesOfEachTypeAndOrder) {
  const std::vector<double> b = {-3, -1.75, -0.5, 0.75, 2, 3.25, 4.5, 5.75, 7, 8.25, 9.5, 10.75};
  struct Case {
    const char* file;
    const char* type;
    double order;
    std::vector<double> expected;
  } cases[] = {
      {"int16_be_3x4.bin", "int16", 1, {-3, -1, 0, 0, 2, 3, 4, 5, 7, 8, 9, 10}},
      {"float_le_3x4.bin", "float", 0, b},
      {"double_be_3x4.bin", "double", 1, b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    copy_fixture(c.file);
    const aMatrix* m = as_matrix(read({s(c.file), s(c.type), number(c.order), number(4)}));
    ASSERT_NE(m, nullptr) << error_of(read({s(c.file), s(c.type), number(c.order), number(4)}));
    EXPECT_EQ(m->rows(), 3);
    EXPECT_EQ(rows_of(m), c.expected);
  }
  copy_fixture("byte_4.bin");
  EXPECT_EQ(rows_of(as_matrix(read({s("byte_4.bin"), s("byte")}))), (std::vector<double>{0, 1, 255, 128}));
  copy_fixture("uint32_be_3.bin");
  EXPECT_EQ(rows_of(as_matrix(read({s("uint32_be_3.bin"), s("uint32"), number(1), number(1), number(4), number(2)}))),
            (std::vector<double>{1, 4294967295.0}));
}

TEST_F(Binary, ByteOrderSkipAndDefaults) {
  put("d.bin", std::string(16, '\0'));
  const aMatrix* m = as_matrix(read({s("d.bin"), s("double")}));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->rows(), 2);
  EXPECT_EQ(m->cols(), 1);
  put("u.bin", std::string("\x00\x01\x00\x02", 4));
  EXPECT_EQ(rows_of(as_matrix(read({s("u.bin"), s("uint16"), number(1), number(2)}))), (std::vector<double>{1, 2}));
  EXPECT_EQ(rows_of(as_matrix(read({s("u.bin"), s("uint16"), number(0), number(2)}))),
            (std::vector<double>{256, 512}));
  EXPECT_EQ(rows_of(as_matrix(read({s("u.bin"), s("byte"), number(0), number(1), number(1), number(2)}))),
            (std::vector<double>{1, 0}));
}

// Files of more than one read block: a long column of doubles read in place (a NaN with a
// payload at a block's edge made the default quiet NaN), and big-endian rows of int16 turned
// into columns block by block.
TEST_F(Binary, FilesOfManyBlocks) {
  const int n = 300000;
  std::string doubles(8 * static_cast<size_t>(n) + 8, '\x55');  // 8 bytes skipped
  for (int k = 0; k < n; ++k) {
    const double x = k == 131072 ? std::bit_cast<double>(uint64_t{0x7FF8DEADBEEF0001}) : k * 0.5;
    std::memcpy(&doubles[8 + static_cast<size_t>(k) * 8], &x, 8);
  }
  put("long.bin", doubles);
  const aMatrix* m = as_matrix(read({s("long.bin"), s("double"), number(0), number(1), number(8), number(n)}));
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->rows(), n);
  for (int k : {0, 1, 131071, 131073, n - 1}) EXPECT_EQ(m->data.rvp[k], k * 0.5) << k;
  EXPECT_EQ(std::bit_cast<uint64_t>(m->data.rvp[131072]),
            std::bit_cast<uint64_t>(std::numeric_limits<double>::quiet_NaN()));

  const int rows = 1000, cols = 700;  // 1.4 MB of rows
  std::string shorts(2 * static_cast<size_t>(rows) * cols, '\0');
  auto value = [](int i, int j) { return static_cast<int16_t>(i * 31 - j * 17); };
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      const auto v = static_cast<uint16_t>(value(i, j));
      shorts[2 * (static_cast<size_t>(i) * cols + j)] = static_cast<char>(v >> 8);
      shorts[2 * (static_cast<size_t>(i) * cols + j) + 1] = static_cast<char>(v & 0xFF);
    }
  put("grid.bin", shorts);
  const aMatrix* g = as_matrix(read({s("grid.bin"), s("int16"), number(1), number(cols)}));
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->rows(), rows);
  ASSERT_EQ(g->cols(), cols);
  int wrong = 0;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) wrong += g->data.rvp[i + int64_t{j} * g->_anr] != value(i, j);
  EXPECT_EQ(wrong, 0);
}

TEST_F(Binary, ArgumentErrors) {
  put("u.bin", std::string(8, '\1'));
  struct Case {
    ts::gc_vector<Anyval*> args;
    ErrorInfo error;
  } cases[] = {
      {{s("u.bin")}, {"too few arguments", 0, 0}},
      {{s("u.bin"), s("byte"), number(0), number(1), number(0), number(0), number(0)}, {"too many arguments", 0, 0}},
      {{s("u.bin"), s("Double")}, {"bad bits per pixel value", 4, 0}},
      {{number(1), s("byte")}, {"must be string", 1, 0}},
      {{s("u.bin"), number(1)}, {"must be string", 4, 0}},
      {{s("u.bin"), s("byte"), number(0), number(0)}, {"must be positive integer", 3, 0}},
      {{s("u.bin"), s("byte"), number(0), number(1), number(0), number(2.5)}, {"must be positive integer", 2, 0}},
      {{s("u.bin"), s("byte"), number(0), number(1), number(-1)}, {"must be nonnegative integer", 6, 0}},
      {{s("u.bin"), s("byte"), number(0), number(1), number(0), number(3e9)}, {"integer too large", 2, 0}},
      {{s("u.bin"), s("byte"), matrix(1, 1, {0})}, {"non-scalar value", 5, 0}},
      {{s("u.bin"), s("sint8")}, {"unexpected return value", 0, 0}},
      {{s("missing.bin"), s("byte")}, {"file not found", 1, 0}},
      // More rows than the file holds is refused before anything is allocated.
      {{s("u.bin"), s("double"), number(0), number(1), number(0), number(2)}, {"file i/o error", 0, 0}},
      {{s("u.bin"), s("byte"), number(0), number(1), number(4), number(5)}, {"file i/o error", 0, 0}},
      {{s("u.bin"), s("byte"), number(0), number(20000), number(0), number(20000)}, {"invalid dimension", 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error.key);
    EXPECT_EQ(error_of(read(c.args)), c.error);
  }
}

TEST_F(Binary, WriteSaturatesAndReadsBack) {
  EXPECT_EQ(real_of(write("b.bin", "byte", 0, matrix(1, 4, {300, -1, 2.5, 254.4}))), 0);
  EXPECT_EQ(get("b.bin"), std::string("\xff\x00\x03\xfe", 4));
  struct Case {
    const char* type;
    double order;
  } cases[] = {{"int16", 1}, {"uint32", 0}, {"int32", 1}, {"float", 1}, {"double", 0}};
  Anyval* m = matrix(2, 3, {1, -2, 3, 40000, 5, 6});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(real_of(write("r.bin", c.type, c.order, m)), 0);
    const aMatrix* back = as_matrix(read({s("r.bin"), s(c.type), number(c.order), number(3)}));
    ASSERT_NE(back, nullptr);
    std::vector<double> expected = {1, -2, 3, 40000, 5, 6};
    if (std::string(c.type) == "int16") expected[3] = 32767;
    if (std::string(c.type) == "uint32") expected[1] = 0;
    EXPECT_EQ(rows_of(back), expected);
  }
  EXPECT_EQ(file_count(), 2u);
}

TEST_F(Binary, WriteErrors) {
  struct Case {
    Anyval* file;
    Anyval* type;
    Anyval* value;
    ErrorInfo error;
  } cases[] = {
      {s("w.bin"), s("byte"), matrix(1, 1, {1}, {1}), {"must be real array", 1, 0}},
      {s("w.bin"), s("byte"), number(1), {"must be array", 1, 0}},
      {number(1), s("byte"), matrix(1, 1, {1}), {"must be string", 2, 0}},
      {s("w.bin"), number(1), matrix(1, 1, {1}), {"non-scalar value", 3, 0}},
      {s("w.bin"), s("bytes"), matrix(1, 1, {1}), {"bad bits per pixel value", 4, 0}},
      {s("no/such/folder/w.bin"), s("byte"), matrix(1, 1, {1}), {"error writing file", 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error.key);
    EXPECT_EQ(error_of(WRITEBIN_entry(&ctx_, c.file, c.type, number(0), c.value, cwd())), c.error);
  }
  EXPECT_EQ(file_count(), 0u);
}

TEST_F(Binary, NaNsReadAreTheDefaultQuietNaN) {
  const uint64_t forged = 0xFFFF00000000BEEFull;
  put("n.bin", std::string(reinterpret_cast<const char*>(&forged), 8));
  const aMatrix* m = as_matrix(read({s("n.bin"), s("double")}));
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(is_embedded(m->data.rvp[0]));
  EXPECT_TRUE(std::isnan(m->data.rvp[0]));
}

// Every double read straight is kept bit for bit but NaNs, which all become the default quiet
// NaN whatever their sign and payload.
TEST_F(Binary, SpecialDoublesKeepTheirBits) {
  const uint64_t quiet = std::bit_cast<uint64_t>(std::numeric_limits<double>::quiet_NaN());
  const std::pair<uint64_t, uint64_t> cases[] = {
      {0x7FF0000000000000, 0x7FF0000000000000},  // +infinity
      {0xFFF0000000000000, 0xFFF0000000000000},  // -infinity
      {0x8000000000000000, 0x8000000000000000},  // -0
      {0x7FEFFFFFFFFFFFFF, 0x7FEFFFFFFFFFFFFF},  // largest
      {0x0000000000000001, 0x0000000000000001},  // smallest subnormal
      {0x7FF0000000000001, quiet},               // signalling NaN
      {0xFFF8000000000000, quiet},               // negative quiet NaN
      {0xFFFF00000000BEEF, quiet},               // a forged reference
      {0x7FFFFFFFFFFFFFFF, quiet},
  };
  std::string bytes;
  for (const auto& c : cases) bytes.append(reinterpret_cast<const char*>(&c.first), 8);
  put("special.bin", bytes);
  const aMatrix* m = as_matrix(read({s("special.bin"), s("double")}));
  ASSERT_NE(m, nullptr);
  for (size_t k = 0; k < std::size(cases); ++k)
    EXPECT_EQ(std::bit_cast<uint64_t>(m->data.rvp[k]), cases[k].second) << std::hex << cases[k].first;
}

}  // namespace
}  // namespace fileexchange_test
