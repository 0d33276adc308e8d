// PCX pictures against what Pillow decodes from the same files, and hand-made headers.
#include <sstream>

#include "fileexchange_fixture.h"

namespace fileexchange_test {
namespace {

using namespace fileexchange;

class Pcx : public FileExchange {};

// A PCX header over the window 0..width-1 x 0..height-1, then the data.
std::string pcx(int bits, int planes, int width, int height, int bytes_per_line, const std::string& data,
                const std::vector<uint8_t>& palette16 = {}) {
  std::string h(128, '\0');
  h[0] = 10;
  h[1] = 5;
  h[2] = 1;
  h[3] = static_cast<char>(bits);
  h[8] = static_cast<char>((width - 1) & 0xFF);
  h[9] = static_cast<char>((width - 1) >> 8);
  h[10] = static_cast<char>((height - 1) & 0xFF);
  h[11] = static_cast<char>((height - 1) >> 8);
  for (size_t i = 0; i < palette16.size() && i < 48; ++i) h[16 + i] = static_cast<char>(palette16[i]);
  h[65] = static_cast<char>(planes);
  h[66] = static_cast<char>(bytes_per_line);
  return h + data;
}

TEST_F(Pcx, PillowFilesRead) {
  EXPECT_EQ(expect_pillow_pixels("pil_pcx_pixels.txt", 3, 7), 4);
}

TEST_F(Pcx, DepthsPlanesRunsAndPadding) {
  std::vector<uint8_t> sixteen;
  for (int i = 0; i < 16; ++i) sixteen.insert(sixteen.end(), {uint8_t(i * 10), uint8_t(i * 10), uint8_t(i * 10)});
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<double> grey;
    const char* error;
  } cases[] = {
      // 4 bits: 0x12 0x30 give the indices 1, 2, 3 (the header's colours 10, 20, 30).
      {"4-bit", pcx(4, 1, 3, 1, 2, "\x12\x30", sixteen), {10, 20, 30}, nullptr},
      // 1 bit is black and white whatever the header's palette says.
      {"1-bit", pcx(1, 1, 3, 1, 2, std::string("\xa0\x00", 2), sixteen), {255, 0, 255}, nullptr},
      // A run of 8 (0xC8) over a row of 3 planes of 2 bytes: the rest is dropped and the next row
      // starts with a new run byte.
      {"run cut at the row", pcx(8, 3, 1, 2, 2, std::string("\xc8\x10\x01\x02\x03\x04\x05\x06", 8)), {16, 3}, nullptr},
      {"1 bit in 4 planes", pcx(1, 4, 2, 1, 1, std::string(4, 0)), {}, "unrecognized image format"},
      {"3 bits", pcx(3, 1, 2, 1, 1, std::string(1, 0)), {}, "not a packed image matrix"},
      {"4 bits in 3 planes", pcx(4, 3, 2, 1, 1, std::string(3, 0)), {}, "not a packed image matrix"},
      {"ymin above ymax", [] {
         std::string b = pcx(8, 3, 1, 3, 1, "");
         b[6] = 5;  // ymin 5, ymax 2
         return b;
       }(),
       {}, "not a packed image matrix"},
      {"rows beyond the data", pcx(8, 3, 2, 2, 2, "\x01\x02"), {}, "file i/o error"},
      {"8 bits without the palette", pcx(8, 1, 1, 1, 1, "\x01"), {}, "truncated file"},
      {"short header", std::string("\x0a\x05", 2) + std::string(50, 0), {}, "file i/o error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("p.pcx", c.bytes);
    Anyval* r = READ_IMAGE_entry(&ctx_, s("p.pcx"), cwd());
    if (c.error) {
      EXPECT_EQ(error_of(r), (ErrorInfo{c.error, 0, 0}));
    } else {
      ASSERT_NE(as_matrix(r), nullptr) << error_of(r);
      EXPECT_EQ(rows_of(as_matrix(r)), c.grey);
    }
  }
}

}  // namespace
}  // namespace fileexchange_test
