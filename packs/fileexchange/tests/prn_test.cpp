// READPRN, WRITEPRN and APPENDPRN over files in a temporary folder.
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "testsupport/skip.h"
#include "fileexchange_fixture.h"
#include "prn_format.h"
#include "values/embedded.h"

namespace fileexchange_test {
namespace {

using namespace fileexchange;

class Prn : public FileExchange {
 protected:
  Anyval* read(const char* name) { return READPRN_entry(&ctx_, s(name), cwd()); }
  Anyval* write(const char* name, Anyval* v, double precision = 6, double width = 8) {
    return WRITEPRN_entry(&ctx_, s(name), v, number(precision), number(width), cwd());
  }
  Anyval* append(const char* name, Anyval* v, double precision = 6, double width = 8) {
    return APPENDPRN_entry(&ctx_, s(name), v, number(precision), number(width), cwd());
  }
};

TEST_F(Prn, FreeFormTextsRead) {
  struct Case {
    const char* text;
    int rows, cols;
    std::vector<double> values;
  } cases[] = {
      {"1 2 3\n4, 5; 6\n", 2, 3, {1, 2, 3, 4, 5, 6}},
      {"a b c\n1 2 3\n4, 5; 6\n", 2, 3, {1, 2, 3, 4, 5, 6}},
      {"1 2 // three\n3 4\n", 2, 2, {1, 2, 3, 4}},
      {"1/2\n3/4", 2, 2, {1, 2, 3, 4}},
      {"12kg 3m\r\n\r\n4s 5\r\n", 2, 2, {12, 3, 4, 5}},
      {"// only a heading\n\n  7 8\n", 1, 2, {7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    put("d.prn", c.text);
    const aMatrix* m = as_matrix(read("d.prn"));
    ASSERT_NE(m, nullptr) << error_of(read("d.prn"));
    EXPECT_EQ(m->rows(), c.rows);
    EXPECT_EQ(m->cols(), c.cols);
    EXPECT_EQ(rows_of(m), c.values);
    EXPECT_EQ(m->data.ivp, nullptr);
  }
}

// Handed over in pieces of any size, a text reads as it reads whole: runs of whole lines for
// the free form (a line longer than a piece included), everything else whole.
TEST_F(Prn, TextsReadInPiecesAsWhole) {
  const std::string long_line = [] {
    std::string line;
    for (int k = 0; k < 40; ++k) line += std::to_string(k * 0.125) + " ";
    return line + "\n";
  }();
  const std::string texts[] = {
      "1 2 3\n4, 5; 6\n",
      "a b c\n1 2 3\n4, 5; 6",
      "1 2 // three\n3 4\n\n\n// end\n",
      "12kg 3m\r\n\r\n4s 5\r\n",
      "1 2\n3 4 5\n6 7\n",  // a row of another length
      "1 2\n3\n",
      "",
      "\n\n  // nothing\n",
      "7",
      ".MATRIX 0 0 1 2\n1 2\n",
      "\n// heading\n.MATRIX 0 1 1 1\n1, 2\n",
      long_line + long_line + long_line,
  };
  for (const std::string& text : texts)
    for (size_t piece : {1, 2, 3, 7, 64, 4096}) {
      SCOPED_TRACE("piece " + std::to_string(piece) + " text " + text);
      size_t at = 0;
      const PrnRead pieces = read_prn_pieces(
          ctx_.gc,
          [&](char* buffer, size_t size) -> int64_t {
            const size_t n = std::min(size, text.size() - at);
            std::memcpy(buffer, text.data() + at, n);
            at += n;
            return static_cast<int64_t>(n);
          },
          text.size(), piece);
      const PrnRead whole = read_prn_text(ctx_.gc, text);
      EXPECT_STREQ(pieces.error, whole.error);
      EXPECT_EQ(pieces.argno, whole.argno);
      ASSERT_EQ(pieces.matrix == nullptr, whole.matrix == nullptr);
      if (whole.matrix == nullptr) continue;
      EXPECT_EQ(pieces.matrix->rows(), whole.matrix->rows());
      EXPECT_EQ(pieces.matrix->cols(), whole.matrix->cols());
      EXPECT_EQ(rows_of(pieces.matrix), rows_of(whole.matrix));
      if (whole.matrix->data.ivp != nullptr) {
        EXPECT_EQ(rows_of(pieces.matrix, true), rows_of(whole.matrix, true));
      }
    }
}

TEST_F(Prn, AReadErrorInPiecesIsReported) {
  int calls = 0;
  const PrnRead r = read_prn_pieces(
      ctx_.gc,
      [&](char* buffer, size_t size) -> int64_t {
        if (++calls > 2) return -1;
        std::memset(buffer, '1', size);
        buffer[size - 1] = '\n';
        return static_cast<int64_t>(size);
      },
      0, 8);
  EXPECT_EQ(r.matrix, nullptr);
  EXPECT_STREQ(r.error, "unable to open file");
}

TEST_F(Prn, UnreadableTextsAndMissingFiles) {
  struct Case {
    const char* text;
    ErrorInfo error;
  } cases[] = {
      {"// nothing\n// at all\n", {"UnexpectedEOFinPRNfile", 1, 0}},
      {"", {"UnexpectedEOFinPRNfile", 1, 0}},
      {"7", {"can't understand data file", 1, 0}},
      {"1 2 3\n4 5\n", {"can't understand data file", 0, 0}},
      {"words only\nhere\n", {"can't understand data file", 0, 0}},
      {".MATRIX 0 0 2\n1 2", {"can't understand data file", 1, 0}},
      {".MATRIX 0 0 -1 2\n", {"can't understand data file", 1, 0}},
      {".MATRIX 0 0 1000000 1000000\n1", {"can't understand data file", 1, 0}},
      {".MATRIX 0 0 1 2\n1 {1,0,1,1}\n.MATRIX 2 0 1 1\n5", {"can't understand data file", 1, 0}},
      {".MATRIX 0 0 1 1\n\"\"", {"can't understand data file", 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    put("d.prn", c.text);
    EXPECT_EQ(error_of(read("d.prn")), c.error);
  }
  EXPECT_EQ(error_of(read("missing.prn")), (ErrorInfo{"unable to open file", 1, 0}));
  EXPECT_EQ(error_of(READPRN_entry(&ctx_, number(1), cwd())), (ErrorInfo{"must be string", 1, 0}));
}

TEST_F(Prn, NumpyFilesWithHeadingsAndComments) {
  for (const char* name : {"numpy_savetxt.prn", "numpy_savetxt_csv.prn"}) {
    SCOPED_TRACE(name);
    copy_fixture(name);
    const aMatrix* m = as_matrix(read(name));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(rows_of(m), (std::vector<double>{1.5, -2.25, 3e-5, 4, 5.125, -6e10, 7, 8, 9}));
  }
  copy_fixture("numpy_heading.prn");
  EXPECT_EQ(rows_of(as_matrix(read("numpy_heading.prn"))), (std::vector<double>{1, 2, 3, 4.5}));
}

TEST_F(Prn, NotANumberReadsAsTheDefaultQuietNaN) {
  put("d.prn", "nan(123) 1\n-nan 2\n");
  const aMatrix* m = as_matrix(read("d.prn"));
  ASSERT_NE(m, nullptr);
  for (double x : rows_of(m)) EXPECT_FALSE(is_embedded(x));
  EXPECT_TRUE(std::isnan(m->data.rvp[0]));
}

// Every form of number reads as strtod reads it, bit for bit: the plain decimals that take
// the quick path and the forms left to strtod.
TEST_F(Prn, NumbersReadAsStrtodReadsThem) {
  const char* forms[] = {"0.1", "-12.5e3", "1.", "-.5", "+5", "0x10", "-0x1p-2", "1e400", "-1e400",
                         "1e-400", "4.9e-324", "2.2250738585072011e-308",
                         "0.1000000000000000055511151231257827", "123456789012345678901234567890",
                         "-0", "inf", "-Infinity", "1e", "12x", "7.5e+2kg"};
  for (const char* form : forms) {
    SCOPED_TRACE(form);
    put("n.prn", std::string(form) + "\n");
    const aMatrix* m = as_matrix(read("n.prn"));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->rows() * m->cols(), 1);
    const double expected = std::strtod(form, nullptr);
    EXPECT_EQ(std::memcmp(&m->data.rvp[0], &expected, sizeof expected), 0)
        << m->data.rvp[0] << " against " << expected;
  }
}

TEST_F(Prn, WrittenFreeFormHasFixedFieldsAndReadsBack) {
  Anyval* m = matrix(2, 2, {1.23456, -2, 30000, 0.5});
  EXPECT_EQ(write("out.prn", m, 4, 8), m);
  EXPECT_EQ(get("out.prn"), "   1.235      -2\n  3e+004     0.5\n");
  EXPECT_EQ(rows_of(as_matrix(read("out.prn"))), (std::vector<double>{1.235, -2, 30000, 0.5}));
  // A name without a period gets the extension.
  write("noext", m);
  EXPECT_TRUE(std::filesystem::exists(path("noext.prn")));
  // A scalar is one line, its imaginary part after the real one.
  write("z.prn", number(1.5, -2));
  EXPECT_EQ(get("z.prn"), "     1.5      -2\n");
}

TEST_F(Prn, ComplexAndNestedMatricesTakeTheBlockFormAndComeBack) {
  Anyval* z = matrix(2, 2, {1, 2, 3, 4}, {0.5, 0, -1, 0});
  write("c.prn", z, 6, 4);
  const std::string text = get("c.prn");
  EXPECT_EQ(text.rfind("// Datafile written by Tessary\n// ", 0), 0u);
  EXPECT_NE(text.find("\n.MATRIX 0 1 2 2\n"), std::string::npos);
  EXPECT_NE(text.find("   1,  0.5"), std::string::npos);
  const aMatrix* back = as_matrix(read("c.prn"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(rows_of(back), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(rows_of(back, true), (std::vector<double>{0.5, 0, -1, 0}));

  // A string and a nested real 2x2 matrix, the nested one holding a nested column itself.
  aMatrix* inner = ts::testing::matrix_from_rows(gc_, 2, 1, {7, 8});
  aMatrix* nested = ts::testing::matrix_from_rows(gc_, 2, 2, {1, 2, 3, 0});
  nested->data.rvp[1 + nested->_anr] = make_embedded(reinterpret_cast<sAnyval*>(inner));
  nested->_flags |= MATRIX_HAS_EMBEDDED;
  aMatrix* outer = ts::testing::matrix_from_rows(gc_, 1, 3, {0, 0, 9});
  outer->data.rvp[0] = make_embedded(ts::testing::str(gc_, "volts"));
  outer->data.rvp[outer->_anr] = make_embedded(reinterpret_cast<sAnyval*>(nested));
  outer->_flags |= MATRIX_HAS_EMBEDDED;
  write("n.prn", reinterpret_cast<Anyval*>(outer));
  const std::string n = get("n.prn");
  EXPECT_NE(n.find("\n.MATRIX 0 0 1 3\n \"volts\" {1,0,2,2}"), std::string::npos) << n;
  EXPECT_NE(n.find("\n.MATRIX 1 0 2 2\n"), std::string::npos);
  EXPECT_NE(n.find("\n.MATRIX 2 0 2 1\n"), std::string::npos);
  const aMatrix* r = as_matrix(read("n.prn"));
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(r->_flags & MATRIX_HAS_EMBEDDED);
  const sAnyval* s0 = embedded_value(r->data.rvp[0]);
  ASSERT_TRUE(s0 && s0->type == Str);
  EXPECT_STREQ(reinterpret_cast<const sString*>(s0)->data.val, "volts");
  const auto* m1 = reinterpret_cast<const aMatrix*>(embedded_value(r->data.rvp[r->_anr]));
  ASSERT_TRUE(m1 && m1->type == Mat);
  EXPECT_EQ(r->data.rvp[2 * r->_anr], 9);
  const auto* m2 = reinterpret_cast<const aMatrix*>(embedded_value(m1->data.rvp[1 + m1->_anr]));
  ASSERT_TRUE(m2 && m2->type == Mat);
  EXPECT_EQ(rows_of(m2), (std::vector<double>{7, 8}));
}

TEST_F(Prn, AStringWithADoubleQuoteIsRefusedAndTheFileKept) {
  put("q.prn", "1 2\n");
  aMatrix* outer = ts::testing::matrix_from_rows(gc_, 1, 1, {0});
  outer->data.rvp[0] = make_embedded(ts::testing::str(gc_, "say \"hi\""));
  outer->_flags |= MATRIX_HAS_EMBEDDED;
  EXPECT_EQ(error_of(write("q.prn", reinterpret_cast<Anyval*>(outer))), (ErrorInfo{"Unable to write to file", 0, 0}));
  EXPECT_EQ(get("q.prn"), "1 2\n");
  EXPECT_EQ(file_count(), 1u);
}

TEST_F(Prn, SettingsAreChecked) {
  Anyval* m = matrix(1, 1, {1});
  struct Case {
    double precision, width;
    const char* error;
  } cases[] = {
      {17, 8, "illegal PRNPRECISION"}, {0, 8, "illegal PRNPRECISION"}, {4, 2.5, "must be integer"},
      {4, 133, "illegal PRNCOLWIDTH"}, {4, 2e7, "illegal PRNCOLWIDTH"}, {16, 132, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.precision);
    Anyval* r = write("s.prn", m, c.precision, c.width);
    Anyval* a = append("s.prn", m, c.precision, c.width);
    if (c.error) {
      EXPECT_EQ(error_of(r), (ErrorInfo{c.error, 0, 0}));
      EXPECT_EQ(error_of(a), (ErrorInfo{c.error, 0, 0}));
    } else {
      EXPECT_EQ(r, m);
    }
  }
  EXPECT_EQ(error_of(WRITEPRN_entry(&ctx_, s("x"), s("text"), number(4), number(8), cwd())),
            (ErrorInfo{"must be array or scalar", 2, 0}));
  EXPECT_EQ(error_of(WRITEPRN_entry(&ctx_, s("x"), m, m, number(8), cwd())), (ErrorInfo{"non-scalar value", 3, 0}));
  EXPECT_EQ(error_of(APPENDPRN_entry(&ctx_, s("x"), number(1), number(4), number(8), cwd())),
            (ErrorInfo{"must be array", 2, 0}));
}

TEST_F(Prn, AppendAddsRows) {
  Anyval* first = matrix(1, 2, {1, 2});
  const aMatrix* r = as_matrix(append("a.prn", first));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(rows_of(as_matrix(read("a.prn"))), (std::vector<double>{1, 2}));
  r = as_matrix(append("a.prn", matrix(2, 2, {3, 4, 5, 6})));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(rows_of(r), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(rows_of(as_matrix(read("a.prn"))), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  // Complex rows turn the file into the block form.
  r = as_matrix(append("a.prn", matrix(1, 2, {7, 8}, {1, 0})));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(rows_of(as_matrix(read("a.prn")), true), (std::vector<double>{0, 0, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(file_count(), 1u);
}

TEST_F(Prn, AppendFailuresKeepTheFile) {
  struct Case {
    const char* text;
    ErrorInfo error;
  } cases[] = {
      {"1 2 3\n", {"array size mismatch", 0, 0}},
      {"", {"Unable to append to file", 0, 0}},
      {"// only words\n", {"Unable to append to file", 0, 0}},
      {"1 2\n3\n", {"Can't understand something in\nthis data file. If this file\ncame from a spreadsheet, make\n"
                    "sure you saved it as ASCII text only.", 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    put("k.prn", c.text);
    EXPECT_EQ(error_of(append("k.prn", matrix(1, 2, {1, 2}))), c.error);
    EXPECT_EQ(get("k.prn"), c.text);
  }
  EXPECT_EQ(file_count(), 1u);
}

TEST_F(Prn, NumpyReadsWhatWriteprnWrote) {
  if (::access("/usr/bin/python3", X_OK) != 0) TS_SKIP_WITHOUT("/usr/bin/python3");
  write("np.prn", matrix(2, 3, {1.5, -2, 3e-7, 4, 5, 6e12}), 8, 12);
  const std::string command = "/usr/bin/python3 -c \"import numpy as np; a = np.loadtxt('" + path("np.prn") +
                              "'); assert a.shape == (2, 3), a.shape; "
                              "assert np.allclose(a, [[1.5, -2, 3e-7], [4, 5, 6e12]]), a\" 2>&1";
  FILE* p = ::popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char out[512] = "";
  const size_t n = std::fread(out, 1, sizeof out - 1, p);
  out[n] = 0;
  const int status = ::pclose(p);
  if (std::string(out).find("No module named") != std::string::npos) TS_SKIP_WITHOUT("python3 with numpy");
  EXPECT_EQ(status, 0) << out;
}

}  // namespace
}  // namespace fileexchange_test
