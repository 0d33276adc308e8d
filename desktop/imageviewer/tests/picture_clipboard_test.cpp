// The clipboard's pictures over the system clipboard on the offscreen platform: a picture put
// there by another program (a PNG read by Qt) comes out as a 24-bit block, blocks of 8 and 24
// bits go onto it as images, and a block that is no picture leaves the clipboard alone.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "desktop/picture_clipboard_service.h"
#include "desktop/test_app.h"

namespace {

using namespace desk;

uint32_t block_word(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) | (static_cast<uint32_t>(b[at + 2]) << 16) |
         (static_cast<uint32_t>(b[at + 3]) << 24);
}

// A 3 x 2 picture through a PNG file's bytes, as another program would offer it.
QImage png_picture() {
  QImage image(3, 2, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(255, 0, 0));
  image.setPixel(1, 0, qRgb(0, 255, 0));
  image.setPixel(2, 0, qRgb(0, 0, 255));
  image.setPixel(0, 1, qRgb(10, 20, 30));
  image.setPixel(1, 1, qRgb(40, 50, 60));
  image.setPixel(2, 1, qRgb(70, 80, 90));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QImage::fromData(png, "PNG");
}

class PictureClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    QGuiApplication::clipboard()->clear();
  }
  ts::ComPtr<IPictureClipboard> clipboard = make_picture_clipboard();
};

TEST_F(PictureClipboardTest, TheClipboardsImageComesOutAsABlock) {
  std::vector<uint8_t> block;
  EXPECT_EQ(clipboard->HasBitmap(), S_FALSE);
  EXPECT_EQ(clipboard->GetBitmap(&block), S_FALSE);
  EXPECT_TRUE(block.empty());
  const QImage picture = png_picture();
  ASSERT_FALSE(picture.isNull());
  QGuiApplication::clipboard()->setImage(picture);
  ASSERT_EQ(clipboard->HasBitmap(), S_OK);
  ASSERT_EQ(clipboard->GetBitmap(&block), S_OK);
  // Header: 40 bytes, 3 x 2, 24 bits; rows of 12 bytes (9 padded to 4) bottom-up.
  ASSERT_EQ(block.size(), 40u + 2 * 12);
  EXPECT_EQ(block_word(block, 0), 40u);
  EXPECT_EQ(block_word(block, 4), 3u);
  EXPECT_EQ(block_word(block, 8), 2u);
  EXPECT_EQ(block[14], 24);
  // The bottom row first, blue, green, red.
  EXPECT_EQ((std::vector<uint8_t>(block.begin() + 40, block.begin() + 49)),
            (std::vector<uint8_t>{30, 20, 10, 60, 50, 40, 90, 80, 70}));
  EXPECT_EQ((std::vector<uint8_t>(block.begin() + 52, block.begin() + 61)),
            (std::vector<uint8_t>{0, 0, 255, 0, 255, 0, 255, 0, 0}));
  // And back: the same picture.
  const QImage again = image_of_bitmap_block(block);
  ASSERT_EQ(again.size(), picture.size());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(again.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
}

TEST_F(PictureClipboardTest, BlocksGoOntoTheClipboardAsImages) {
  // An 8-bit block of 2 x 2 with a colour table whose entry 7 is (red 200, green 100, blue 50).
  std::vector<uint8_t> grey(40 + 1024 + 2 * 4, 0);
  const uint8_t head[] = {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0};
  std::copy(std::begin(head), std::end(head), grey.begin());
  grey[40 + 7 * 4] = 50;
  grey[40 + 7 * 4 + 1] = 100;
  grey[40 + 7 * 4 + 2] = 200;
  grey[40 + 1024 + 4 + 1] = 7;  // the top row (stored second), column 1
  ASSERT_EQ(clipboard->SetBitmap(grey.data(), static_cast<uint32_t>(grey.size())), S_OK);
  const QImage shown = QGuiApplication::clipboard()->image();
  ASSERT_EQ(shown.size(), QSize(2, 2));
  EXPECT_EQ(QColor(shown.pixel(1, 0)), QColor(200, 100, 50));
  EXPECT_EQ(QColor(shown.pixel(0, 0)), QColor(0, 0, 0));
  // A block that is no picture is refused and the clipboard keeps its image.
  const std::vector<uint8_t> junk = {40, 0, 0, 0, 1, 2, 3};
  EXPECT_EQ(clipboard->SetBitmap(junk.data(), static_cast<uint32_t>(junk.size())), E_INVALIDARG);
  const std::vector<uint8_t> huge_table = [] {
    std::vector<uint8_t> b(40, 0);
    b[0] = 40;
    b[4] = b[8] = 1;
    b[12] = 1;
    b[14] = 8;
    b[33] = 2;  // 512 colours used
    return b;
  }();
  EXPECT_EQ(clipboard->SetBitmap(huge_table.data(), static_cast<uint32_t>(huge_table.size())), E_INVALIDARG);
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(2, 2));
}

}  // namespace
