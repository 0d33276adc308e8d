// GETWAVINFO, READWAV and WRITEWAV over files made by independent tools and by the pack.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "testsupport/entry_fixture.h"
#include "testsupport/pack_table.h"
#include "testsupport/value_makers.h"
#include "values/identifier_tables.h"
#include "values/signatures.h"
#include "wavefiles/wavefiles.h"

namespace wavefiles_test {
namespace {

using namespace wavefiles;
using ts::testing::error_of;
using ts::testing::ErrorInfo;
using ts::testing::rows_of;

class Wave : public ts::testing::CollectorEntryTest {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/wavefiles_testXXXXXX";
    folder_ = ::mkdtemp(pattern);
    for (const auto& e : std::filesystem::directory_iterator(TS_TEST_DATA_DIR))
      std::filesystem::copy_file(e.path(), folder_ + "/" + e.path().filename().string());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  Anyval* s(const std::string& text) { return ts::testing::str(gc_, text.c_str()); }
  Anyval* cwd() { return s(folder_); }
  std::string get(const std::string& name) const {
    std::ifstream in(folder_ + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
  }
  Anyval* matrix(int rows, int cols, const std::vector<double>& re, const std::vector<double>& im = {}) {
    return reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, rows, cols, re, im));
  }
  static const aMatrix* as_matrix(const Anyval* v) {
    return v && v->type == Mat ? reinterpret_cast<const aMatrix*>(v) : nullptr;
  }
  Anyval* info(const std::string& name) { return GETWAVINFO_entry(&ctx_, s(name), cwd()); }
  Anyval* read(const std::string& name) { return READWAV_entry(&ctx_, s(name), cwd()); }
  Anyval* write(const std::string& name, double rate, double bits, Anyval* m) {
    return WRITEWAV_entry(&ctx_, s(name), number(rate), number(bits), m, cwd());
  }

