// Level-4 MAT files: the bytes written, refusals, data objects in and out, and scipy.io as
// the independent reader and writer.
#include "matlink/mat_v4.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lwfc/text_cells.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "testsupport/scoped_home.h"
#include "testsupport/skip.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class MatV4 : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("matv4_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path path(const char* name) const { return dir_ / name; }

  Bytes write(const matlink::MatV4Matrix& m, const std::string& name) {
    std::FILE* f = std::fopen(path("w.mat").c_str(), "wb");
    EXPECT_TRUE(matlink::write_mat_v4(f, m, name));
    std::fclose(f);
    std::ifstream in(path("w.mat"), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  bool read(const Bytes& bytes, matlink::MatV4Matrix& m) {
    {
      std::ofstream out(path("r.mat"), std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
    std::FILE* f = std::fopen(path("r.mat").c_str(), "rb");
    const bool ok = matlink::read_mat_v4(f, m);
    std::fclose(f);
    return ok;
  }

  fs::path dir_;
};

void put32(Bytes& b, uint32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}
void put64(Bytes& b, double d) {
  const uint64_t v = std::bit_cast<uint64_t>(d);
  for (int k = 0; k < 8; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}
Bytes header(uint32_t type, uint32_t rows, uint32_t columns, uint32_t imag, uint32_t name) {
  Bytes b;
  for (uint32_t v : {type, rows, columns, imag, name}) put32(b, v);
  return b;
}

TEST_F(MatV4, WrittenBytesAndReadBack) {
  const matlink::MatV4Matrix m{2, 3, {1, 2, 3, 4, 5, 6}, {}};
  Bytes expected = header(0, 2, 3, 0, 2);
  expected.push_back('x');
  expected.push_back(0);
  for (double d : m.re) put64(expected, d);
  EXPECT_EQ(write(m, "x"), expected);
  EXPECT_EQ(expected.size(), 70u);
  matlink::MatV4Matrix back;
  ASSERT_TRUE(read(expected, back));
  EXPECT_EQ(back.rows, 2);
  EXPECT_EQ(back.columns, 3);
  EXPECT_EQ(back.re, m.re);
  EXPECT_TRUE(back.im.empty());

  const matlink::MatV4Matrix z{1, 1, {1.5}, {-2.5}};
  const Bytes zb = write(z, "z");
  EXPECT_EQ(zb.size(), 20u + 2 + 16);
  EXPECT_EQ(zb[12], 1);
  ASSERT_TRUE(read(zb, back));
  EXPECT_EQ(back.im, std::vector<double>{-2.5});
}

TEST_F(MatV4, RefusesWhatIsNotAFullDoubleMatrix) {
  auto with_data = [](Bytes b, const char* name, size_t doubles) {
    b.insert(b.end(), name, name + std::strlen(name) + 1);
    for (size_t k = 0; k < doubles; ++k) put64(b, 1.0);
    return b;
  };
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"short header", Bytes(12, 0)},
      {"empty matrix", with_data(header(0, 0, 0, 0, 2), "e", 0)},
      {"single precision", with_data(header(10, 1, 1, 0, 2), "s", 1)},
      {"text", with_data(header(1, 1, 1, 0, 2), "t", 1)},
      {"sparse", with_data(header(2, 1, 1, 0, 2), "p", 1)},
      {"big-endian", with_data(header(1000, 1, 1, 0, 2), "b", 1)},
      {"imaginary flag 2", with_data(header(0, 1, 1, 2, 2), "i", 2)},
      {"short data", with_data(header(0, 2, 2, 0, 2), "d", 3)},
      {"imaginary part short", with_data(header(0, 2, 1, 1, 2), "c", 3)},
      {"huge extents", with_data(header(0, 0x7FFFFFFF, 0x7FFFFFFF, 0, 2), "h", 1)},
      {"name past the file", with_data(header(0, 1, 1, 0, 0x7FFFFFF0), "n", 1)},
      {"name without NUL", [] {
         Bytes b = header(0, 1, 1, 0, 1);
         b.push_back('q');
         put64(b, 1.0);
         return b;
       }()},
  };
  for (const Case& c : cases) {
    matlink::MatV4Matrix m{1, 1, {42}, {}};
    EXPECT_FALSE(read(c.bytes, m)) << c.what;
    EXPECT_EQ(m.re, std::vector<double>{42}) << c.what;
  }
}

TEST_F(MatV4, DataObjectsInAndOut) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  ts::ComPtr<ILW2DData> sized;
  ASSERT_EQ(CoCreateInstance(CLSID_CComplexMatrix, nullptr, CLSCTX_INPROC_SERVER, ILW2DData::iid,
                             reinterpret_cast<void**>(&sized)),
            S_OK);
  ASSERT_EQ(sized->Create(2, 1), S_OK);
  ts::ComPtr<ILWDataType> data;
  sized.QueryInterface(data);
  double* plane = nullptr;
  ASSERT_EQ(data->Lock(&plane), S_OK);
  plane[0] = 3.0;
  data->Unlock();
  ts::ComPtr<ILWStringData> strings;
  sized.QueryInterface(strings);
  strings->SetString(1, 0, "text");  // no text in a MAT matrix: NaN
  std::FILE* f = std::fopen(path("o.mat").c_str(), "wb");
  ASSERT_TRUE(matlink::WriteMatV4(f, data.Get(), "v"));
  std::fclose(f);

  f = std::fopen(path("o.mat").c_str(), "rb");
  ts::ComPtr<ILWDataType> back;
  ASSERT_TRUE(matlink::ReadMatV4(f, &back));
  std::fclose(f);
  int32_t type = 0;
  back->GetType(&type);
  EXPECT_EQ(type, 3);
  ASSERT_EQ(back->Lock(&plane), S_OK);
  EXPECT_EQ(plane[0], 3.0);
  EXPECT_EQ(std::bit_cast<uint64_t>(plane[1]), 0x7FF8000000000000u);
  back->Unlock();
}

// scipy.io reads what the writer writes and writes what the reader reads.
TEST_F(MatV4, AgreesWithScipy) {
  if (std::system("/usr/bin/python3 -c 'import scipy.io' >/dev/null 2>&1") != 0)
    TS_SKIP_WITHOUT("python3 with scipy");
  const matlink::MatV4Matrix m{2, 3, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, -1}};
  std::FILE* f = std::fopen(path("ours.mat").c_str(), "wb");
  ASSERT_TRUE(matlink::write_mat_v4(f, m, "a"));
  std::fclose(f);
  const std::string script =
      "import sys, numpy as np, scipy.io as sio\n"
      "d = sys.argv[1]\n"
      "a = sio.loadmat(d + '/ours.mat')['a']\n"
      "want = np.array([[1, 3, 5], [2, 4, 6 - 1j]])\n"
      "assert a.shape == (2, 3) and np.array_equal(a, want), a\n"
      "sio.savemat(d + '/theirs.mat', {'b': np.array([[1.5, -2.0]]), }, format='4')\n";
  {
    std::ofstream py(path("check.py"));
    py << script;
  }
  const std::string command =
      "/usr/bin/python3 " + path("check.py").string() + " " + dir_.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  f = std::fopen(path("theirs.mat").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  matlink::MatV4Matrix back;
  ASSERT_TRUE(matlink::read_mat_v4(f, back));
  std::fclose(f);
  EXPECT_EQ(back.rows, 1);
  EXPECT_EQ(back.columns, 2);
  EXPECT_EQ(back.re, (std::vector<double>{1.5, -2.0}));
}

}  // namespace
