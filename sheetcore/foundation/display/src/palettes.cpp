#include "display/palettes.h"

#include <cmath>
#include <cstdio>

#include "sheetcore/colors.h"

const PALETTEENTRY STATIC_COLORS[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

namespace {

std::shared_ptr<palrep>& default_rep() {
  static std::shared_ptr<palrep> rep;
  if (!rep) rep = std::make_shared<palrep>(palrep{{std::begin(STATIC_COLORS), std::end(STATIC_COLORS)}});
  return rep;
}

std::unique_ptr<ts_pal>& app_palette() {
  static std::unique_ptr<ts_pal> p;
  return p;
}

bool same_entry(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue && a.peFlags == b.peFlags;
}

bool same_color(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

}  // namespace

ts_pal::ts_pal() : m_rep(default_rep()), m_count(15) {}

ts_pal::ts_pal(const PALETTEENTRY* entries, int n) : ts_pal() { attach(entries, n); }

void ts_pal::attach(const PALETTEENTRY* entries, int n) {
  m_set = 1;
  if (!entries || n <= 0) {
    m_rep = default_rep();
    m_count = 15;
    return;
  }
  m_rep = std::make_shared<palrep>(palrep{{entries, entries + n}});
  m_count = n;
}

bool ts_pal::is_default() const { return m_rep == default_rep(); }

bool ts_pal::same_colors(const ts_pal& other) const {
  if (m_rep == other.m_rep) return true;
  if (count() != other.count()) return false;
  const auto& a = m_rep->entries;
  const auto& b = other.m_rep->entries;
  for (int i = 0; i < count(); ++i) {
    const bool in_a = i < static_cast<int>(a.size()), in_b = i < static_cast<int>(b.size());
    if (in_a != in_b || (in_a && !same_entry(a[static_cast<size_t>(i)], b[static_cast<size_t>(i)]))) return false;
  }
  return true;
}

int ts_pal::frame_with_system_colors() {
  if (!m_rep || m_rep->entries.empty() || is_default()) return 0;
  const auto& own = m_rep->entries;
  const size_t n = std::min(own.size(), static_cast<size_t>(count()));
  std::vector<PALETTEENTRY> framed(STATIC_COLORS, STATIC_COLORS + 10);
  framed.insert(framed.end(), own.begin(), own.begin() + static_cast<long>(n));
  framed.insert(framed.end(), STATIC_COLORS + 10, STATIC_COLORS + 20);
  m_rep->entries = std::move(framed);
  m_count = static_cast<int>(m_rep->entries.size());
  return 1;
}

int ts_pal::mark_no_collapse() {
  if (!m_rep || is_default()) return 0;
  for (PALETTEENTRY& e : m_rep->entries) {
    bool is_static = false;
    for (const PALETTEENTRY& s : STATIC_COLORS) is_static = is_static || same_color(e, s);
    e.peFlags = is_static ? 0 : PC_NOCOLLAPSE;
  }
  return 1;
}

std::vector<std::string> ts_pal::write_colors() const {
  std::vector<std::string> records;
  const auto& e = m_rep->entries;
  for (int i = 0; i < count() && i < static_cast<int>(e.size()); ++i) {
    char text[16];
    tsryRGBcolor(e[static_cast<size_t>(i)].peRed, e[static_cast<size_t>(i)].peGreen,
                 e[static_cast<size_t>(i)].peBlue)
        .write(text, sizeof text);
    records.emplace_back(text);
  }
  return records;
}

void reset_palettes() {
  default_rep().reset();
  app_palette().reset();
}

ts_pal& get_app_palette() {
  if (!app_palette()) app_palette() = std::make_unique<ts_pal>();
  return *app_palette();
}

ts_pal default_document_palette() {
  std::vector<PALETTEENTRY> e(236, PALETTEENTRY{0, 0, 0, 0});
  const tsry_color first[3] = {TSRY_NO_CHANGE_2, TSRY_PALE_YELLOW, TSRY_DARK_GREEN};
  for (int i = 0; i < 3; ++i) {
    tsryRGBcolor c;  // white, then the code applied
    c.init(first[i]);
    e[static_cast<size_t>(i)] = {c.red(), c.green(), c.blue(), PC_NOCOLLAPSE};
  }
  for (int i = 1; i <= 15; ++i) {
    const auto g = static_cast<uint8_t>(static_cast<int>(i * 15.9375 + 0.5));
    e[static_cast<size_t>(2 + i)] = {g, g, g, PC_NOCOLLAPSE};
  }
  uint8_t level[6];
  for (int k = 0; k < 6; ++k) level[k] = static_cast<uint8_t>(std::floor(k * 36 * 255.0 / 180 + 0.5));
  size_t at = 18;
  for (int b = 0; b < 6; ++b)
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r) {
        if (r == 5 && g == 5 && b == 5) continue;
        e[at++] = {level[r], level[g], level[b], PC_NOCOLLAPSE};
      }
  return ts_pal(e.data(), static_cast<int>(e.size()));
}

ts_pal palette_from_color_records(const std::vector<std::string>& records) {
  std::vector<PALETTEENTRY> e;
  e.reserve(records.size());
  tsryRGBcolor last;  // white
  for (const std::string& r : records) {
    tsryRGBcolor c = last;
    c.read(r.c_str());
    e.push_back({c.red(), c.green(), c.blue(), PC_NOCOLLAPSE});
    last = c;
  }
  return ts_pal(e.data(), static_cast<int>(e.size()));
}
