// The printed, delimited and raw forms byte for byte, and their readers' refusals.
#include "numlib/matrix_io.h"
#include "numlib_fixture.h"

namespace {

std::string printed(const _univ_mat& m, const char* format = nullptr, int32_t width = 0) {
  MemFile f;
  EXPECT_EQ(matuniv_print(f.get(), &m, format, width, nullptr), 0);
  return f.text();
}

TEST(PrintedForm, TextOfASmallMatrixAndItsParse) {
  Matrix m(2, 2, MUTIL_DOUBLE, std::vector<double>{1, 2, 3, 4});
  const std::string text = printed(m.m);
  EXPECT_EQ(text,
            "double Matrix: nrow=2, ncol=2  {\n"
            "    Row[0]:  1 2 \n"
            "    Row[1]:  3 4 \n"
            "}\n");
  MemFile in(text);
  _univ_mat back{};
  ASSERT_EQ(matuniv_parse(in.get(), nullptr, &back), 0);
  EXPECT_EQ(back.type, MUTIL_DOUBLE);
  ASSERT_EQ(back.nelem, 4);
  EXPECT_EQ(static_cast<double*>(back.data)[3], 4);
  matuniv_free(&back);
}

TEST(PrintedForm, LabelWidthsIntegersAndLineBreaks) {
  Matrix hundred(100, 1, MUTIL_SINT32);
  hundred.data<int32_t>()[0] = -2147483647;
  const std::string text = printed(hundred.m);
  EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
            "sint32 Matrix: nrow=100, ncol=1  {\n    Row[ 0]:  -2147483647 \n");
  Matrix u32(1, 1, MUTIL_UINT32, std::vector<uint32_t>{4294967295u});
  EXPECT_EQ(printed(u32.m), "uint32 Matrix: nrow=1, ncol=1  {\n    Row[0]:  4294967295 \n}\n");
  // A caller's "%ld" format prints the 32-bit element.
  Matrix s32(1, 2, MUTIL_SINT32, std::vector<int32_t>{-7, 8});
  EXPECT_EQ(printed(s32.m, "%ld,"), "sint32 Matrix: nrow=1, ncol=2  {\n    Row[0]:  -7,8,\n}\n");

  Matrix row(1, 5, MUTIL_DOUBLE, std::vector<double>(5, 12345.6789));
  EXPECT_EQ(printed(row.m, nullptr, 40),
            "double Matrix: nrow=1, ncol=5  {\n"
            "    Row[0]:  12345.7 12345.7 12345.7 \n"
            "             12345.7 12345.7 \n"
            "}\n");
}

TEST(PrintedForm, ParseRefusals) {
  struct Case {
    const char* text;
    int code;
  };
  for (const Case& c : {
           Case{"uint8 Matrix: nrow=1, ncol=1 {\n Row[0]: 256\n}\n", 6},
           Case{"uint8 Matrix: nrow=1, ncol=1 {\n Row[0]: -1\n}\n", 6},
           Case{"sint16 Matrix: nrow=1, ncol=1 {\n Row[0]: -32768\n}\n", 6},
           Case{"sint32 Matrix: nrow=1, ncol=1 {\n Row[0]: -2147483648\n}\n", 6},
           Case{"uint16 Matrix: nrow=1, ncol=1 {\n Row[0]: 65536\n}\n", 6},
           Case{"uint32 Matrix: nrow=1, ncol=1 {\n Row[0]: 4294967296\n}\n", 6},
           Case{"double Matrix: nrow=1, ncol=1 {\n Row[0]: nan\n}\n", 6},
           Case{"double Matrix: nrow=1, ncol=1 {\n Row[0]: 2e37\n}\n", 6},
           Case{"double Matrix: nrow=0, ncol=1 {\n}\n", 4},
           Case{"double Matrix: nrow=4294967297, ncol=1 {\n", 4},
           Case{"double Matrix: nrow=65536, ncol=65536 {\n", 4},
           Case{"uint8 Matrix: nrow=2, ncol=2 {\n Row[0]: 1 2\n", 9},
           Case{"double Matrix: nrow=1\n", 9},
           Case{"", 9},
           Case{"int32 Matrix: nrow=1, ncol=1 {\n", 5},
       }) {
    SCOPED_TRACE(c.text);
    MemFile in(c.text);
    _univ_mat m{};
    EXPECT_EQ(matuniv_parse(in.get(), nullptr, &m), c.code);
    EXPECT_EQ(m.data, nullptr);
    if (c.code == 5) {
      EXPECT_EQ(std::fgetc(in.get()), 'i');  // left at the word
    }
  }
}

