// Reading and writing data files through the filters, against numpy, pandas and scipy making
// and reading the same files; the data range; and the failures each leave as a message.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "file_test_support.h"
#include "fileio/file_filter.h"
#include "fileio/file_messages.h"
#include "fileio/file_components.h"
#include "fileio/file_pages.h"
#include "fileio/xls_workbook.h"
#include "lwfc/text_cells.h"
#include "testsupport/scoped_home.h"

namespace {

using fileio::CFileFilterRead;
using fileio::CFileFilterWrite;

class DataFileTransfer : public ::testing::Test {
 protected:
  CFileFilterRead reader(const std::string& name, uint32_t type, const std::string& range = {}) {
    CFileFilterRead f;
    f.document_path = dir.path();
    f.file_name = name;
    f.format_type = type;
    f.data_range = range;
    f.decimal_comma = false;
    return f;
  }
  CFileFilterWrite writer(const std::string& name, uint32_t type, const std::string& range = {}) {
    CFileFilterWrite f;
    f.document_path = dir.path();
    f.file_name = name;
    f.format_type = type;
    f.data_range = range;
    f.decimal_comma = false;
    return f;
  }
  // A value of `rows` x `columns` with the cells row + 10 * column + 0.125 (imaginary parts
  // -row when complex).
  static void make_value(CLWDataValue& v, int32_t rows, int32_t columns, bool complex = false) {
    CLWDataFactory factory;
    ASSERT_TRUE(factory.Init());
    ASSERT_TRUE(complex ? factory.CreateComplexMatrix(&v, rows, columns) : factory.CreateRealMatrix(&v, rows, columns));
    double* re = v.Lock();
    for (int32_t c = 0; c < columns; ++c)
      for (int32_t r = 0; r < rows; ++r) re[c * rows + r] = r + 10 * c + 0.125;
    v.Unlock();
    if (complex) {
      double* im = v.LockImaginary();
      for (int32_t c = 0; c < columns; ++c)
        for (int32_t r = 0; r < rows; ++r) im[c * rows + r] = -r;
      v.UnlockImaginary();
    }
  }
  static std::vector<double> plane(CLWDataValue& v, bool imaginary = false) {
    const size_t n = static_cast<size_t>(v.Rows()) * static_cast<size_t>(v.Columns());
    double* p = imaginary ? v.LockImaginary() : v.Lock();
    std::vector<double> out(p, p + n);
    imaginary ? v.UnlockImaginary() : v.Unlock();
    return out;
  }
  static std::string text_at(CLWDataValue& v, int32_t r, int32_t c) {
    double* p = v.Lock();
    std::string text;
    const bool is_text = lwfc::text_of(p[c * v.Rows() + r], text);
    v.Unlock();
    return is_text ? text : "<number>";
  }
  // Doubles numpy stored with tofile (row-major) as a column-major plane.
  std::vector<double> numpy_raw(const std::string& name, int32_t rows, int32_t columns) {
    std::ifstream in(dir.file(name), std::ios::binary);
    std::vector<double> row_major(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    in.read(reinterpret_cast<char*>(row_major.data()), static_cast<std::streamsize>(row_major.size() * sizeof(double)));
    EXPECT_TRUE(in.good()) << name;
    std::vector<double> out(row_major.size());
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < columns; ++c) out[c * rows + r] = row_major[r * columns + c];
    return out;
  }
  std::string error_of(const fileio::CFileFilter& f) {
    std::string text;
    f.GetErrorText(text);
    return text;
  }

