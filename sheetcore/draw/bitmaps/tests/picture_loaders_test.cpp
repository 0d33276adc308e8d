#include "bitmaps/picture_loaders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "bitmaps/dibitmap.h"
#include "dib_pixels.h"
#include "platform/windows_path.h"

namespace {

BITMAPINFOHEADER header_of(const std::vector<uint8_t>& block) {
  BITMAPINFOHEADER h;
  std::memcpy(&h, block.data(), sizeof h);
  return h;
}

std::vector<uint8_t> decode(const std::string& name) {
  const std::vector<uint8_t> bytes = file_bytes(name);
  EXPECT_FALSE(bytes.empty()) << "missing fixture " << name;
  std::vector<uint8_t> block;
  if (name.ends_with(".jpg")) return decode_jpeg_block(bytes.data(), bytes.size());
  EXPECT_EQ(decode_png_block(bytes.data(), bytes.size(), block), png_ok) << name;
  return block;
}

struct Picture {
  const char* file;
  uint16_t bits;
  uint32_t colours;
  int32_t x_per_metre;
  int32_t y_per_metre;
};

class PictureFixture : public ::testing::TestWithParam<Picture> {};

TEST_P(PictureFixture, PixelsAndHeaderEqualTheIndependentDecoder) {
  const Picture p = GetParam();
  const std::string stem = std::string(p.file).substr(0, std::string(p.file).find('.'));
  const std::vector<uint8_t> want = file_bytes(stem + ".rgb");
  ASSERT_GT(want.size(), 8u);
  const std::vector<uint8_t> block = decode(p.file);
  ASSERT_FALSE(block.empty());
  const BITMAPINFOHEADER h = header_of(block);
  EXPECT_EQ(uint32_t(h.biWidth), u32(want.data()));
  EXPECT_EQ(uint32_t(h.biHeight), u32(want.data() + 4));
  EXPECT_EQ(h.biBitCount, p.bits);
  EXPECT_EQ(h.biClrUsed, p.colours);
  EXPECT_EQ(h.biXPelsPerMeter, p.x_per_metre);
  EXPECT_EQ(h.biYPelsPerMeter, p.y_per_metre);
  EXPECT_EQ(pixels_of(block), std::vector<uint8_t>(want.begin() + 8, want.end()));
  ts_dibitmap bmp;
  EXPECT_TRUE(bmp.attach(block));
}

INSTANTIATE_TEST_SUITE_P(
    PngAndJpeg, PictureFixture,
    ::testing::Values(Picture{"png_grey1.png", 1, 2, 0, 0}, Picture{"png_grey2.png", 4, 4, 0, 0},
                      Picture{"png_grey4.png", 4, 16, 0, 0}, Picture{"png_grey8.png", 8, 256, 3780, 3780},
                      Picture{"png_grey16.png", 8, 256, 0, 0}, Picture{"png_palette5.png", 4, 5, 0, 0},
                      Picture{"png_rgb.png", 24, 0, 2835, 5670}, Picture{"png_rgba.png", 24, 0, 0, 0},
                      Picture{"png_rgb_interlaced.png", 24, 0, 0, 0},
                      Picture{"png_palette5_interlaced.png", 4, 5, 0, 0}, Picture{"jpeg_grey.jpg", 8, 256, 0, 0},
                      Picture{"jpeg_rgb.jpg", 24, 0, 0, 0}, Picture{"jpeg_progressive.jpg", 24, 0, 0, 0},
                      Picture{"jpeg_72_dots_per_cm.jpg", 24, 0, 7200, 7200}),
    [](const auto& info) {
      std::string n = info.param.file;
      return n.substr(0, n.find('.'));
    });

TEST(PictureColourTables, GreyLevelsOfTwoBitAndJpegRamp) {
  const std::vector<uint8_t> two = decode("png_grey2.png");
  ASSERT_GE(two.size(), 56u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(two[40 + 4 * i], 85 * i);
  const std::vector<uint8_t> jpeg = decode("jpeg_grey.jpg");
  ASSERT_GE(jpeg.size(), 40u + 1024);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(jpeg[40 + 4 * i + 1], i);
}

TEST(JpegLoader, DamagedAndRefusedImages) {
  const std::vector<uint8_t> good = file_bytes("jpeg_rgb.jpg");
  ASSERT_GT(good.size(), 200u);
  // Cut: the decoder finishes with what it has.
  const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  const std::vector<uint8_t> block = decode_jpeg_block(cut.data(), cut.size());
  ASSERT_FALSE(block.empty());
  EXPECT_EQ(header_of(block).biWidth, header_of(decode("jpeg_rgb.jpg")).biWidth);

  std::vector<uint8_t> garbage = good;
  std::fill(garbage.begin() + 2, garbage.begin() + 40, 0x11);
  EXPECT_TRUE(decode_jpeg_block(garbage.data(), garbage.size()).empty());
  const std::vector<uint8_t> cmyk = file_bytes("jpeg_cmyk.jpg");
  ASSERT_FALSE(cmyk.empty());
  EXPECT_TRUE(decode_jpeg_block(cmyk.data(), cmyk.size()).empty());
  EXPECT_TRUE(decode_jpeg_block(good.data(), 1).empty());

  // A frame header of 65000 x 65000 is refused before any pixel block exists.
  std::vector<uint8_t> huge = good;
  for (size_t i = 2; i + 9 < huge.size(); ++i)
    if (huge[i] == 0xFF && (huge[i + 1] == 0xC0 || huge[i + 1] == 0xC2)) {
      huge[i + 5] = huge[i + 7] = 0xFD;
      huge[i + 6] = huge[i + 8] = 0xE8;
      break;
    }
  EXPECT_TRUE(decode_jpeg_block(huge.data(), huge.size()).empty());
}

TEST(PngLoader, DamagedAndRefusedImages) {
  const std::vector<uint8_t> good = file_bytes("png_rgb.png");
  ASSERT_GT(good.size(), 60u);
  std::vector<uint8_t> block;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    PngResult result;
  };
  std::vector<uint8_t> cut(good.begin(), good.end() - 20);
  std::vector<uint8_t> bad_crc = good;
  bad_crc[20] ^= 1;
  const Case cases[] = {
      {"cut", cut, png_library_error},
      {"not a PNG", std::vector<uint8_t>(100, 7), png_library_error},
      {"damaged header", bad_crc, png_library_error},
      {"empty", {}, png_library_error},
      {"100000 x 100000 pixels", file_bytes("png_huge_header.png"), png_no_memory},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_png_block(c.bytes.data(), c.bytes.size(), block), c.result) << c.what;
    EXPECT_TRUE(block.empty()) << c.what;
  }
}