TEST(DelimitedForm, WritingAndReading) {
  Matrix m(1, 3, MUTIL_UINT8, std::vector<uint8_t>{7, 8, 9});
  MemFile out;
  ASSERT_EQ(matuniv_write_ascii(out.get(), &m.m, nullptr, 70, nullptr), 0);
  EXPECT_EQ(out.text(), "7 8 9\n");
  MemFile narrow;
  ASSERT_EQ(matuniv_write_ascii(narrow.get(), &m.m, nullptr, 3, nullptr), 0);
  EXPECT_EQ(narrow.text(), "\n7 \n8 \n9\n");
  Matrix d(1, 2, MUTIL_DOUBLE, std::vector<double>{1.5, -2});
  MemFile dout;
  ASSERT_EQ(matuniv_write_ascii(dout.get(), &d.m, ", ", 80, nullptr), 0);
  EXPECT_EQ(dout.text(), "       1.5,         -2\n");

  Matrix r(2, 2, MUTIL_SINT32);
  MemFile in("1,2 # a remark\n3,4");
  ASSERT_EQ(matuniv_read_ascii(in.get(), ',', '#', nullptr, &r.m), 0);
  EXPECT_EQ(r.values<int32_t>(), (std::vector<int32_t>{1, 2, 3, 4}));

  struct Case {
    int type;
    const char* text;
  };
  for (const Case& c : {Case{MUTIL_UINT8, "256"}, Case{MUTIL_SINT16, "-32768"},
                        Case{MUTIL_SINT32, "-2147483648"}, Case{MUTIL_UINT16, "65536"},
                        Case{MUTIL_UINT32, "4294967296"}, Case{MUTIL_UINT16, "-1"},
                        Case{MUTIL_DOUBLE, "x"}, Case{MUTIL_FLOAT, ""}}) {
    SCOPED_TRACE(c.text);
    Matrix one(1, 1, c.type);
    MemFile t(c.text);
    EXPECT_EQ(matuniv_read_ascii(t.get(), ' ', '#', nullptr, &one.m), MUTIL_ERR_IO);
  }
}

