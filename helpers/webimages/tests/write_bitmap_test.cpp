// The COM object: settings it starts from, formats and hints, failures that leave no file,
// and blocks that are never read past.
#include <sys/mman.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "web_image_fixture.h"

namespace {

TEST_F(WebImageTest, DefaultsAndHints) {
  int16_t value = -9;
  ASSERT_EQ(writer_->GetFormat(&value), S_OK);
  EXPECT_EQ(value, WEB_IMAGE_PNG);
  writer_->GetHint(0, &value);
  EXPECT_EQ(value, 75);
  writer_->GetHint(1, &value);
  EXPECT_EQ(value, 0);
  writer_->GetHint(2, &value);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(writer_->SetHint(3, 7), E_INVALIDARG);
  EXPECT_EQ(writer_->GetHint(3, &value), E_INVALIDARG);
  EXPECT_EQ(writer_->SetHint(-1, 7), E_INVALIDARG);
  for (int16_t type = 0; type < 3; ++type) {
    ASSERT_EQ(writer_->SetHint(type, static_cast<int16_t>(10 + type)), S_OK);
    writer_->GetHint(type, &value);
    EXPECT_EQ(value, 10 + type);
  }
}

TEST(WriteBitmapSettings, StartsFromThePreferences) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);  // a copy: the class registrations and the settings
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary\\Preferences", 0,
                            nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const int32_t jpeg = 0;
  RegSetValueExA(key, "SaveAsWebImages", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&jpeg), 4);
  RegSetValueExA(key, "SaveAsWebImagesQuality", 0, REG_SZ, reinterpret_cast<const BYTE*>("60"), 3);
  RegCloseKey(key);
  ts::ComPtr<IWriteBitmap2> writer;
  ASSERT_EQ(ts::create_object("Orvantis.WriteBitmap", IWriteBitmap2::iid,
                              reinterpret_cast<void**>(&writer)),
            S_OK);
  int16_t value = -9;
  writer->GetFormat(&value);
  EXPECT_EQ(value, WEB_IMAGE_JPEG);
  writer->GetHint(0, &value);
  EXPECT_EQ(value, 60);
}

TEST_F(WebImageTest, WindowsPathsName) {
  std::string windows = path("w.png");
  for (char& c : windows)
    if (c == '/') c = '\\';
  EXPECT_EQ(write(windows, make_dib(4, 4, 24, Layout::Plain, false).bytes), S_OK);
  EXPECT_EQ(files(), std::vector<std::string>{"w.png"});
}

TEST_F(WebImageTest, OtherFormatsWriteNothing) {
  ASSERT_EQ(writer_->SetFormat(2), S_OK);
  int16_t value = 0;
  writer_->GetFormat(&value);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(write(path("x.png"), make_dib(4, 4, 24, Layout::Plain, false).bytes), S_FALSE);
  EXPECT_TRUE(files().empty());
}

TEST_F(WebImageTest, FailuresLeaveNoFile) {
  const TestDib good = make_dib(8, 8, 24, Layout::Plain, false);
  for (int16_t format : {WEB_IMAGE_PNG, WEB_IMAGE_JPEG}) {
    SCOPED_TRACE(format);
    writer_->SetFormat(format);
    // A folder that does not exist.
    EXPECT_TRUE(FAILED(write(path("missing/x.img"), good.bytes)));
    // A bad bitmap over an existing file keeps the old file as it was.
    std::ofstream(path("old.img")) << "old";
    std::vector<uint8_t> bad = good.bytes;
    reinterpret_cast<BITMAPINFOHEADER*>(bad.data())->biHeight = 0;
    EXPECT_EQ(write(path("old.img"), bad), E_INVALIDARG);
    std::ifstream in(path("old.img"));
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "old");
    EXPECT_EQ(files(), std::vector<std::string>{"old.img"});
    // A good write replaces it.
    EXPECT_EQ(write(path("old.img"), good.bytes), S_OK);
    EXPECT_GT(std::filesystem::file_size(path("old.img")), 3u);
    std::filesystem::remove(path("old.img"));
  }
  sBitmap none{0, 0};
  EXPECT_EQ(writer_->WriteToFile(path("n.png").c_str(), &none), E_POINTER);
  EXPECT_EQ(writer_->WriteToFile(path("n.png").c_str(), nullptr), E_POINTER);
  EXPECT_TRUE(files().empty());
}