  std::string folder_;
};

TEST_F(Wave, FilesOfOtherToolsRead) {
  struct Case {
    const char* file;
    std::vector<double> info;
    int cols;
    std::vector<double> samples;
  } cases[] = {
      {"wave_u8_mono.wav", {1, 8000, 8, 8000}, 1, {0, 128, 255}},
      {"wave_s16_stereo.wav", {2, 44100, 16, 4 * 44100}, 2, {-1, 1000, 32767, -32768}},
      {"scipy_s16_mono.wav", {1, 22050, 16, 44100}, 1, {-1, 0, 1, 12345}},
      {"scipy_u8_stereo.wav", {2, 11025, 8, 22050}, 2, {0, 255, 100, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const aMatrix* i = as_matrix(info(c.file));
    ASSERT_NE(i, nullptr) << error_of(info(c.file));
    EXPECT_EQ(rows_of(i), c.info);
    const aMatrix* m = as_matrix(read(c.file));
    ASSERT_NE(m, nullptr) << error_of(read(c.file));
    EXPECT_EQ(m->cols(), c.cols);
    EXPECT_EQ(rows_of(m), c.samples);
  }
}

std::string riff(const std::string& chunks) {
  const uint32_t size = static_cast<uint32_t>(chunks.size() + 4);
  return std::string("RIFF") + std::string(reinterpret_cast<const char*>(&size), 4) + "WAVE" + chunks;
}
std::string chunk(const char* id, const std::string& body, int32_t claimed = -1) {
  const uint32_t size = claimed < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(claimed);
  return std::string(id, 4) + std::string(reinterpret_cast<const char*>(&size), 4) + body;
}
std::string fmt(uint16_t tag, uint16_t channels, uint16_t bits) {
  const uint32_t rate = 8000;
  std::string b(16, '\0');
  std::memcpy(&b[0], &tag, 2);
  std::memcpy(&b[2], &channels, 2);
  std::memcpy(&b[4], &rate, 4);
  std::memcpy(&b[14], &bits, 2);
  return chunk("fmt ", b);
}

TEST_F(Wave, MalformedFilesAreRefusedWithTheirKey) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* info_error;
    const char* read_error;
  } cases[] = {
      {"text", "just some text, no sound at all", "NOTAWAVFILE", "NOTAWAVFILE"},
      {"no fmt", riff(chunk("data", "ab")), "NO_FMT_CHUNK", "NO_FMT_CHUNK"},
      {"short fmt", riff(chunk("fmt ", "abcd")), "ERROR_FMT_READ", "ERROR_FMT_READ"},
      {"fmt beyond the file", riff(chunk("fmt ", std::string(16, 1), 4000)), "ERROR_FMT_READ", "ERROR_FMT_READ"},
      {"no data", riff(fmt(1, 1, 8)), nullptr, "NO_DATA_CHUNK"},
      {"empty data", riff(fmt(1, 1, 8) + chunk("data", "")), nullptr, "NO_WAV_DATA"},
      {"data beyond the file", riff(fmt(1, 1, 8) + chunk("data", "ab", 100000)), nullptr, "BAD_INFO"},
      {"no channels", riff(fmt(1, 0, 8) + chunk("data", "ab")), nullptr, "BAD_INFO"},
      {"partial frame only", riff(fmt(1, 2, 16) + chunk("data", "ab")), nullptr, "NO_WAV_DATA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("x.wav", c.bytes);
    if (c.info_error) {
      EXPECT_EQ(error_of(info("x.wav")), (ErrorInfo{c.info_error, 0, 0}));
    } else {
      EXPECT_NE(as_matrix(info("x.wav")), nullptr);
    }
    EXPECT_EQ(error_of(read("x.wav")), (ErrorInfo{c.read_error, 0, 0}));
  }
  EXPECT_EQ(error_of(read("scipy_float.wav")), (ErrorInfo{"NOT_PCM", 0, 0}));
  EXPECT_EQ(error_of(read("wave_s24_mono.wav")), (ErrorInfo{"BAD_INFO", 0, 0}));
  EXPECT_EQ(error_of(read("missing.wav")), (ErrorInfo{"FILE_OPEN_ERROR", 0, 0}));
  EXPECT_EQ(error_of(READWAV_entry(&ctx_, number(1), cwd())), (ErrorInfo{"must be string", 1, 0}));
}

TEST_F(Wave, WrittenFilesMatchTheCheckedFileAndReadBack) {
  Anyval* m = matrix(2, 2, {1, -2, 300, -40000});
  EXPECT_EQ(real_of(write("w.wav", 8000, 16, m)), 0);
  EXPECT_EQ(get("w.wav"), get("writewav_s16_stereo.wav"));
  EXPECT_EQ(rows_of(as_matrix(read("w.wav"))), (std::vector<double>{1, -2, 300, -32768}));
  EXPECT_EQ(rows_of(as_matrix(info("w.wav"))), (std::vector<double>{2, 8000, 16, 32000}));
  // 12 bits write 16-bit samples under a format that says 12.
  write("b12.wav", 8000, 12, matrix(1, 1, {5}));
  EXPECT_EQ(rows_of(as_matrix(info("b12.wav"))), (std::vector<double>{1, 8000, 12, 16000}));
  EXPECT_EQ(rows_of(as_matrix(read("b12.wav"))), (std::vector<double>{5}));
}

TEST_F(Wave, SamplesSaturateToTheirRange) {
  write("s8.wav", 8000, 8, matrix(5, 1, {300, 256, -1, 127.9, 255}));
  EXPECT_EQ(rows_of(as_matrix(read("s8.wav"))), (std::vector<double>{255, 255, 0, 127, 255}));
  write("s16.wav", 8000, 16, matrix(3, 1, {40000, -40000, -1.5}));
  EXPECT_EQ(rows_of(as_matrix(read("s16.wav"))), (std::vector<double>{32767, -32768, -1}));
}

TEST_F(Wave, WriteErrorsLeaveAnExistingFileAlone) {
  put("keep.wav", "old contents");
  struct Case {
    Anyval* rate;
    Anyval* bits;
    Anyval* matrix;
    ErrorInfo error;
  } cases[] = {
      // Arguments numbered as written: WRITEWAV(file, rate, bits, M).
      {number(8000), number(0), matrix(1, 1, {1}), {"BAD_RESOLUTION", 3, 0}},
      {number(8000), number(17), matrix(1, 1, {1}), {"BAD_RESOLUTION", 3, 0}},
      {number(NAN), number(8), matrix(1, 1, {1}), {"BAD_SAMPLE_RATE", 2, 0}},
      {number(INFINITY), number(8), matrix(1, 1, {1}), {"BAD_SAMPLE_RATE", 2, 0}},
      {number(-INFINITY), number(8), matrix(1, 1, {1}), {"BAD_SAMPLE_RATE", 2, 0}},
      {number(0), number(8), matrix(1, 1, {1}), {"BAD_SAMPLE_RATE", 2, 0}},
      {number(0.9), number(8), matrix(1, 1, {1}), {"BAD_SAMPLE_RATE", 2, 0}},
      {number(-8000), number(8), matrix(1, 1, {1}), {"BAD_SAMPLE_RATE", 2, 0}},
      {number(4294967296.0), number(8), matrix(1, 1, {1}), {"BAD_SAMPLE_RATE", 2, 0}},
      // Two channels of 16-bit samples: 4 bytes a frame.
      {number(1073741824), number(16), matrix(1, 2, {1, 2}), {"BAD_SAMPLE_RATE", 2, 0}},
      {number(8000), number(8), matrix(1, 1, {1}, {2}), {"must be real", 4, 0}},
      {number(8000, 1), number(8), matrix(1, 1, {1}), {"must be real", 2, 0}},
      {number(8000), number(8, 1), matrix(1, 1, {1}), {"must be real", 3, 0}},
      {matrix(1, 1, {1}), number(8), matrix(1, 1, {1}), {"non-scalar value", 2, 0}},
      {number(8000), matrix(1, 1, {1}), matrix(1, 1, {1}), {"non-scalar value", 3, 0}},
      {number(8000), number(8), number(1), {"must be array", 4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error.key);
    EXPECT_EQ(error_of(WRITEWAV_entry(&ctx_, s("keep.wav"), c.rate, c.bits, c.matrix, cwd())), c.error);
    EXPECT_EQ(get("keep.wav"), "old contents");
  }
  // A complex matrix whose imaginary part is all zero is real.
  EXPECT_EQ(real_of(write("z.wav", 8000, 8, matrix(1, 1, {1}, {0}))), 0);
  // The largest rates the format holds, fractions cut off.
  EXPECT_EQ(real_of(write("fast.wav", 1073741823.9, 16, matrix(1, 2, {1, 2}))), 0);
  EXPECT_EQ(rows_of(as_matrix(info("fast.wav"))), (std::vector<double>{2, 1073741823, 16, 4294967292}));
  EXPECT_EQ(real_of(write("slow.wav", 1.5, 8, matrix(1, 1, {1}))), 0);
  EXPECT_EQ(rows_of(as_matrix(info("slow.wav"))), (std::vector<double>{1, 1, 8, 1}));
}

TEST(WaveTable, RecordsInTableOrder) {
  const auto t = ts::testing::pack_tables("wavefiles");
  ASSERT_EQ(t.classic.size(), 3u);
  const sCons& cwd = ts::testing::pack_data<sCons>("wavefiles", "CWDLIST");
  EXPECT_EQ(cwd._hd, reinterpret_cast<sAnyval*>(CWD_sUnIdent));
  const char* names[] = {"GETWAVINFO", "READWAV", "WRITEWAV"};
  sFunctionInfo* signatures[] = {&val_Any_Any_to_Any, &val_Any_Any_to_Any, &val_Any_Any_Any_Any_Any_to_Any};
  for (int i = 0; i < 3; ++i) {
    const sXfnFuncInfo& r = t.classic[i];
    EXPECT_STREQ(r.english_name->data.val, names[i]);
    EXPECT_EQ(r.fun_info, signatures[i]);
    EXPECT_EQ(r._hidden_args, &cwd);
    EXPECT_EQ(r._flags, i == 2 ? 2 : 0);
    EXPECT_EQ(r._Unit, nullptr);
    EXPECT_EQ(r._ignore_vectorize, nullptr);
  }
}

}  // namespace
}  // namespace wavefiles_test
