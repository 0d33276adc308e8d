#include "bitmaps/metafile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/palettes.h"
#include "draw/units.h"

namespace {

constexpr uint32_t PLACEABLE_KEY = 0x9AC6CDD7;
constexpr size_t PLACEABLE_SIZE = 22;
constexpr size_t HEADER_SIZE = 18;
constexpr uint16_t META_EOF = 0x0000;
constexpr uint16_t META_DELETEOBJECT = 0x01F0;
constexpr uint16_t META_SELECTPALETTE = 0x0234;
constexpr uint16_t META_CREATEPALETTE = 0x00F7;
constexpr uint16_t OBJECT_MAKERS[] = {0x00F7, 0x01F9, 0x02FA, 0x02FB, 0x02FC, 0x06FF, 0x0142};

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) { return u16(p) | (static_cast<uint32_t>(u16(p + 2)) << 16); }

struct Slot {
  bool used = false;
  std::vector<PALETTEENTRY> palette;  // empty: not a palette
};

}  // namespace

std::unique_ptr<ts_pal> gather_wmf_palette(const uint8_t* bytes, size_t size) {
  size_t at = 0;
  if (size >= 4 && u32(bytes) == PLACEABLE_KEY) at = PLACEABLE_SIZE;
  if (size < at + HEADER_SIZE) return nullptr;
  const uint8_t* header = bytes + at;
  const uint16_t header_words = u16(header + 2);
  if (header_words * size_t{2} < HEADER_SIZE || at + header_words * size_t{2} > size) return nullptr;
  std::vector<Slot> objects(u16(header + 10));
  at += header_words * size_t{2};

  while (at + 6 <= size) {
    const uint64_t words = u32(bytes + at);
    const uint16_t function = u16(bytes + at + 4);
    if (words < 3 || words * 2 > size - at) return nullptr;
    const uint8_t* params = bytes + at + 6;
    const size_t param_bytes = static_cast<size_t>(words * 2 - 6);
    if (function == META_EOF) break;
    if (function == META_DELETEOBJECT && param_bytes >= 2) {
      const uint16_t index = u16(params);
      if (index < objects.size()) objects[index] = {};
    } else if (function == META_SELECTPALETTE && param_bytes >= 2) {
      const uint16_t index = u16(params);
      if (index < objects.size() && !objects[index].palette.empty())
        return std::make_unique<ts_pal>(objects[index].palette.data(),
                                        static_cast<int>(objects[index].palette.size()));
    } else {
      for (uint16_t maker : OBJECT_MAKERS) {
        if (function != maker) continue;
        Slot* free_slot = nullptr;
        for (Slot& s : objects)
          if (!s.used) { free_slot = &s; break; }
        if (!free_slot) break;
        free_slot->used = true;
        if (function == META_CREATEPALETTE && param_bytes >= 4) {
          const size_t n = u16(params + 2);
          if (n > 0 && 4 + n * 4 <= param_bytes) {
            free_slot->palette.resize(n);
            std::memcpy(free_slot->palette.data(), params + 4, n * 4);
          }
        }
        break;
      }
    }
    at += static_cast<size_t>(words * 2);
  }
  return nullptr;
}

ts_metafile::ts_metafile() = default;
ts_metafile::~ts_metafile() = default;

std::unique_ptr<ts_metafile> ts_metafile::metafile_for_rect(const shpRect& r) {
  auto m = std::make_unique<ts_metafile>();
  m->m_kind = Kind::svg;
  m->m_pixels = {std::abs(r.width()), std::abs(r.height())};
  int32_t w = m->m_pixels.x, h = m->m_pixels.y;
  screen_pixels_to_himetric(&w, &h);
  m->m_width = w;
  m->m_height = h;
  m->m_map_mode = MM_ANISOTROPIC;
  return m;
}

void ts_metafile::close_recording(std::string svg_text) { m_svg = std::move(svg_text); }

std::unique_ptr<ts_metafile> ts_metafile::from_wmf_bits(std::vector<uint8_t> bits, int32_t map_mode) {
  auto m = std::make_unique<ts_metafile>();
  m->m_kind = Kind::wmf;
  m->m_bits = std::move(bits);
  m->m_map_mode = map_mode;
  return m;
}

std::string ts_metafile::bits_as_hex() const {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  out.reserve(m_bits.size() * 2);
  for (uint8_t b : m_bits) {
    out += DIGITS[b >> 4];
    out += DIGITS[b & 15];
  }
  return out;
}

int32_t ts_metafile::himetric_width() const {
  int32_t x = m_width, y = 0;
  screen_pixels_to_himetric(&x, &y);
  return x;
}

int32_t ts_metafile::himetric_height() const {
  int32_t x = 0, y = m_height;
  screen_pixels_to_himetric(&x, &y);
  return y;
}

ts_pal* ts_metafile::palette() {
  if (!m_gathered && m_kind == Kind::wmf) m_palette = gather_wmf_palette(m_bits.data(), m_bits.size());
  m_gathered = true;
  return m_palette.get();
}
