// GIF pictures: files of Pillow and one of an encoder that defers the clear code, and small
// hand-made files for the structure of the format.
#include <sstream>

#include "fileexchange_fixture.h"

namespace fileexchange_test {
namespace {

using namespace fileexchange;

class Gif : public FileExchange {};

// LZW data that sends a clear code before every pixel (codes of 3 bits for code size 2), in
// sub-blocks, then the end code.
std::string lzw_pixels(const std::vector<int>& pixels, int min_code_size = 2) {
  const int clear = 1 << min_code_size, size = min_code_size + 1;
  std::string bytes;
  uint32_t bits = 0;
  int count = 0;
  auto put = [&](int code) {
    bits |= static_cast<uint32_t>(code) << count;
    count += size;
    while (count >= 8) {
      bytes += static_cast<char>(bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  };
  for (int p : pixels) put(clear), put(p);
  put(clear + 1);
  if (count) bytes += static_cast<char>(bits & 0xFF);
  return std::string(1, static_cast<char>(min_code_size)) + static_cast<char>(bytes.size()) + bytes + '\0';
}

// Four colours: black, red, green, blue.
const std::string kTable = std::string("\0\0\0\xff\0\0\0\xff\0\0\0\xff", 12);

std::string gif(const std::string& version, const std::string& before_image, int width, int height, int flags,
                const std::string& local, const std::string& data, bool global = true) {
  std::string b = "GIF" + version;
  b += static_cast<char>(width), b += '\0', b += static_cast<char>(height), b += '\0';
  b += global ? '\x81' : '\0';
  b += std::string(2, '\0');
  if (global) b += kTable;
  b += before_image + ",";
  b += std::string(4, '\0');
  b += static_cast<char>(width), b += '\0', b += static_cast<char>(height), b += '\0';
  b += static_cast<char>(flags);
  return b + local + data + ";";
}

TEST_F(Gif, PillowFilesAndADeferredClearCode) {
  EXPECT_EQ(expect_pillow_pixels("pil_gif_pixels.txt", 7, 9), 3);
  // 64 x 64 noise fills the 12-bit table; the encoder goes on with the full table.
  copy_fixture("deferred_clear_64x64.gif");
  std::istringstream expected(get_fixture("deferred_clear_64x64.txt"));
  std::vector<int> indices;
  for (int v; expected >> v;) indices.push_back(v);
  const aMatrix* red = as_matrix(READ_RED_entry(&ctx_, s("deferred_clear_64x64.gif"), cwd()));
  ASSERT_NE(red, nullptr) << error_of(READ_RED_entry(&ctx_, s("deferred_clear_64x64.gif"), cwd()));
  std::vector<double> want(indices.begin(), indices.end());  // red = index in this palette
  EXPECT_EQ(rows_of(red), want);
}

TEST_F(Gif, StructureOfTheFormat) {
  const std::string pixels = lzw_pixels({1, 2, 3, 1});
  const std::string local = std::string("\0\0\0\x10\x10\x10\x20\x20\x20\x30\x30\x30", 12);
  const std::string comment = std::string("\x21\xfe\x05hello\0", 9);
  const std::string control = std::string("\x21\xf9\x04\0\0\0\0\0", 8);
  const std::string application = std::string("\x21\xff\x0bNETSCAPE2.0\x03\x01\0\0\0", 19);
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<double> red;
    const char* error;
  } cases[] = {
      {"87a", gif("87a", "", 4, 1, 0, "", pixels), {255, 0, 0, 255}, nullptr},
      {"89a with extensions", gif("89a", comment + control + application, 4, 1, 0, "", pixels), {255, 0, 0, 255},
       nullptr},
      {"local table", gif("89a", "", 4, 1, 0x81, local, pixels), {16, 32, 48, 16}, nullptr},
      {"local table only", gif("89a", "", 4, 1, 0x81, local, pixels, false), {16, 32, 48, 16}, nullptr},
      // Interlaced, 1 wide and 4 high: stored rows 0, 2, 1, 3 (passes start at 0, 4, 2, 1).
      {"interlaced", gif("89a", "", 1, 4, 0x40, "", pixels), {255, 0, 0, 255}, nullptr},
      {"interlaced 3 high", gif("89a", "", 1, 3, 0x40, "", lzw_pixels({1, 2, 3})), {255, 0, 0}, nullptr},
      // The stream ends early: the rest of the picture is 0 (black).
      {"end code early", gif("89a", "", 4, 1, 0, "", lzw_pixels({1, 2})), {255, 0, 0, 0}, nullptr},
      {"version 88a", gif("88a", "", 4, 1, 0, "", pixels), {}, "not a valid GIF file"},
      {"trailer first", gif("89a", ";", 4, 1, 0, "", pixels), {}, "unexpected GIF trailer"},
      {"unknown block", gif("89a", "\x99", 4, 1, 0, "", pixels), {}, "unknown or invalid GIF construct"},
      {"unknown extension", gif("89a", "\x21\x42", 4, 1, 0, "", pixels), {}, "error reading GIF extension"},
      {"no table", gif("89a", "", 4, 1, 0, "", pixels, false), {}, "error reading GIF color table"},
      {"code size 12", gif("89a", "", 4, 1, 0, "", std::string("\x0c\x01\0\0", 4)), {}, "corrupted file"},
      {"no pixels", gif("89a", "", 0, 1, 0, "", pixels), {}, "error reading GIF image descriptor"},
      {"short header", "GIF8", {}, "error reading GIF header"},
      {"index beyond the table", gif("89a", "", 1, 1, 0, "", lzw_pixels({5}, 3)), {}, "file i/o error"},
      {"data cut short", gif("89a", "", 4, 1, 0, "", pixels).substr(0, 39), {}, "file i/o error"},
      // One data byte holds at most two codes, three pixels: fewer than the picture declares.
      {"data cut to one byte", gif("89a", "", 4, 1, 0, "", pixels).substr(0, 38), {}, "truncated image"},
      {"far larger than its data", gif("89a", "", 255, 255, 0, "", lzw_pixels({1})), {}, "truncated image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("g.gif", c.bytes);
    Anyval* r = READ_RED_entry(&ctx_, s("g.gif"), cwd());
    if (c.error) {
      EXPECT_EQ(error_of(r), (ErrorInfo{c.error, 0, 0}));
    } else {
      ASSERT_NE(as_matrix(r), nullptr) << error_of(r);
      EXPECT_EQ(rows_of(as_matrix(r)), c.red);
    }
  }
}

// A few bytes that declare 65535 x 1365 pixels are refused at once, before a picture of that
// size is allocated or zero-filled.
TEST_F(Gif, DeclaredSizeBoundedByItsData) {
  std::string bytes = gif("89a", "", 1, 1, 0, "", lzw_pixels({1}));
  const char size[4] = {'\xff', '\xff', 0x55, 0x05};
  bytes.replace(6, 4, size, 4);   // the screen
  bytes.replace(30, 4, size, 4);  // the image
  put("g.gif", bytes);
  EXPECT_EQ(error_of(READ_RED_entry(&ctx_, s("g.gif"), cwd())), (ErrorInfo{"truncated image", 0, 0}));
}

}  // namespace
}  // namespace fileexchange_test
