#include "bitmaps/bmp_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "bitmaps/dibitmap.h"
#include "dib_pixels.h"
#include "locators/locator_files.h"
#include "platform/windows_path.h"
#include "records/record_file.h"

namespace {

class BmpFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(BmpFixture, PixelsEqualTheIndependentDecoder) {
  const std::string name = GetParam();
  const std::vector<uint8_t> bytes = file_bytes(name);
  const std::string stem = name.substr(0, name.find('.'));
  const std::vector<uint8_t> want = file_bytes(stem + ".rgb");
  ASSERT_GT(bytes.size(), 0u) << "missing fixture " << name;
  ASSERT_GT(want.size(), 8u);
  MemoryBmpSource source(bytes.data(), bytes.size());
  BmpReadResult r = read_bmp_image(source);
  ASSERT_FALSE(r.block.empty());
  EXPECT_EQ(r.end, static_cast<int64_t>(bytes.size()));
  ts_dibitmap bmp;
  const std::vector<uint8_t> block = r.block;
  ASSERT_TRUE(bmp.attach(std::move(r.block)));
  EXPECT_EQ(bmp.Width(), u32(want.data()));
  EXPECT_EQ(bmp.Height(), u32(want.data() + 4));
  EXPECT_EQ(pixels_of(block), std::vector<uint8_t>(want.begin() + 8, want.end()));
}

INSTANTIATE_TEST_SUITE_P(
    EveryHeaderFormAndDepth, BmpFixture,
    ::testing::Values("info_1bit.bmp", "info_4bit.bmp", "info_8bit.bmp", "info_8bit_few_colours.bmp",
                      "info_16bit.bmp", "info_24bit.bmp", "info_32bit.bmp", "bitfields_16bit.bmp",
                      "bitfields_32bit.bmp", "core_1bit.bmp", "core_4bit.bmp", "core_8bit.bmp",
                      "core_24bit.bmp", "top_down_24bit.bmp", "top_down_8bit.bmp", "pillow_24bit.bmp",
                      "pillow_8bit.bmp", "pillow_1bit.bmp", "info_24bit_bare.dib", "info_8bit_bare.dib",
                      "core_4bit_bare.dib"),
    [](const auto& info) {
      std::string n = info.param;
      return n.substr(0, n.find('.'));
    });

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); }

TEST(BmpReader, MalformedImagesGiveNoBlock) {
  const std::vector<uint8_t> good = file_bytes("info_8bit.bmp");
  ASSERT_GT(good.size(), 54u);
  struct Case {
    const char* what;
    void (*damage)(std::vector<uint8_t>&);
  };
  const Case cases[] = {
      {"cut in the rows", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }},
      {"cut in the colour table", [](std::vector<uint8_t>& b) { b.resize(54 + 100); }},
      {"cut in the header", [](std::vector<uint8_t>& b) { b.resize(30); }},
      {"header size 64", [](std::vector<uint8_t>& b) { put32(b, 14, 64); }},
      {"zero width", [](std::vector<uint8_t>& b) { put32(b, 18, 0); }},
      {"negative width", [](std::vector<uint8_t>& b) { put32(b, 18, uint32_t(-7)); }},
      {"zero height", [](std::vector<uint8_t>& b) { put32(b, 22, 0); }},
      {"most negative height", [](std::vector<uint8_t>& b) { put32(b, 22, 0x80000000u); }},
      {"two planes", [](std::vector<uint8_t>& b) { put16(b, 26, 2); }},
      {"depth 7", [](std::vector<uint8_t>& b) { put16(b, 28, 7); }},
      {"unknown compression", [](std::vector<uint8_t>& b) { put32(b, 30, 9); }},
      {"bit fields at 8 bits", [](std::vector<uint8_t>& b) { put32(b, 30, BI_BITFIELDS); }},
      {"huge size", [](std::vector<uint8_t>& b) { put32(b, 18, 0x7FFFFFFF), put32(b, 22, 0x7FFFFFFF); }},
      {"offset past the end", [](std::vector<uint8_t>& b) { put32(b, 10, 0xFFFFFFF0u); }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = good;
    c.damage(b);
    MemoryBmpSource source(b.data(), b.size());
    EXPECT_TRUE(read_bmp_image(source).block.empty()) << c.what;
  }
}

TEST(BmpReader, ColourCountsFromTheHeader) {
  std::vector<uint8_t> b = file_bytes("info_24bit.bmp");
  ASSERT_GT(b.size(), 54u);
  // Above 256 colours at 24 bits is refused; at 8 bits it counts as 2^8.
  put32(b, 46, 100000);
  MemoryBmpSource deep(b.data(), b.size());
  EXPECT_TRUE(read_bmp_image(deep).block.empty());

  std::vector<uint8_t> p = file_bytes("info_8bit.bmp");
  put32(p, 46, 300);
  MemoryBmpSource shallow(p.data(), p.size());
  BmpReadResult r = read_bmp_image(shallow);
  ASSERT_FALSE(r.block.empty());
  EXPECT_EQ(u32(r.block.data() + 32), 256u);
}

TEST(BmpReader, RecordFileIsLeftAtTheImageEnd) {
  // Two images back to back, the first with a size field beyond its rows.
  std::vector<uint8_t> first = file_bytes("info_4bit.bmp");
  const std::vector<uint8_t> second = file_bytes("info_24bit.bmp");
  ASSERT_FALSE(first.empty());
  first.insert(first.end(), 6, 0xEE);
  put32(first, 2, static_cast<uint32_t>(first.size()));
  // One name per process: the whole-program runs of this test go side by side.
  const std::string path = ::testing::TempDir() + "/two_images_" + std::to_string(getpid()) + ".bin";
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(first.data()), first.size());
    out.write(reinterpret_cast<const char*>(second.data()), second.size());
  }
  TSRY_FILE* file = open_record_file_for_read(ts::posix_to_windows_path(path).c_str());
  ASSERT_NE(file, nullptr);
  auto a = read_binary_dibitmap(file);
  EXPECT_TRUE(a->IsValid());
  EXPECT_EQ(file->tell(), static_cast<int64_t>(first.size()));
  auto b = read_binary_dibitmap(file);
  EXPECT_TRUE(b->IsValid());
  EXPECT_EQ(b->header().biBitCount, 24);
  auto c = read_binary_dibitmap(file);
  EXPECT_FALSE(c->IsValid());
  close_and_free_record_file(file);
  std::remove(path.c_str());
}

}  // namespace