  ts::testing::ScopedHome home{TS_BUILD_HOME};
  fileio_test::TempFolder dir;
};

TEST_F(DataFileTransfer, ReadsTheTextFilesNumpyWrites) {
  ASSERT_EQ(dir.python(R"(
import sys, numpy as np
d = sys.argv[1]
a = np.random.default_rng(7).normal(size=(6, 4)) * 10.0 ** np.arange(-3, 3)[:, None]
a[2, 1] = -0.0
np.savetxt(d + '/blank.txt', a)
np.savetxt(d + '/tabs.dat', a, delimiter='\t', fmt='%.17g')
np.savetxt(d + '/comma.csv', a, delimiter=',', fmt='%.17g')
np.savetxt(d + '/blank.prn', a, fmt='%.17g')
a.tofile(d + '/want.bin')
)"), 0);
  const std::vector<double> want = numpy_raw("want.bin", 6, 4);
  struct Case {
    const char* name;
    uint32_t type;
  } const cases[] = {{"blank.txt", 1}, {"tabs.dat", 19}, {"comma.csv", 21}, {"blank.prn", 20}, {"comma.csv", 1}};
  for (const Case& c : cases) {
    CFileFilterRead f = reader(c.name, c.type);
    CLWDataValue v;
    ASSERT_TRUE(f.Read(v)) << c.name << ": " << error_of(f);
    ASSERT_EQ(v.Rows(), 6) << c.name;
    ASSERT_EQ(v.Columns(), 4) << c.name;
    EXPECT_FALSE(v.IsComplex());
    EXPECT_EQ(plane(v), want) << c.name;
    // The relative name the component keeps is put back after the read.
    EXPECT_EQ(f.file_name, c.name);
  }
}

TEST_F(DataFileTransfer, ReadsPandasCsvWithTextCellsAndARange) {
  ASSERT_EQ(dir.python(R"(
import sys, pandas as pd
d = sys.argv[1]
df = pd.DataFrame({'name': ['alpha', 'b, c', 'say "hi"'], 'x': [1.5, -2.25, 1e-7], 'n': [3, 4, 5]})
df.to_csv(d + '/table.csv', index=False)
)"), 0);
  CFileFilterRead f = reader("table.csv", 21);
  CLWDataValue v;
  ASSERT_TRUE(f.Read(v)) << error_of(f);
  ASSERT_EQ(v.Rows(), 4);
  ASSERT_EQ(v.Columns(), 3);
  EXPECT_EQ(text_at(v, 0, 0), "name");
  EXPECT_EQ(text_at(v, 0, 1), "x");
  EXPECT_EQ(text_at(v, 1, 0), "alpha");
  EXPECT_EQ(text_at(v, 2, 0), "b, c");
  EXPECT_EQ(text_at(v, 3, 0), "say \"hi\"");
  EXPECT_EQ(text_at(v, 2, 1), "<number>");

  // Rows 2 to 4 and columns B to C: the numbers only.
  CFileFilterRead ranged = reader("table.csv", 21, "B2:C4");
  CLWDataValue r;
  ASSERT_TRUE(ranged.Read(r)) << error_of(ranged);
  ASSERT_EQ(r.Rows(), 3);
  ASSERT_EQ(r.Columns(), 2);
  EXPECT_EQ(plane(r), (std::vector<double>{1.5, -2.25, 1e-7, 3, 4, 5}));
}

TEST_F(DataFileTransfer, WritesFilesNumpyAndPandasRead) {
  CLWDataValue v;
  make_value(v, 5, 3);
  ASSERT_TRUE(v.SetString(4, 2, "last, cell"));
  struct Case {
    const char* name;
    uint32_t type;
    bool decimal_comma;
  } const cases[] = {{"out.csv", 21, false}, {"out.prn", 20, false}, {"out.dat", 19, false},
                     {"out.txt", 1, false},  {"comma.csv", 21, true}};
  for (const Case& c : cases) {
    CFileFilterWrite f = writer(c.name, c.type);
    f.decimal_comma = c.decimal_comma;
    ASSERT_TRUE(f.Write(v)) << c.name << ": " << error_of(f);
  }
  EXPECT_EQ(dir.python(R"(
import sys, numpy as np, pandas as pd
d = sys.argv[1]
want = np.array([[r + 10 * c + 0.125 for c in range(3)] for r in range(5)])
for name, sep, dec in [('out.csv', ',', '.'), ('out.prn', r'\s+', '.'), ('out.dat', '\t', '.'),
                       ('out.txt', '\t', '.'), ('comma.csv', ';', ',')]:
    df = pd.read_csv(d + '/' + name, sep=sep, decimal=dec, header=None)
    assert df.shape == (5, 3), (name, df.shape)
    assert df.iloc[4, 2] == 'last, cell', (name, df.iloc[4, 2])
    # A column holding a text keeps its numbers as texts.
    number = lambda s: float(str(s).replace(dec, '.'))
    got = df.iloc[:4, :].applymap(number).to_numpy()
    assert np.allclose(got, want[:4], rtol=1e-14, atol=0), (name, got)
    assert np.allclose(df.iloc[4, :2].map(number).to_numpy(), want[4, :2], rtol=1e-14), name
a = np.loadtxt(d + '/out.csv', delimiter=',', max_rows=4)
assert np.allclose(a, want[:4], rtol=1e-14)
)"), 0);
}

TEST_F(DataFileTransfer, MatFilesBothWaysWithScipy) {
  ASSERT_EQ(dir.python(R"(
import sys, numpy as np, scipy.io as sio
d = sys.argv[1]
a = np.arange(20.0).reshape(5, 4) + 1j * np.eye(5, 4)
sio.savemat(d + '/theirs.mat', {'a': a}, format='4')
)"), 0);
  CFileFilterRead f = reader("theirs.mat", 2, "2:3");
  CLWDataValue v;
  ASSERT_TRUE(f.Read(v)) << error_of(f);
  ASSERT_EQ(v.Rows(), 2);
  ASSERT_EQ(v.Columns(), 4);
  ASSERT_TRUE(v.IsComplex());
  EXPECT_EQ(plane(v), (std::vector<double>{4, 8, 5, 9, 6, 10, 7, 11}));
  EXPECT_EQ(plane(v, true), (std::vector<double>{0, 0, 1, 0, 0, 1, 0, 0}));

  CLWDataValue out;
  make_value(out, 3, 4, true);
  CFileFilterWrite w = writer("ours.mat", 2, "C1");
  ASSERT_TRUE(w.Write(out)) << error_of(w);
  EXPECT_EQ(dir.python(R"(
import sys, numpy as np, scipy.io as sio
d = sys.argv[1]
m = sio.loadmat(d + '/ours.mat')
a = m['ours']
want = np.array([[r + 10 * c + 0.125 - 1j * r for c in (2, 3)] for r in range(3)])
assert a.shape == (3, 2) and np.array_equal(a, want), a
)"), 0);
}

TEST_F(DataFileTransfer, ReadsWorkbooksXlwtWrites) {
  ASSERT_EQ(dir.python(R"(
import sys, datetime, xlwt
d = sys.argv[1]
book = xlwt.Workbook()
first = book.add_sheet('Sheet1')
for r in range(3):
    for c in range(2):
        first.write(r, c, r * 10 + c + 0.5)
data = book.add_sheet('Data')
data.write(0, 0, 'name')
data.write(0, 1, 'value')
data.write(1, 0, '"abc"')
data.write(1, 1, '1+2i')
data.write(2, 0, 'plain')
data.write(2, 1, 7)
data.write(3, 1, '3/4')
book.save(d + '/book.xls')
)"), 0);
  // No sheet named: the first sheet.
  CFileFilterRead first = reader("book.xls", 3);
  CLWDataValue v;
  ASSERT_TRUE(first.Read(v)) << error_of(first);
  ASSERT_EQ(v.Rows(), 3);
  ASSERT_EQ(v.Columns(), 2);
  EXPECT_EQ(plane(v), (std::vector<double>{0.5, 10.5, 20.5, 1.5, 11.5, 21.5}));

  CFileFilterRead named = reader("book.xls", 3, "Data!A2:B4");
  CLWDataValue d;
  ASSERT_TRUE(named.Read(d)) << error_of(named);
  ASSERT_EQ(d.Rows(), 3);
  ASSERT_EQ(d.Columns(), 2);
  ASSERT_TRUE(d.IsComplex());
  EXPECT_EQ(text_at(d, 0, 0), "abc");
  EXPECT_EQ(text_at(d, 1, 0), "plain");
  EXPECT_EQ(plane(d)[3], 1);
  EXPECT_EQ(plane(d, true)[3], 2);
  EXPECT_EQ(plane(d)[4], 7);
  EXPECT_EQ(plane(d)[5], 0.75);
  EXPECT_EQ(plane(d)[2], 0);  // an empty cell

  // A sheet name no sheet has: the first sheet.
  CFileFilterRead unknown = reader("book.xls", 3, "Nope!B2");
  CLWDataValue u;
  ASSERT_TRUE(unknown.Read(u)) << error_of(unknown);
  EXPECT_EQ(plane(u), (std::vector<double>{11.5, 21.5}));

  std::vector<std::string> names;
  std::string problem;
  ASSERT_TRUE(fileio::xls_sheet_names(dir.file("book.xls"), names, problem)) << problem;
  EXPECT_EQ(names, (std::vector<std::string>{"Sheet1", "Data"}));

  // The spreadsheet range page lists the sheets of the page filter's workbook.
  fileio::set_page_filter(std::make_unique<CFileFilterRead>(reader("book.xls", 3, "B2")));
  fileio::SpreadsheetRangePage page;
  page.OnCreate();
  ASSERT_TRUE(page.load_workbook());
  EXPECT_EQ(page.sheet_list(), (std::vector<std::string>{"", "Sheet1", "Data"}));
  page.select_sheet(2);
  EXPECT_EQ(fileio::page_filter()->data_range, "Data!B2");
  fileio::set_page_filter(nullptr);

  // Not a workbook; and workbooks are not written here.
  dir.write("fake.xls", "1,2\n");
  CFileFilterRead fake = reader("fake.xls", 3);
  CLWDataValue f;
  EXPECT_FALSE(fake.Read(f));
  EXPECT_EQ(fake.error_id, fileio::kMsgCannotOpen);
  EXPECT_NE(error_of(fake).find("not a spreadsheet workbook"), std::string::npos) << error_of(fake);
  CFileFilterWrite out = writer("out.xls", 3);
  EXPECT_FALSE(out.Write(v));
  EXPECT_EQ(out.error_id, fileio::kMsgNoLibrary);
}

TEST_F(DataFileTransfer, RangesOutsideTheDataAreRefused) {
  CLWDataValue v;
  make_value(v, 5, 4);
  struct Case {
    const char* range;
    int error;
  } const cases[] = {{"A6", fileio::kMsgRowRange}, {"A3:B2", fileio::kMsgRowRange},
                     {"E1", fileio::kMsgColumnRange}, {"C1:B5", fileio::kMsgColumnRange}};
  for (const Case& c : cases) {
    CFileFilterWrite w = writer("r.mat", 2, c.range);
    EXPECT_FALSE(w.Write(v)) << c.range;
    EXPECT_EQ(w.error_id, c.error) << c.range;
  }
  CFileFilterWrite all = writer("r.mat", 2);
  ASSERT_TRUE(all.Write(v));
  for (const Case& c : cases) {
    CFileFilterRead r = reader("r.mat", 2, c.range);
    CLWDataValue got;
    EXPECT_FALSE(r.Read(got)) << c.range;
    EXPECT_EQ(r.error_id, c.error) << c.range;
    EXPECT_FALSE(got.IsValid());
  }
  // An end beyond the data is cut to it.
  CFileFilterRead cut = reader("r.mat", 2, "B4:D99");
  CLWDataValue got;
  ASSERT_TRUE(cut.Read(got)) << error_of(cut);
  EXPECT_EQ(got.Rows(), 2);
  EXPECT_EQ(got.Columns(), 3);
}

TEST_F(DataFileTransfer, FailuresLeaveAClearMessage) {
  dir.write("empty.csv", "\n\n");
  dir.write("binary.csv", std::string("1,2\n\0\0\x7f" "ELF", 10));
  dir.write("short.mat", std::string("\0\0\0\0\2\0\0\0", 8));
  struct Case {
    const char* name;
    uint32_t type;
    int error;
    const char* shown;
  } const cases[] = {
      {"missing.csv", 21, fileio::kMsgCannotOpen, "No such file or directory"},
      {"empty.csv", 21, fileio::kMsgNoData, "has no rows or no columns"},
      {"binary.csv", 21, fileio::kMsgReadFailed, "is damaged"},
      {"short.mat", 2, fileio::kMsgCannotOpen, "not a level-4 MAT file"},
      {".", 21, fileio::kMsgCannotOpen, "not a regular file"},
      {"x.dbf", 6, fileio::kMsgNoLibrary, "conversion library that is not installed"},
      {"x.csv", 40, fileio::kMsgUnsupportedFormat, "Unknown Format"},
      {"", 21, fileio::kMsgNoFileName, "No data file"},
  };
  for (const Case& c : cases) {
    CFileFilterRead f = reader(c.name, c.type);
    CLWDataValue v;
    EXPECT_FALSE(f.Read(v)) << c.name;
    EXPECT_EQ(f.error_id, c.error) << c.name;
    EXPECT_NE(error_of(f).find(c.shown), std::string::npos) << error_of(f);
    EXPECT_FALSE(v.IsValid()) << c.name;
  }
  CLWDataValue v;
  make_value(v, 2, 2);
  CFileFilterWrite unwritable = writer("/proc/no/such/folder/x.csv", 21);
  EXPECT_FALSE(unwritable.Write(v));
  EXPECT_EQ(unwritable.error_id, fileio::kMsgCannotCreate);
  CFileFilterWrite nothing = writer("none.csv", 21);
  CLWDataValue empty;
  EXPECT_FALSE(nothing.Write(empty));
  EXPECT_EQ(nothing.error_id, fileio::kMsgNoData);
}

}  // namespace
