#include <cstring>
#include <string_view>

#include "bitmaps/dibitmap.h"
#include "dib/dib_types.h"
#include "resources/language_resources.h"

namespace {

// Pictures of 16 x 12 pixels, top row first. '.' background, '#' outline, 'b' area blue,
// 'l' lock gold, 'p' paper.
struct Picture {
  const char* name;
  const char* rows[12];
};

constexpr Picture kPictures[] = {
    {"IDB_STARTAREA",
     {"................", "################", "#bbbbbbbbbbbbbb#", "#bbbbbbbbbbbbbb#",
      "################", "......#bb#......", ".....#bbbb#.....", "....#bbbbbb#....",
      "...#bbbbbbbb#...", "..############..", "................", "................"}},
    {"IDB_ENDAREA",
     {"................", "................", "..############..", "...#bbbbbbbb#...",
      "....#bbbbbb#....", ".....#bbbb#.....", "......#bb#......", "################",
      "#bbbbbbbbbbbbbb#", "#bbbbbbbbbbbbbb#", "################", "................"}},
    {"IDB_STARTLOCK",
     {"................", "################", "#bbbbbbbbbbbbbb#", "#bbbbbbbbbbbbbb#",
      "################", "......####......", ".....#....#.....", ".....#....#.....",
      "....########....", "....#llllll#....", "....#llllll#....", "....########...."}},
    {"IDB_ENDLOCK",
     {"......####......", ".....#....#.....", ".....#....#.....", "....########....",
      "....#llllll#....", "....#llllll#....", "....########....", "################",
      "#bbbbbbbbbbbbbb#", "#bbbbbbbbbbbbbb#", "################", "................"}},
    {"IDB_CollapsedArea",
     {"................", "################", "#bbbbbbbbbbbbbb#", "#bbbbbb##bbbbbb#",
      "#bbbbbb##bbbbbb#", "#bbb########bbb#", "#bbb########bbb#", "#bbbbbb##bbbbbb#",
      "#bbbbbb##bbbbbb#", "#bbbbbbbbbbbbbb#", "################", "................"}},
    {"IDB_CollapsedLock",
     {"................", "################", "#bbbbbbbbbbbbbb#", "#bbbbb####bbbbb#",
      "#bbbb#bbbb#bbbb#", "#bbbb#bbbb#bbbb#", "#bbb########bbb#", "#bbb#llllll#bbb#",
      "#bbb#llllll#bbb#", "#bbb########bbb#", "################", "................"}},
    {"IDB_Include",
     {"...##########...", "...#pppppppp#...", "...#pppppppp#...", "...#pppppppp#...",
      "...#pp#ppppp#...", "#######ppppp#...", "...#pp#ppppp#...", "...#pppppppp#...",
      "...#pppppppp#...", "...#pppppppp#...", "...#pppppppp#...", "...##########..."}},
};

constexpr int kWidth = 16;
constexpr int kHeight = 12;

// Blue, green, red of a picture character.
void colour_of(char c, uint8_t* bgr) {
  switch (c) {
    case '#': bgr[0] = 0x40, bgr[1] = 0x30, bgr[2] = 0x20; break;
    case 'b': bgr[0] = 0xE8, bgr[1] = 0xB0, bgr[2] = 0x70; break;
    case 'l': bgr[0] = 0x30, bgr[1] = 0xB8, bgr[2] = 0xE8; break;
    case 'p': bgr[0] = 0xFF, bgr[1] = 0xFF, bgr[2] = 0xFF; break;
    default: bgr[0] = 0xF0, bgr[1] = 0xF0, bgr[2] = 0xF0; break;
  }
}

// A 24-bit packed bitmap, rows stored bottom up.
std::vector<uint8_t> pack(const Picture& p) {
  const uint32_t row = ts_dibitmap::row_size(kWidth, 24);
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = kWidth;
  h.biHeight = kHeight;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biCompression = 0;
  h.biSizeImage = row * kHeight;
  std::vector<uint8_t> block(sizeof h + h.biSizeImage, 0);
  std::memcpy(block.data(), &h, sizeof h);
  for (int y = 0; y < kHeight; ++y) {
    const std::string_view text = p.rows[kHeight - 1 - y];
    uint8_t* out = block.data() + sizeof h + static_cast<size_t>(y) * row;
    for (int x = 0; x < kWidth; ++x)
      colour_of(x < static_cast<int>(text.size()) ? text[static_cast<size_t>(x)] : '.', out + 3 * x);
  }
  return block;
}

}  // namespace

std::vector<uint8_t> bitmap_resource_bytes(const char* name) {
  if (!name) return {};
  for (const Picture& p : kPictures)
    if (std::strcmp(p.name, name) == 0) return pack(p);
  return {};
}

bool load_dibitmap_resource(const char* name, ts_dibitmap& bitmap) {
  std::vector<uint8_t> block = bitmap_resource_bytes(name);
  return !block.empty() && bitmap.attach(std::move(block));
}