// The bitmap is placed at the very end of a readable page, followed by an unreadable one: a
// read past the block would fault.
class GuardedBlock {
 public:
  explicit GuardedBlock(const std::vector<uint8_t>& bytes) {
    page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    pages_ = (bytes.size() + page_ - 1) / page_ + 1;
    base_ = static_cast<uint8_t*>(
        mmap(nullptr, pages_ * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    mprotect(base_ + (pages_ - 1) * page_, page_, PROT_NONE);
    data_ = base_ + (pages_ - 1) * page_ - bytes.size();
    std::memcpy(data_, bytes.data(), bytes.size());
    size_ = bytes.size();
  }
  ~GuardedBlock() { munmap(base_, pages_ * page_); }
  sBitmap bitmap() const { return {reinterpret_cast<uintptr_t>(data_), size_}; }

 private:
  size_t page_ = 0, pages_ = 0, size_ = 0;
  uint8_t* base_ = nullptr;
  uint8_t* data_ = nullptr;
};

TEST_F(WebImageTest, BlocksAreNeverReadPast) {
  struct Case {
    const char* what;
    TestDib dib;
    size_t cut;  // bytes taken off the end
    HRESULT png, jpeg;
  };
  std::vector<Case> cases = {
      {"rows cut short", make_dib(33, 21, 24, Layout::Plain, false), 5, E_INVALIDARG, E_INVALIDARG},
      {"colour table cut", make_dib(3, 1, 8, Layout::Plain, false), 790, E_INVALIDARG, E_INVALIDARG},
      {"masks cut", make_dib(1, 1, 16, Layout::Fields565, false), 10, E_INVALIDARG, E_INVALIDARG},
      {"header cut", make_dib(4, 4, 24, Layout::Plain, false), 80, E_INVALIDARG, E_INVALIDARG},
      {"run-length data without its end", make_dib(40, 9, 8, Layout::Rle, false), 7, S_OK,
       E_INVALIDARG},
      {"whole", make_dib(33, 21, 24, Layout::Plain, true), 0, S_OK, S_OK},
  };
  writer_->SetHint(1, 1);
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.dib.bytes.resize(c.dib.bytes.size() - c.cut);
    GuardedBlock block(c.dib.bytes);
    const sBitmap bm = block.bitmap();
    writer_->SetFormat(WEB_IMAGE_PNG);
    EXPECT_EQ(writer_->WriteToFile(path("g.png").c_str(), &bm), c.png);
    writer_->SetFormat(WEB_IMAGE_JPEG);
    EXPECT_EQ(writer_->WriteToFile(path("g.jpg").c_str(), &bm), c.jpeg);
  }
}

TEST_F(WebImageTest, HeaderChecks) {
  struct Case {
    const char* what;
    int32_t width, height;
    uint16_t bits;
    uint32_t compression, header_size;
    HRESULT expected;
  };
  const Case cases[] = {
      {"width 0", 0, 4, 24, BI_RGB, 40, E_INVALIDARG},
      {"width above a million", 1000001, 1, 24, BI_RGB, 40, E_INVALIDARG},
      {"height INT_MIN", 4, INT32_MIN, 24, BI_RGB, 40, E_INVALIDARG},
      {"header size 20", 4, 4, 24, BI_RGB, 20, E_INVALIDARG},
      {"2 bits", 4, 4, 2, BI_RGB, 40, E_INVALIDARG},
      {"run-length 8 with 4 bits", 4, 4, 4, BI_RLE8, 40, E_INVALIDARG},
      {"run-length top first", 4, -4, 8, BI_RLE8, 40, E_INVALIDARG},
      {"JPEG compression", 4, 4, 24, 4, 40, E_INVALIDARG},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes;
    put_header(bytes, c.width, c.height, c.bits, c.compression, 0);
    reinterpret_cast<BITMAPINFOHEADER*>(bytes.data())->biSize = c.header_size;
    bytes.resize(bytes.size() + 4096);
    EXPECT_EQ(write(path("h.png"), bytes), c.expected) << c.what;
  }
  EXPECT_TRUE(files().empty());
}

}  // namespace
