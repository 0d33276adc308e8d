// The printed and delimited text forms of every element type, byte for byte, and read back.
#include "numlib/matrix_io.h"
#include "numlib_fixture.h"

namespace {

struct Form {
  int32_t type;
  std::vector<double> values;  // 2 x 2, row by row
  const char* printed;
  const char* delimited;  // separator ";" and width 80
};

const Form FORMS[] = {
    {MUTIL_UINT8, {0, 7, 200, 255},
     "uint8 Matrix: nrow=2, ncol=2  {\n    Row[0]:  0 7 \n    Row[1]:  200 255 \n}\n",
     "0;7;200;255\n"},
    {MUTIL_UINT16, {0, 1, 40000, 65535},
     "uint16 Matrix: nrow=2, ncol=2  {\n    Row[0]:  0 1 \n    Row[1]:  40000 65535 \n}\n",
     "0;1;40000;65535\n"},
    {MUTIL_SINT16, {-32767, -1, 0, 32767},
     "sint16 Matrix: nrow=2, ncol=2  {\n    Row[0]:  -32767 -1 \n    Row[1]:  0 32767 \n}\n",
     "-32767;-1;0;32767\n"},
    {MUTIL_UINT32, {0, 1, 2147483648.0, 4294967295.0},
     "uint32 Matrix: nrow=2, ncol=2  {\n    Row[0]:  0 1 \n    Row[1]:  2147483648 4294967295 \n}\n",
     "0;1;2147483648;4294967295\n"},
    {MUTIL_SINT32, {-2147483647, -5, 6, 2147483647},
     "sint32 Matrix: nrow=2, ncol=2  {\n    Row[0]:  -2147483647 -5 \n    Row[1]:  6 2147483647 \n}\n",
     "-2147483647;-5;6;2147483647\n"},
    {MUTIL_FLOAT, {0.5, -2, 1e10, 3.25},
     "float Matrix: nrow=2, ncol=2  {\n    Row[0]:  0.5 -2 \n    Row[1]:  1e+10 3.25 \n}\n",
     "       0.5;        -2;     1e+10;      3.25\n"},
    {MUTIL_DOUBLE, {0.1, -1e-300, 123456789, 2},
     "double Matrix: nrow=2, ncol=2  {\n    Row[0]:  0.1 -1e-300 \n    Row[1]:  1.23457e+08 2 \n}\n",
     "       0.1;   -1e-300;1.23457e+08;         2\n"},
};

void fill(Matrix& m, const std::vector<double>& v) {
  for (int k = 0; k < 4; ++k) {
    switch (m.m.type) {
      case MUTIL_UINT8: m.data<uint8_t>()[k] = uint8_t(v[k]); break;
      case MUTIL_UINT16: m.data<uint16_t>()[k] = uint16_t(v[k]); break;
      case MUTIL_SINT16: m.data<int16_t>()[k] = int16_t(v[k]); break;
      case MUTIL_UINT32: m.data<uint32_t>()[k] = uint32_t(v[k]); break;
      case MUTIL_SINT32: m.data<int32_t>()[k] = int32_t(v[k]); break;
      case MUTIL_FLOAT: m.data<float>()[k] = float(v[k]); break;
      default: m.data<double>()[k] = v[k]; break;
    }
  }
}

TEST(TextForms, EveryTypeByteForByteAndBack) {
  for (const Form& f : FORMS) {
    SCOPED_TRACE(f.type);
    Matrix m(2, 2, f.type);
    fill(m, f.values);
    MemFile printed;
    ASSERT_EQ(matuniv_print(printed.get(), &m.m, nullptr, 0, nullptr), 0);
    const std::string text = printed.text();
    EXPECT_EQ(text, f.printed);
    MemFile delimited;
    ASSERT_EQ(matuniv_write_ascii(delimited.get(), &m.m, ";", 80, nullptr), 0);
    EXPECT_EQ(delimited.text(), f.delimited);

    MemFile in(text);
    _univ_mat back{};
    ASSERT_EQ(matuniv_parse(in.get(), nullptr, &back), 0);
    EXPECT_EQ(back.type, f.type);
    if (f.type != MUTIL_DOUBLE) {  // "%g" keeps six digits of doubles
      EXPECT_EQ(std::memcmp(back.data, m.m.data, 4 * m.elem_size()), 0);
    }
    matuniv_free(&back);
    Matrix again(2, 2, f.type);
    MemFile din(f.delimited);
    ASSERT_EQ(matuniv_read_ascii(din.get(), ';', '#', nullptr, &again.m), 0);
    if (f.type != MUTIL_DOUBLE) {
      EXPECT_EQ(std::memcmp(again.m.data, m.m.data, 4 * m.elem_size()), 0);
    }
  }
}

// Polls: printing after every row (the count starts high enough for the first to poll),
// parsing after every row, delimited writing after every line feed.
TEST(TextForms, InterruptedWhereTheFormPolls) {
  Matrix m(3, 2, MUTIL_UINT8);
  StopContext stop;
  MemFile printed;
  EXPECT_EQ(matuniv_print(printed.get(), &m.m, nullptr, 0, &stop.ctx), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(printed.text(), "uint8 Matrix: nrow=3, ncol=2  {\n    Row[0]:  0 0 \n");
  MemFile in("uint8 Matrix: nrow=2, ncol=1 {\n Row[0]: 1\n Row[1]: 2\n}\n");
  _univ_mat parsed{};
  EXPECT_EQ(matuniv_parse(in.get(), &stop.ctx, &parsed), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(parsed.data, nullptr);
  MemFile written;
  EXPECT_EQ(matuniv_write_ascii(written.get(), &m.m, nullptr, 80, &stop.ctx), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(written.text(), "0 0 0 0 0 0\n");
}

}  // namespace
