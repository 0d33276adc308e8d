// TGA pictures against what Pillow decodes from the same files, and hand-made headers.
#include <sstream>

#include "fileexchange_fixture.h"

namespace fileexchange_test {
namespace {

using namespace fileexchange;

class Tga : public FileExchange {};

// The header and contents of a TGA file.
std::string tga(int map_type, int type, int width, int height, int depth, int descriptor, const std::string& rest,
                int map_length = 0, int entry_bits = 0) {
  std::string h(18, '\0');
  h[1] = static_cast<char>(map_type);
  h[2] = static_cast<char>(type);
  h[5] = static_cast<char>(map_length & 0xFF);
  h[6] = static_cast<char>(map_length >> 8);
  h[7] = static_cast<char>(entry_bits);
  h[12] = static_cast<char>(width & 0xFF);
  h[13] = static_cast<char>(width >> 8);
  h[14] = static_cast<char>(height & 0xFF);
  h[15] = static_cast<char>(height >> 8);
  h[16] = static_cast<char>(depth);
  h[17] = static_cast<char>(descriptor);
  return h + rest;
}

TEST_F(Tga, PillowFilesRead) {
  EXPECT_EQ(expect_pillow_pixels("pil_tga_pixels.txt", 3, 5), 5);
}

TEST_F(Tga, OrderMirrorPacketsAndDepths) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<double> grey;
    const char* error;
  } cases[] = {
      {"bottom-up grey", tga(0, 3, 2, 2, 8, 0, "\x01\x02\x03\x04"), {3, 4, 1, 2}, nullptr},
      {"top-down grey", tga(0, 3, 2, 2, 8, 0x20, "\x01\x02\x03\x04"), {1, 2, 3, 4}, nullptr},
      {"mirrored", tga(0, 3, 3, 1, 8, 0x30, "\x01\x02\x03"), {3, 2, 1}, nullptr},
      {"run packets", tga(0, 11, 4, 1, 8, 0, std::string("\x80\x09\x00\x05\x81\x07", 6)), {9, 5, 7, 7}, nullptr},
      {"16-bit white", tga(0, 2, 1, 1, 16, 0, "\xff\x7f"), {248}, nullptr},
      {"mapped", tga(1, 1, 2, 1, 8, 0, std::string("\x0a\x14\x1e\x28\x32\x3c\x01\x00", 8), 2, 24), {52, 22}, nullptr},
      {"packet past the row", tga(0, 11, 2, 1, 8, 0, std::string("\x82\x09", 2)), {}, "file i/o error"},
      {"short rows", tga(0, 3, 2, 2, 8, 0, "\x01"), {}, "file i/o error"},
      {"index beyond the map", tga(1, 1, 1, 1, 8, 0, std::string("\x0a\x14\x1e\x05", 4), 1, 24), {}, "file i/o error"},
      {"map without entries", tga(1, 1, 1, 1, 8, 0, "\x00"), {}, "not a packed image matrix"},
      {"no pixels", tga(0, 2, 0, 5, 24, 0, ""), {}, "not a packed image matrix"},
      {"map beyond the file", tga(1, 1, 1, 1, 8, 0, "", 300, 24), {}, "truncated file"},
      {"type 0", tga(0, 0, 1, 1, 8, 0, "\x01"), {}, "unrecognized image format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("t.tga", c.bytes);
    Anyval* r = READ_IMAGE_entry(&ctx_, s("t.tga"), cwd());
    if (c.error) {
      EXPECT_EQ(error_of(r), (ErrorInfo{c.error, 0, 0}));
    } else {
      ASSERT_NE(as_matrix(r), nullptr) << error_of(r);
      EXPECT_EQ(rows_of(as_matrix(r)), c.grey);
    }
  }
  // Only the blue plane asked for.
  put("b.tga", tga(0, 2, 1, 1, 24, 0, "\x11\x22\x33"));
  EXPECT_EQ(rows_of(as_matrix(READ_BLUE_entry(&ctx_, s("b.tga"), cwd()))), (std::vector<double>{0x11}));
}

}  // namespace
}  // namespace fileexchange_test