TEST(RawForm, ByteOrdersOffsetsAndShortFiles) {
  Matrix u16(1, 1, MUTIL_UINT16, std::vector<uint16_t>{0x0102});
  MemFile be, le;
  ASSERT_EQ(matuniv_write_raw(be.get(), &u16.m, 1, nullptr), 0);
  ASSERT_EQ(matuniv_write_raw(le.get(), &u16.m, 0, nullptr), 0);
  EXPECT_EQ(be.text(), std::string("\x01\x02", 2));
  EXPECT_EQ(le.text(), std::string("\x02\x01", 2));
  Matrix one(1, 1, MUTIL_DOUBLE, std::vector<double>{1.0});
  MemFile d;
  ASSERT_EQ(matuniv_write_raw(d.get(), &one.m, 1, nullptr), 0);
  EXPECT_EQ(d.text(), std::string("\x3F\xF0\0\0\0\0\0\0", 8));

  const std::string file = std::string(16, 'h') + std::string("\x01\x00\x02\x00\x03\x00\x04\x00", 8);
  Matrix m(2, 2, MUTIL_UINT16);
  MemFile in(file);
  ASSERT_EQ(matuniv_read_raw(in.get(), 16, 0, nullptr, &m.m), 0);
  EXPECT_EQ(m.values<uint16_t>(), (std::vector<uint16_t>{1, 2, 3, 4}));
  MemFile again(file);
  EXPECT_EQ(matuniv_read_raw(again.get(), -1, 0, nullptr, &m.m), MUTIL_ERR_ILLEGAL_VALUE);
  MemFile shorter(file.substr(0, 23));
  EXPECT_EQ(matuniv_read_raw(shorter.get(), 16, 0, nullptr, &m.m), MUTIL_ERR_IO);
  Matrix c(1, 1, MUTIL_DCOMPLEX);
  EXPECT_EQ(matuniv_write_raw(d.get(), &c.m, 0, nullptr), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(matuniv_print(d.get(), &c.m, nullptr, 0, nullptr), MUTIL_ERR_ILLEGAL_TYPE);

  StopContext stop;
  MemFile third(file);
  Matrix kept(2, 2, MUTIL_UINT16, std::vector<uint16_t>{9, 9, 9, 9});
  EXPECT_EQ(matuniv_read_raw(third.get(), 16, 0, &stop.ctx, &kept.m), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(kept.values<uint16_t>(), (std::vector<uint16_t>{9, 9, 9, 9}));  // untouched
}

// A regular file (a deleted temporary) holding the bytes, read from its start.
struct RegularFile {
  std::FILE* f = std::tmpfile();
  explicit RegularFile(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
  }
  ~RegularFile() { std::fclose(f); }
};

// Regular files are read straight into the matrix: the same values, and on every refusal the
// matrix as it was.
TEST(RawForm, RegularFilesReadStraightIntoTheMatrixAllOrNothing) {
  const std::string header(16, 'h');
  const std::string body("\x01\x00\x02\x00\x03\x00\x04\x00", 8);
  {
    RegularFile in(header + body);
    Matrix m(2, 2, MUTIL_UINT16);
    ASSERT_EQ(matuniv_read_raw(in.f, 16, 0, nullptr, &m.m), 0);
    EXPECT_EQ(m.values<uint16_t>(), (std::vector<uint16_t>{1, 2, 3, 4}));
  }
  {
    RegularFile in(header + body);
    Matrix m(2, 2, MUTIL_UINT16);
    ASSERT_EQ(matuniv_read_raw(in.f, 16, 1, nullptr, &m.m), 0);
    EXPECT_EQ(m.values<uint16_t>(), (std::vector<uint16_t>{0x100, 0x200, 0x300, 0x400}));
  }
  {
    RegularFile in(std::string("\x3F\xF0\0\0\0\0\0\0\xC0\0\0\0\0\0\0\0", 16));
    Matrix m(1, 2, MUTIL_DOUBLE);
    ASSERT_EQ(matuniv_read_raw(in.f, 0, 1, nullptr, &m.m), 0);
    EXPECT_EQ(m.values<double>(), (std::vector<double>{1.0, -2.0}));
  }
  const struct {
    const char* what;
    std::string bytes;
    int32_t offset;
    bool stop;
    _mutil_errcode code;
  } refusals[] = {
      {"one byte short", header + body.substr(0, 7), 16, false, MUTIL_ERR_IO},
      {"offset past the end", header + body, 40, false, MUTIL_ERR_IO},
      {"interrupted", header + body, 16, true, MUTIL_ERR_INTERRUPT},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.what);
    RegularFile in(c.bytes);
    StopContext stop;
    Matrix kept(2, 2, MUTIL_UINT16, std::vector<uint16_t>{9, 9, 9, 9});
    EXPECT_EQ(matuniv_read_raw(in.f, c.offset, 0, c.stop ? &stop.ctx : nullptr, &kept.m), c.code);
    EXPECT_EQ(kept.values<uint16_t>(), (std::vector<uint16_t>{9, 9, 9, 9}));
  }
}

}  // namespace