class PictureSources : public ::testing::Test {
 protected:
  void SetUp() override {
    ts::DriveTable drives;
    drives.set('Z', "/");
    ts::set_drive_table(drives);
    char folder[] = "/tmp/ts_pictures_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    dir_ = folder;
    std::filesystem::copy_file(std::string(TS_TEST_DATA_DIR) + "/png_rgb.png", dir_ + "/a.png");
    std::filesystem::copy_file(std::string(TS_TEST_DATA_DIR) + "/jpeg_rgb.jpg", dir_ + "/b.jpg");
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    ts::reset_drive_table();
  }
  std::string windows(const std::string& name) const { return ts::posix_to_windows_path(dir_ + "/" + name); }
  std::string dir_;
};

TEST_F(PictureSources, LocalPathsAndFileForms) {
  const std::string win = windows("a.png");
  ASSERT_EQ(win.rfind("Z:\\", 0), 0u) << win;
  std::string forward = win;
  std::replace(forward.begin(), forward.end(), '\\', '/');
  EXPECT_NE(load_png_picture(win), nullptr);
  EXPECT_NE(load_png_picture("file:///" + forward), nullptr);
  EXPECT_NE(load_png_picture("file://" + forward), nullptr);
  EXPECT_NE(load_jpeg_picture(windows("b.jpg")), nullptr);
  EXPECT_EQ(load_png_picture(windows("missing.png")), nullptr);
  EXPECT_EQ(load_jpeg_picture(win), nullptr) << "a PNG is no JPEG";
  EXPECT_EQ(load_png_picture(windows("")), nullptr) << "a folder is not read";
}

TEST_F(PictureSources, FifosAndSocketsAreNeverOpened) {
  ASSERT_EQ(::mkfifo((dir_ + "/pipe.png").c_str(), 0600), 0);
  // Opening a FIFO for reading without a writer would block; the loader must come back.
  EXPECT_EQ(load_png_picture(windows("pipe.png")), nullptr);
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string path = dir_ + "/sock.jpg";
  ASSERT_LT(path.size(), sizeof addr.sun_path);
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  EXPECT_EQ(load_jpeg_picture(windows("sock.jpg")), nullptr);
  ::close(s);
  EXPECT_EQ(load_jpeg_picture("/dev/zero"), nullptr);
}

}  // namespace
